// The apply steps: dirty device states become GL fixed-function state before a draw
// (all three steps) and before a clear (raster states only).
#include <initializer_list>
#include <utility>

#include "GLFunctions.h"
#include "OGLDevice.h"

namespace ZDraw {
namespace {

// Indexed by the device's compare value, which must be 0 to 7 since the lookups do not check it: 3
// gives GL_LEQUAL. The depth, alpha and stencil functions share this table, so reordering it
// changes all three tests.
constexpr GLenum kCompareFunctions[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                         GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// Indexed by the device's stencil operation, 0 to 7, unchecked. Entries 3 and 4 stop at the
// largest value and at zero, while 6 and 7 wrap round.
constexpr GLenum kStencilOperations[8] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                          GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
// Indexed by the device's blend factor, 0 to 9, unchecked, for source and destination alike:
// source 6 with destination 7 is the usual transparency, GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA.
constexpr GLenum kBlendFactors[10] = {GL_ZERO,      GL_ONE,
                                      GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                      GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                                      GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                      GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
// Two pairs, chosen by mFrontFace and within a pair by the front-face mode; the second pair is the
// first one reversed, so either input alone flips the winding and both together cancel out.
constexpr GLenum kWindings[4] = {GL_CW, GL_CCW, GL_CCW, GL_CW};

// The states each apply step turns into GL state: a step with none of them marked
// does nothing (a draw that only changed the world matrix skips both).
constexpr GLDeviceStates::Mask kLightingStates = {
    StateLightCount,    StateModulateEmissive, StateModulateAmbient, StateModulateDiffuse, StateModulateSpecular,
    StateLocalViewer,   StateRenormalize,      StateLighting,        StateAmbientLight,    StateLightScale,
    StateEmissiveColor, StateAmbientColor,     StateDiffuseColor,    StateSpecularColor,   StateShininess,
    StateFog,           StateFogColor,         StateFogStart,        StateFogEnd};
// applyRasterStates returns early when none of these is marked, so a state handled there must be
// listed here too: otherwise a change to it alone would not reach GL before prepareToDraw clears
// the marks.
constexpr GLDeviceStates::Mask kRasterStates = {StateCullBackFacing,
                                                StateWireframeMode,
                                                StateFrontFaceMode,
                                                StateDepthTest,
                                                StateDepthFunction,
                                                StateDepthWrite,
                                                StateDepthClamp,
                                                StateAlphaTest,
                                                StateAlphaFunction,
                                                StateAlphaReference,
                                                StateStencilTest,
                                                StateStencilTwoSide,
                                                StateStencilFunction,
                                                StateBackFaceStencilFunction,
                                                StateStencilReference,
                                                StateStencilFailOp,
                                                StateStencilZFailOp,
                                                StateStencilPassOp,
                                                StateBackFaceStencilFailOp,
                                                StateBackFaceStencilZFailOp,
                                                StateBackFaceStencilPassOp,
                                                StateColorWrite,
                                                StateBlending,
                                                StateSourceBlendFactor,
                                                StateDestinationBlendFactor,
                                                StatePolygonOffsetScale,
                                                StatePolygonOffsetBias,
                                                StateLineWidth,
                                                StateClearStencil,
                                                StateClearDepth,
                                                StateClearColor,
                                                StateDither};

void enable(GLenum capability, bool on)
{
    if (on)
        gl.glEnable(capability);
    else
        gl.glDisable(capability);
}

} // namespace

GLenum OGLDevice::winding() const
{
    // The mask keeps the index within 0 to 3 whatever the mode holds. Mode 1 with mFrontFace set
    // gives 1 + 2 = 3, GL_CW; mode 0 with it set gives 2, GL_CCW.
    return kWindings[(mStates.integer(StateFrontFaceMode) & 1) + (mFrontFace ? 2 : 0)];
}

// Writes to GL directly, without reading or clearing any dirty mark, so states still marked
// override these values at the next draw. The context must already be current.
void OGLDevice::setInitialGLState()
{
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    gl.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    gl.glDisable(GL_ALPHA_TEST);
    gl.glDisable(GL_LIGHTING);
    gl.glDisable(GL_COLOR_LOGIC_OP);
    gl.glDisable(GL_STENCIL_TEST);
    // With no colour map, scales of 1 and biases of 0, pixel transfers leave colour values as they
    // are; other values here would alter uploaded textures.
    gl.glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    for (GLenum scale : {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE})
        gl.glPixelTransferf(scale, 1.0f);
    for (GLenum bias : {GL_RED_BIAS, GL_GREEN_BIAS, GL_BLUE_BIAS, GL_ALPHA_BIAS})
        gl.glPixelTransferf(bias, 0.0f);
    gl.glEnable(GL_TEXTURE_2D);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glEnable(GL_CULL_FACE);
    // GL starts with GL_LESS; GL_LEQUAL also lets geometry drawn again at the same depth pass. It
    // pairs with the clear depth of 1.0 below, the far end of the range, which the first fragment
    // at a pixel passes.
    gl.glDepthFunc(GL_LEQUAL);
    gl.glClearDepth(1.0);
    gl.glEnable(GL_DITHER);
    gl.glDisable(GL_FOG);
    gl.glShadeModel(GL_SMOOTH);
    // The same result as winding() gives for an even front-face mode.
    gl.glFrontFace(mFrontFace ? GL_CCW : GL_CW);
    // Rows of uploaded pixels are read as tightly packed. With GL's default of 4, an image of
    // three RGB byte pixels per row (9 bytes) would be read as if each row took 12.
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void OGLDevice::prepareToDraw()
{
    applyLightingStates();
    // Must follow the lighting step: loading light positions can put the view matrix in GL's
    // model-view matrix, and this step puts the world-view matrix back.
    applyMatrices();
    applyRasterStates();
    // What is left marked has no GL effect (the shaders read it).
    mStates.clearAllDirty();
}

// GL lets the vertex colour follow only one mode at a time, so combinations are resolved by
// priority: ambient with diffuse first, then emissive, ambient, diffuse, specular. Emissive with
// specular gives GL_EMISSION; emissive with ambient and diffuse gives GL_AMBIENT_AND_DIFFUSE.
void OGLDevice::applyColorMaterial()
{
    const bool emissive = mStates.boolean(StateModulateEmissive);
    const bool ambient = mStates.boolean(StateModulateAmbient);
    const bool diffuse = mStates.boolean(StateModulateDiffuse);
    const bool specular = mStates.boolean(StateModulateSpecular);
    if (!(emissive || ambient || diffuse || specular)) {
        gl.glDisable(GL_COLOR_MATERIAL);
        return;
    }
    GLenum mode = ambient && diffuse ? GL_AMBIENT_AND_DIFFUSE
                  : emissive         ? GL_EMISSION
                  : ambient          ? GL_AMBIENT
                  : diffuse          ? GL_DIFFUSE
                                     : GL_SPECULAR;
    // The mode is set before enabling, because GL copies the current colour into the tracked
    // material as soon as tracking is on; the other order would overwrite the parameters of the
    // previous mode.
    gl.glColorMaterial(GL_FRONT, mode);
    gl.glEnable(GL_COLOR_MATERIAL);
}

// A new list replaces the one activated before. The same list is activated again
// when one of its lights changed or the view changed since (lights are placed in eye
// space when they load, so a new view must move them).
void OGLDevice::activateLights()
{
    // The light count mark stands for a changed list, and is taken here rather than in
    // applyLightingStates.
    if (mStates.takeDirty(StateLightCount)) {
        ZUtils::Ptr<OGLLightList> current;
        if (mLightList)
            mLightList->queryInterface(OGLLightList::kIID, current.putVoid());
        // The old list goes off before the new one comes on. This matters when the same list is
        // set again: the other order would turn off the lights just activated. Without a current
        // list, this leaves no list activated.
        if (mActivatedLights)
            mActivatedLights->deactivate();
        mActivatedLights = current;
        if (current)
            current->activate();
    } else if (mActivatedLights && (mLightsChanged || mActivatedGeneration != mStates.viewGeneration)) {
        mActivatedLights->activate();
    }
    mLightsChanged = false;
    // Recorded after a new list's activation too, so the next draw does not load the same lights
    // again for an unchanged view.
    mActivatedGeneration = mStates.viewGeneration;
}

void OGLDevice::applyLightingStates()
{
    // Runs before the early return, since a new view or a changed light calls for reloading
    // without marking any lighting state.
    activateLights();
    if (!mStates.anyDirty(kLightingStates))
        return;
    GLDeviceStates& s = mStates;
    bool modulate = false;
    // takeDirty stands first in the expression so that it runs for all four states; with the
    // operands swapped, the first mark found would leave the later ones set.
    for (uint32_t id : {StateModulateEmissive, StateModulateAmbient, StateModulateDiffuse, StateModulateSpecular})
        modulate = s.takeDirty(id) || modulate;
    if (modulate)
        applyColorMaterial();
    if (s.takeDirty(StateLocalViewer))
        gl.glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, s.boolean(StateLocalViewer) ? 1 : 0);
    if (s.takeDirty(StateRenormalize))
        enable(GL_NORMALIZE, s.boolean(StateRenormalize));
    if (s.takeDirty(StateLighting)) {
        if (s.boolean(StateLighting)) {
            gl.glEnable(GL_LIGHTING);
            // Specular light is added after texturing, so a dark texture does not dim the
            // highlights.
            gl.glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
        } else {
            gl.glDisable(GL_LIGHTING);
            // GL ignores the diffuse material without lighting and draws with the current colour,
            // so the diffuse colour is given as that.
            gl.glColor4fv(&s.vector(StateDiffuseColor).x);
        }
    }
    // Taken into a variable first so that both marks are cleared even when the scale changed too.
    // The two states make one GL value: an ambient component of 0.25 with a scale of 2 is sent as
    // 0.5.
    const bool ambientLight = s.takeDirty(StateAmbientLight);
    if (s.takeDirty(StateLightScale) || ambientLight) {
        const Vec4f& light = s.vector(StateAmbientLight);
        const float scale = s.real(StateLightScale);
        const float scaled[4] = {light.x * scale, light.y * scale, light.z * scale, light.w * scale};
        gl.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, scaled);
    }
    // With lighting off the diffuse colour is the colour of vertices without a colour
    // stream, also when it changes later.
    if (!s.boolean(StateLighting) && s.isDirty(StateDiffuseColor))
        gl.glColor4fv(&s.vector(StateDiffuseColor).x);
    const std::pair<uint32_t, GLenum> materials[] = {{StateEmissiveColor, GL_EMISSION},
                                                     {StateAmbientColor, GL_AMBIENT},
                                                     {StateDiffuseColor, GL_DIFFUSE},
                                                     {StateSpecularColor, GL_SPECULAR}};
    // This takes the diffuse mark, which is why the check above only looks at it with isDirty: one
    // change must reach both the current colour and the material.
    for (const auto& [id, parameter] : materials)
        if (s.takeDirty(id))
            gl.glMaterialfv(GL_FRONT_AND_BACK, parameter, &s.vector(id).x);
    if (s.takeDirty(StateShininess))
        gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, s.real(StateShininess));
    if (s.takeDirty(StateFog)) {
        if (s.boolean(StateFog)) {
            // Linear fog blends between the start and end distances: with start 10 and end 50, a
            // fragment at distance 20 keeps (50 - 20) / (50 - 10) = 75% of its own colour.
            gl.glFogi(GL_FOG_MODE, GL_LINEAR);
            gl.glEnable(GL_FOG);
        } else {
            gl.glDisable(GL_FOG);
        }
    }
    if (s.takeDirty(StateFogColor))
        gl.glFogfv(GL_FOG_COLOR, &s.vector(StateFogColor).x);
    if (s.takeDirty(StateFogStart))
        gl.glFogf(GL_FOG_START, s.real(StateFogStart));
    if (s.takeDirty(StateFogEnd))
        gl.glFogf(GL_FOG_END, s.real(StateFogEnd));
}

// GL's matrix mode is left at whichever matrix was loaded last, so other code that loads a matrix
// must select its mode first.
void OGLDevice::applyMatrices()
{
    if (mStates.takeDirty(StateProjectionMatrix)) {
        gl.glMatrixMode(GL_PROJECTION);
        // GL reads 16 consecutive floats from here, the first four as its first column; the matrix
        // is passed without transposing, so its four vectors must lie together in memory.
        gl.glLoadMatrixf(&mStates.projection()[0].x);
    }
    if (mStates.takeDirty(StateWorldViewMatrix)) {
        // The world-view matrix is derived from other matrices and computed on demand, so it has
        // to be brought up to date before it is read below.
        mStates.updateDerivedMatrices(GLDeviceStates::kWorldView);
        gl.glMatrixMode(GL_MODELVIEW);
        gl.glLoadMatrixf(&mStates.derived(GLDeviceStates::kWorldView)[0].x);
    }
}

// Takes only raster marks, so when it runs for a clear, the lighting and matrix changes stay
// marked for the next draw.
void OGLDevice::applyRasterStates()
{
    if (!mStates.anyDirty(kRasterStates))
        return;
    GLDeviceStates& s = mStates;
    // Takes the mark of every listed state without stopping at the first, for GL calls that set
    // several states at once; a mark left behind would repeat the call later.
    auto either = [&s](std::initializer_list<uint32_t> ids) {
        bool dirty = false;
        for (uint32_t id : ids)
            dirty = s.takeDirty(id) || dirty;
        return dirty;
    };
    if (either({StateCullBackFacing, StateFrontFaceMode})) {
        enable(GL_CULL_FACE, s.boolean(StateCullBackFacing));
        // The winding also depends on mFrontFace, which has no mark of its own here: a new value
        // gets through this step only when one of these two states is marked.
        gl.glFrontFace(winding());
    }
    if (s.takeDirty(StateWireframeMode))
        gl.glPolygonMode(GL_FRONT_AND_BACK, s.boolean(StateWireframeMode) ? GL_LINE : GL_FILL);
    if (s.takeDirty(StateDepthTest))
        enable(GL_DEPTH_TEST, s.boolean(StateDepthTest));
    if (s.takeDirty(StateDepthFunction))
        gl.glDepthFunc(kCompareFunctions[s.integer(StateDepthFunction)]);
    // GL applies this mask to clears as well: with depth writing off, clearing the depth buffer
    // leaves it unchanged.
    if (s.takeDirty(StateDepthWrite))
        gl.glDepthMask(s.boolean(StateDepthWrite) ? GL_TRUE : GL_FALSE);
    // The mark is taken before the support check, so it is cleared even where depth clamping is
    // unavailable. The two-sided stencil state below works the same way.
    if (s.takeDirty(StateDepthClamp) && mDepthClamp)
        enable(GL_DEPTH_CLAMP_NV, s.boolean(StateDepthClamp));
    if (s.takeDirty(StateAlphaTest))
        enable(GL_ALPHA_TEST, s.boolean(StateAlphaTest));
    if (either({StateAlphaFunction, StateAlphaReference}))
        gl.glAlphaFunc(kCompareFunctions[s.integer(StateAlphaFunction)], s.real(StateAlphaReference));
    if (s.takeDirty(StateStencilTest))
        enable(GL_STENCIL_TEST, s.boolean(StateStencilTest));
    if (s.takeDirty(StateStencilTwoSide) && mStencilTwoSide)
        enable(GL_STENCIL_TEST_TWO_SIDE_EXT, s.boolean(StateStencilTwoSide));
    const GLint reference = s.integer(StateStencilReference);
    const GLenum front = kCompareFunctions[s.integer(StateStencilFunction)];
    const GLenum back = kCompareFunctions[s.integer(StateBackFaceStencilFunction)];
    // Function and reference go to GL in one call, so a new reference sends both faces' functions
    // again. All stencil bits take part in the comparison.
    if (either({StateStencilFunction, StateBackFaceStencilFunction, StateStencilReference})) {
        if (mSeparateStencil && gl.glStencilFuncSeparateATI) {
            gl.glStencilFuncSeparateATI(front, back, reference, ~0u);
        } else {
            gl.glStencilFunc(front, reference, ~0u);
            if (mStencilTwoSide && gl.glActiveStencilFaceEXT) {
                gl.glActiveStencilFaceEXT(GL_BACK);
                gl.glStencilFunc(back, reference, ~0u);
                // The plain stencil calls change the active face, so the front is made active
                // again; otherwise the next front-face change would land on the back.
                gl.glActiveStencilFaceEXT(GL_FRONT);
            }
        }
    }
    auto operation = [&s](uint32_t id) { return kStencilOperations[s.integer(id)]; };
    if (either({StateStencilFailOp, StateStencilZFailOp, StateStencilPassOp})) {
        if (mSeparateStencil && gl.glStencilOpSeparateATI)
            gl.glStencilOpSeparateATI(GL_FRONT, operation(StateStencilFailOp), operation(StateStencilZFailOp),
                                      operation(StateStencilPassOp));
        else
            gl.glStencilOp(operation(StateStencilFailOp), operation(StateStencilZFailOp),
                           operation(StateStencilPassOp));
    }
    // The values go out through whichever extension is there; with neither, the marks are still
    // taken and the back-face operations have no effect.
    if (either({StateBackFaceStencilFailOp, StateBackFaceStencilZFailOp, StateBackFaceStencilPassOp})) {
        const GLenum fail = operation(StateBackFaceStencilFailOp);
        const GLenum depthFail = operation(StateBackFaceStencilZFailOp);
        const GLenum pass = operation(StateBackFaceStencilPassOp);
        if (mStencilTwoSide && gl.glActiveStencilFaceEXT) {
            gl.glActiveStencilFaceEXT(GL_BACK);
            gl.glStencilOp(fail, depthFail, pass);
            gl.glActiveStencilFaceEXT(GL_FRONT);
        } else if (mSeparateStencil && gl.glStencilOpSeparateATI) {
            gl.glStencilOpSeparateATI(GL_BACK, fail, depthFail, pass);
        }
    }
    if (s.takeDirty(StateColorWrite)) {
        const GLboolean write = s.boolean(StateColorWrite) ? GL_TRUE : GL_FALSE;
        // One state drives all four channels, alpha included, and GL applies the mask to colour
        // clears too.
        gl.glColorMask(write, write, write, write);
    }
    if (s.takeDirty(StateBlending))
        enable(GL_BLEND, s.boolean(StateBlending));
    if (either({StateSourceBlendFactor, StateDestinationBlendFactor}))
        gl.glBlendFunc(kBlendFactors[s.integer(StateSourceBlendFactor)],
                       kBlendFactors[s.integer(StateDestinationBlendFactor)]);
    if (either({StatePolygonOffsetScale, StatePolygonOffsetBias})) {
        const float scale = s.real(StatePolygonOffsetScale);
        const float bias = s.real(StatePolygonOffsetBias);
        gl.glPolygonOffset(scale, bias);
        // The offset is on only while it has an effect: scale 0 with bias -1 enables it, 0 with 0
        // disables it. It covers filled polygons only, so wireframe drawing is not shifted.
        enable(GL_POLYGON_OFFSET_FILL, scale != 0.0f || bias != 0.0f);
    }
    if (s.takeDirty(StateLineWidth))
        gl.glLineWidth(s.real(StateLineWidth));
    // This and the next two are values glClear uses, which is why they belong to the step that
    // also runs before a clear.
    if (s.takeDirty(StateClearStencil))
        gl.glClearStencil(s.integer(StateClearStencil));
    if (s.takeDirty(StateClearDepth))
        gl.glClearDepth(s.real(StateClearDepth));
    if (s.takeDirty(StateClearColor)) {
        const Vec4f& color = s.vector(StateClearColor);
        gl.glClearColor(color.x, color.y, color.z, color.w);
    }
    if (s.takeDirty(StateDither))
        enable(GL_DITHER, s.boolean(StateDither));
}

} // namespace ZDraw
