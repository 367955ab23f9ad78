// Device states and matrices: the checks of a set, the values read back, the derived
// matrices, the override rule, and the GL state the apply steps leave.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include "zdrawnull/NullRenderer.h"
#include "ztest/LogRecorder.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// Sets states on the device and checks them from two sides: the value getState returns and the
// value GL reports. A set stores its value without calling GL, and prepareToDraw carries the
// stored states over, so checks of GL state come after that call. Derived states such as matrix
// products and light values are worked out from the states they depend on and are read, not set.
// State blocks and lights made by a null renderer are handed to the device to show that it works
// through the shared interfaces. Further tests cover shared shader objects and the handing out of
// GL's fixed set of lights.
TEST_F(OpenGLDeviceTest, SetsOutsideTheirRulesFailAndKeepTheValue)
{
    int32_t depthFunction = 0;
    // The set of 8 is refused, and the read below still gives 3, the value held before it.
    EXPECT_EQ(device->setState(StateDepthFunction, 0, int32_t(8)), ZUtils::kInvalidData);
    device->getState(StateDepthFunction, 0, depthFunction);
    EXPECT_EQ(depthFunction, 3);
    // 9 is the last source factor accepted and 10 the first one refused.
    EXPECT_EQ(device->setState(StateSourceBlendFactor, 0, int32_t(10)), ZUtils::kInvalidData);
    EXPECT_EQ(device->setState(StateSourceBlendFactor, 0, int32_t(9)), ZUtils::kSuccess);

    EXPECT_EQ(device->setState(StateLineWidth, 0, 0.5f), ZUtils::kInvalidData);
    EXPECT_EQ(device->setState(StateLineWidth, 0, 1.0f), ZUtils::kSuccess);
    // The error tells the cause: a bool for a matrix state is a type mismatch, an index past the
    // end (256 for user floats, 16 for texture matrices) is an invalid state, and a state that
    // exists but cannot be set gives a plain failure.
    EXPECT_EQ(device->setState(StateWorldMatrix, 0, true), kStateTypeMismatch);
    EXPECT_EQ(device->setState(StateUserFloat, 256, 1.0f), kStateInvalid);
    EXPECT_EQ(device->setState(StateTextureMatrix, 16, Matrix4f::identity), kStateInvalid);
    EXPECT_EQ(device->setState(StateWorldViewMatrix, 0, Matrix4f::identity), ZUtils::kFailure);
    EXPECT_EQ(device->setState(StateSceneColor, 0, Vec4f(1, 1, 1, 1)), ZUtils::kFailure);

    float shininess = 0.0f;
    // Unlike the line width, a shininess that is too large is not refused. The set succeeds and
    // stores 128, the largest exponent GL's material accepts.
    EXPECT_EQ(device->setState(StateShininess, 0, 200.0f), ZUtils::kSuccess);
    device->getState(StateShininess, 0, shininess);
    EXPECT_EQ(shininess, 128.0f);

    // Diffuse alpha is the diffuse colour's alpha, and reaches GL's material.
    EXPECT_EQ(device->setState(StateDiffuseAlpha, 0, 0.5f), ZUtils::kSuccess);
    Vec4f diffuse;
    device->getState(StateDiffuseColor, 0, diffuse);
    EXPECT_EQ(diffuse, Vec4f(1, 1, 1, 0.5f));
    // Without this call GL would still hold the material from before the set.
    device->prepareToDraw();
    float material[4] = {};
    gl.glGetMaterialfv(GL_FRONT, GL_DIFFUSE, material);
    EXPECT_EQ(material[3], 0.5f);
}

// The offset sits in the fourth row, so products read from left to right: the left matrix is
// applied first.
Matrix4f translation(float x, float y, float z)
{
    Matrix4f m = Matrix4f::identity;
    m[3] = Vec4f(x, y, z, 1.0f);
    return m;
}

Matrix4f scale(float s)
{
    Matrix4f m = Matrix4f::identity;
    // The last element stays 1, so points keep w = 1 after scaling.
    m[0].x = m[1].y = m[2].z = s;
    return m;
}

TEST_F(OpenGLDeviceTest, MatricesCountTheirChangesAndDeriveTheProducts)
{
    // The counter runs on across sets, so it is cleared here to count just the ones below.
    device->resetMatrixChangeCount();
    const Matrix4f world = translation(1, 2, 3);
    const Matrix4f view = scale(2);
    const Matrix4f projection = translation(0, 0, -1);
    // This world matrix is replaced at once, but its set still counts: two world sets, one view
    // and one projection make 4.
    device->setState(StateWorldMatrix, 0, scale(3));
    device->setState(StateWorldMatrix, 0, world);
    device->setState(StateViewMatrix, 0, view);
    device->setState(StateProjectionMatrix, 0, projection);
    EXPECT_EQ(device->getMatrixChangeCount(), 4u);

    // The order matters. The origin goes to (1, 2, 3) by the world matrix, to (2, 4, 6) by the
    // view and to (2, 4, 5) by the projection; scaling first would give a different point.
    Matrix4f expected = world;
    expected *= view;
    expected *= projection;
    Matrix4f got;
    ASSERT_EQ(device->getState(StateWorldViewProjectionMatrix, 0, got), ZUtils::kSuccess);
    EXPECT_TRUE(got == expected);
    // For this projection the Adj form gives the same product as the plain one.
    ASSERT_EQ(device->getState(StateWorldViewAdjProjectionMatrix, 0, got), ZUtils::kSuccess);
    EXPECT_TRUE(got == expected);
    ASSERT_EQ(device->getState(StateInverseWorldMatrix, 0, got), ZUtils::kSuccess);
    EXPECT_TRUE(got == translation(-1, -2, -3));
    // The normal matrix drops the translation: the inverse transpose of the scale.
    ASSERT_EQ(device->getState(StateNormalMatrix, 0, got), ZUtils::kSuccess);
    EXPECT_TRUE(got == scale(0.5f));

    // GL gets world x view as model-view and the projection, as stored.
    device->prepareToDraw();
    Matrix4f modelView;
    // GL writes 16 floats from this address, so the four rows must lie next to each other. GL's
    // column-major order keeps the translation in elements 12 to 14, the same place as the fourth
    // row here, so no transpose is needed.
    gl.glGetFloatv(GL_MODELVIEW_MATRIX, &modelView[0].x);
    Matrix4f worldView = world;
    worldView *= view;
    EXPECT_TRUE(modelView == worldView);

    // A palette matrix beyond the palette count is reported without a value.
    Matrix4f untouched = scale(7);
    // kFalse is not an error code for a bad index: the index is valid but beyond the current
    // count. The scale of 7 is a marker that shows the output was left alone.
    EXPECT_EQ(device->getState(StatePaletteMatrix, 4, untouched), ZUtils::kFalse);
    EXPECT_TRUE(untouched == scale(7));
    // A count of 5 makes index 4 the last one in use. It was never set, so it reads as identity.
    device->setState(StatePaletteMatrixCount, 0, int32_t(5));
    EXPECT_EQ(device->getState(StatePaletteMatrix, 4, untouched), ZUtils::kSuccess);
    EXPECT_TRUE(untouched == Matrix4f::identity);
}

// Adds a state block that comes from a null renderer instead of the device under test, so the
// device has to read it through the shared interface. The block is declared after its maker and is
// therefore released first. A failed assertion in SetUp keeps the test body from running.
class OverrideTest : public OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_EQ(createNullRenderer(blockMaker.put()), ZUtils::kSuccess);
        ASSERT_EQ(blockMaker->createStateBlock(block.put()), ZUtils::kSuccess);
    }
    ZUtils::Ptr<Renderer> blockMaker;
    ZUtils::Ptr<StateBlock> block;
};

TEST_F(OverrideTest, AListedBlockWinsOverLaterSetsUntilItIsRemoved)
{
    block->setState(StateCullBackFacing, 0, false);
    block->setState(StateTextureMatrix, 0, scale(2));
    // Listing the block copies its states to the device straight away, without waiting for a draw.
    ASSERT_EQ(device->addOverride(block.get()), ZUtils::kSuccess);
    bool cull = true;
    device->getState(StateCullBackFacing, 0, cull);
    EXPECT_FALSE(cull) << "the block's states are set when it is listed";

    // An overridden set still reports success, so a caller cannot tell from the result that its
    // value was not taken.
    EXPECT_EQ(device->setState(StateCullBackFacing, 0, true), ZUtils::kSuccess);
    device->getState(StateCullBackFacing, 0, cull);
    EXPECT_FALSE(cull);
    // The block holds texture matrix 0, which covers every index.
    EXPECT_EQ(device->setState(StateTextureMatrix, 5, scale(4)), ZUtils::kSuccess);
    Matrix4f texture;
    device->getState(StateTextureMatrix, 5, texture);
    // Index 5 keeps its identity: it gets neither the scale of 4 just set nor the block's scale of
    // 2, which belongs to index 0.
    EXPECT_TRUE(texture == Matrix4f::identity);

    // Listed twice: its states are set again, then the error.
    device->getState(StateCullBackFacing, 0, cull);
    EXPECT_EQ(device->addOverride(block.get()), ZUtils::kInvalidData);
    ZUtils::Ptr<ZUtils::UnknownCollector> blocks;
    // Succeeds while a block is listed; the same call fails further down once the list is empty.
    ASSERT_EQ(device->getOverrides(blocks.put()), ZUtils::kSuccess);

    EXPECT_EQ(device->removeOverride(block.get()), ZUtils::kSuccess);
    // The second removal fails, which shows that the refused second add left no second entry.
    EXPECT_EQ(device->removeOverride(block.get()), ZUtils::kFailure);
    EXPECT_EQ(device->getOverrides(blocks.put()), ZUtils::kFailure);
    // With the block gone, the same set that was held back above takes effect.
    EXPECT_EQ(device->setState(StateCullBackFacing, 0, true), ZUtils::kSuccess);
    device->getState(StateCullBackFacing, 0, cull);
    EXPECT_TRUE(cull);
}

TEST_F(OverrideTest, DiffuseColourAndAlphaOverrideEachOther)
{
    block->setState(StateDiffuseAlpha, 0, 0.25f);
    ASSERT_EQ(device->addOverride(block.get()), ZUtils::kSuccess);
    // The block holds the alpha alone, so the set is split: red, green and blue are taken from it,
    // while its alpha of 1 gives way to the block's 0.25.
    device->setState(StateDiffuseColor, 0, Vec4f(0.5f, 0.5f, 0.5f, 1.0f));
    Vec4f diffuse;
    device->getState(StateDiffuseColor, 0, diffuse);
    EXPECT_EQ(diffuse, Vec4f(0.5f, 0.5f, 0.5f, 0.25f));
    device->removeOverride(block.get());
}

// The light states come from the light list set on the device (here one of the null
// device, through the shared interfaces).
TEST_F(OverrideTest, LightStatesAreReadFromTheLightList)
{
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(blockMaker->createLightList(list.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Light> point, spot;
    blockMaker->createLight(kLightPoint, point.put());
    blockMaker->createLight(kLightSpot, spot.put());
    point->setPosition(1, 2, 3);
    point->setColor(0.5f, 0.25f, 1.0f);
    // Switched off but still in the list, so it counts below and its type is reported, while its
    // colour reads as zero.
    spot->setEnabled(false);
    list->addLight(point.get());
    list->addLight(spot.get());
    ASSERT_EQ(device->setLightList(list.get()), ZUtils::kSuccess);

    int32_t count = 0, kinds = 0;
    device->getState(StateLightCount, 0, count);
    device->getState(StateLightsTypes, 0, kinds);
    EXPECT_EQ(count, 2);
    // The types of the lights in the list are combined as bits.
    EXPECT_EQ(kinds, int32_t(kLightPoint | kLightSpot));
    Vec4f value;
    device->getState(StateLightPosition, 0, value);
    // The fourth component is 1 because this is a position, so translations move it.
    EXPECT_EQ(value, Vec4f(1, 2, 3, 1));
    device->getState(StateLightColor, 0, value);
    EXPECT_EQ(value, Vec4f(0.5f, 0.25f, 1.0f, 1.0f));
    device->getState(StateLightColor, 1, value);
    EXPECT_EQ(value, Vec4f(0, 0, 0, 0)) << "a light that is off has no colour";
    device->getState(StateLightColor, 3, value);
    EXPECT_EQ(value, Vec4f(0, 0, 0, 0)) << "outside the list";
    bool enabled = true;
    device->getState(StateLightEnabled, 1, enabled);
    EXPECT_FALSE(enabled);

    // Derived values: in the eye's space, in the model's space, and with the material.
    device->setState(StateViewMatrix, 0, translation(10, 0, 0));
    device->setState(StateWorldMatrix, 0, scale(2));
    device->getState(StateLightEyePosition, 0, value);
    EXPECT_EQ(value, Vec4f(11, 2, 3, 1));
    device->getState(StateLightEyeDirection, 0, value);
    EXPECT_EQ(value, Vec4f(0, 0, 1, 0)) << "directions are not moved";
    // Model space needs the inverse of the world matrix: (1, 2, 3) halved is (0.5, 1, 1.5).
    device->getState(StateLightModelPosition, 0, value);
    EXPECT_EQ(value, Vec4f(0.5f, 1, 1.5f, 1));
    device->setState(StateDiffuseColor, 0, Vec4f(1, 1, 0.5f, 1));
    device->setState(StateLightScale, 0, 2.0f);
    device->getState(StateLightDiffuse, 0, value);
    // Light colour times diffuse colour times light scale: red 0.5 * 1 * 2 = 1, green 0.25 * 1 * 2
    // = 0.5, blue 1 * 0.5 * 2 = 1. The alpha is scaled as well and nothing is clamped, hence the
    // 2.
    EXPECT_EQ(value, Vec4f(1, 0.5f, 1, 2));
    device->getState(StateLightDiffuse, 1, value);
    EXPECT_EQ(value, Vec4f(0, 0, 0, 0));
    // A point light has no cone: range, range squared, -2, and the no-falloff factor.
    device->getState(StateLightFactors, 0, value);
    EXPECT_EQ(value, Vec4f(1000, 1000000, -2, 100000));
    device->getState(StateLightFalloff, 0, value);
    EXPECT_EQ(value, Vec4f(1, 0, 0, 0));
    // Takes the list off the device before the test's own references to it go away.
    device->setLightList(nullptr);
}

TEST_F(OpenGLDeviceTest, ReadingStatesForUniformsMarksOnlyWhatChanged)
{
    // Each request carries the value the caller already has. The 9 is neither of the two results,
    // so it shows that the read writes the mark in both cases. The diffuse colour matches the
    // device and is marked 0; the fog colour differs, so it is marked 1 and its value replaced.
    StateReadRequest<Vec4f> requests[2] = {{StateDiffuseColor, 0, Vec4f(1, 1, 1, 1), 9},
                                           {StateFogColor, 0, Vec4f(1, 1, 1, 1), 9}};
    ASSERT_EQ(device->readVec4fStates(2, requests), ZUtils::kSuccess);
    EXPECT_EQ(requests[0].changed, 0u);
    EXPECT_EQ(requests[1].changed, 1u);
    EXPECT_EQ(requests[1].value, Vec4f(0, 0, 0, 0));
    StateReadRequest<Matrix4f> matrices[2] = {{StateWorldMatrix, 0, scale(2), 9},
                                              {StateTextureMatrix, 99, Matrix4f::identity, 9}};
    // The second request has an index out of range and fails the call, yet the first has already
    // been filled in. A caller must not take an error to mean that the requests are untouched.
    EXPECT_EQ(device->readMatrixStates(2, matrices), kStateInvalid);
    EXPECT_EQ(matrices[0].changed, 1u);
    EXPECT_TRUE(matrices[0].value == Matrix4f::identity);
}

TEST_F(OpenGLDeviceTest, TheApplyStepsLeaveTheStatesInGL)
{
    // Changing only the front-face mode changes the winding at the next draw.
    GLint winding = 0;
    gl.glGetIntegerv(GL_FRONT_FACE, &winding);
    EXPECT_EQ(winding, GL_CW);
    device->setState(StateFrontFaceMode, 0, int32_t(1));
    gl.glGetIntegerv(GL_FRONT_FACE, &winding);
    EXPECT_EQ(winding, GL_CW) << "sets never call GL";
    device->prepareToDraw();
    gl.glGetIntegerv(GL_FRONT_FACE, &winding);
    EXPECT_EQ(winding, GL_CCW);
    // The renderer's front-face flag turns the table around, at once.
    device->setFrontFace(1);
    gl.glGetIntegerv(GL_FRONT_FACE, &winding);
    EXPECT_EQ(winding, GL_CW);

    // Pairs a bool state with the GL capability it switches, so one loop can set them all and
    // another can check them.
    struct Case {
        uint32_t id;
        bool value;
        GLenum capability;
    };
    const Case cases[] = {{StateDepthTest, false, GL_DEPTH_TEST},     {StateBlending, true, GL_BLEND},
                          {StateAlphaTest, true, GL_ALPHA_TEST},      {StateStencilTest, true, GL_STENCIL_TEST},
                          {StateCullBackFacing, false, GL_CULL_FACE}, {StateDither, true, GL_DITHER},
                          {StateLighting, true, GL_LIGHTING},         {StateFog, true, GL_FOG},
                          {StateRenormalize, true, GL_NORMALIZE}};
    for (const Case& c : cases)
        ASSERT_EQ(device->setState(c.id, 0, c.value), ZUtils::kSuccess);
    // These numbers are the device's own, not GL's: 4 arrives as GL_GREATER, and the factors 6 and
    // 7 as GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA.
    device->setState(StateDepthFunction, 0, int32_t(4));
    device->setState(StateSourceBlendFactor, 0, int32_t(6));
    device->setState(StateDestinationBlendFactor, 0, int32_t(7));
    // No state here switches polygon offset on; a bias other than zero is enough to enable it in
    // GL.
    device->setState(StatePolygonOffsetBias, 0, 2.0f);
    device->prepareToDraw();
    for (const Case& c : cases)
        EXPECT_EQ(gl.glIsEnabled(c.capability), c.value ? GL_TRUE : GL_FALSE) << std::hex << c.id;
    GLint value = 0;
    gl.glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_GREATER);
    gl.glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    gl.glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(gl.glIsEnabled(GL_POLYGON_OFFSET_FILL), GL_TRUE);
}

} // namespace
} // namespace OpenGLTest

namespace OpenGLTest {
namespace {

using namespace ZDraw;

const char* const kVertexSource = "void main() { gl_Position = gl_Vertex; }\n";
// COLOUR is not defined in the source, so the text compiles only with a define. With the red one
// below the call becomes vec4(1.0, 0.0, 0.0, 1.0).
const char* const kFragmentSource = "void main() { gl_FragColor = vec4(COLOUR); }\n";

TEST_F(OpenGLDeviceTest, ShadersWithTheSameTextShareOneGLObject)
{
    const OGLDevice::ShaderDefine red[] = {{"COLOUR", "1.0, 0.0, 0.0, 1.0"}};
    const OGLDevice::ShaderDefine green[] = {{"COLOUR", "0.0, 1.0, 0.0, 1.0"}};
    GLhandleARB vertex = device->compileShader(GL_VERTEX_SHADER_ARB, kVertexSource, 0, nullptr);
    GLhandleARB fragment = device->compileShader(GL_FRAGMENT_SHADER_ARB, kFragmentSource, 1, red);
    ASSERT_NE(vertex, 0u);
    ASSERT_NE(fragment, 0u);
    // The defines count as part of the text: the same source with the same define gives the same
    // handle, and the green define gives another.
    EXPECT_EQ(device->compileShader(GL_FRAGMENT_SHADER_ARB, kFragmentSource, 1, red), fragment);
    EXPECT_NE(device->compileShader(GL_FRAGMENT_SHADER_ARB, kFragmentSource, 1, green), fragment);
    GLhandleARB program = device->linkProgram(vertex, fragment);
    ASSERT_NE(program, 0u);
    // Programs are shared too: linking the same pair again returns the first program.
    EXPECT_EQ(device->linkProgram(vertex, fragment), program);

    // Must exist before the failing compile so that it catches the message.
    ZTest::LogRecorder log;
    // A compile error is reported as handle 0 and one log line.
    EXPECT_EQ(device->compileShader(GL_VERTEX_SHADER_ARB, "this is not GLSL", 0, nullptr), 0u);
    EXPECT_EQ(log.count("vertex shader compile failed: "), 1u);
}

TEST_F(OverrideTest, AStateBlockReadsTheDeviceValues)
{
    device->setState(StateFogStart, 0, 3.0f);
    // The value does not matter, because setting a state is what puts it in the block. The read
    // then replaces it with the device's value, here 3 for 0.
    block->setState(StateFogStart, 0, 0.0f);
    block->setState(StateWorldMatrix, 0, scale(2));
    ZUtils::Ptr<StateBlockBase> base;
    ASSERT_EQ(base.query(block.get()), ZUtils::kSuccess);
    // The opposite of applying a block: values go from the device to the block. The device's world
    // matrix was never set, so the block's scale of 2 becomes identity.
    ASSERT_EQ(device->readStateBlock(*base), ZUtils::kSuccess);
    float fog = 0.0f;
    block->getState(StateFogStart, 0, fog);
    EXPECT_EQ(fog, 3.0f);
    Matrix4f world;
    block->getState(StateWorldMatrix, 0, world);
    EXPECT_TRUE(world == Matrix4f::identity);
}

} // namespace
} // namespace OpenGLTest

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// GL gives eight lights: a ninth gets none until one is freed; the next light without
// a number then takes the freed number, and its first holder loses it.
TEST_F(OpenGLDeviceTest, GLLightsGoToTheLightsAppliedWhileOnesAreFree)
{
    GLint maxLights = 0;
    gl.glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
    // The slots below are laid out for exactly eight lights, so with another limit the rest would
    // make no sense.
    ASSERT_EQ(maxLights, 8);
    LightSlot lights[10];
    for (int i = 0; i < 8; ++i) {
        // True means that the light has to be loaded into GL. False has two meanings, no free
        // number or already loaded, and the slot's number tells them apart: -1 means it has none.
        EXPECT_TRUE(device->allocateLight(lights[i]));
        EXPECT_EQ(lights[i].number, i);
    }
    EXPECT_FALSE(device->allocateLight(lights[8]));
    EXPECT_EQ(lights[8].number, -1);
    // Applied again under the same view: nothing to load.
    EXPECT_FALSE(device->allocateLight(lights[2]));

    device->freeLight(lights[2]);
    EXPECT_EQ(lights[2].number, -1);
    // The freed number goes to whichever light asks next, here slot 9, and not to slot 8, which
    // was turned away earlier. Slot 8 asks again below and still gets nothing.
    EXPECT_TRUE(device->allocateLight(lights[9]));
    EXPECT_EQ(lights[9].number, 2);
    EXPECT_FALSE(device->allocateLight(lights[8]));

    // A new view matrix makes every light load again.
    device->setState(StateViewMatrix, 0, Matrix4f::identity);
    EXPECT_TRUE(device->allocateLight(lights[0]));
    // The light was loaded for this view by the call above, so a second request has nothing to do.
    EXPECT_FALSE(device->allocateLight(lights[0]));
    device->forgetLight(lights[9]);
}

} // namespace
} // namespace OpenGLTest
