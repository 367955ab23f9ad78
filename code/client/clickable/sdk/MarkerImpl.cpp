/*
 * Draws a marker as a lit ball that keeps its size on the screen, and works out where its label
 * belongs. update() measures the distance to the camera and advances the fade; scheduleRender()
 * turns depth into a render phase, joins the shared batch and queues the marker under that same
 * phase. The first marker whose render() takes the pass asks each member for its ball in view
 * space and draws them together; the others find the pass empty. The size rests on the distance
 * from the last update(), so updating has to come before drawing.
 */
#include "MarkerImpl.h"

#include <math.h>

#include <vector>

#include "StoredLinks.h"
#include "clickable/ClickableClasses.h"
#include "misc/HVRenderHelper.h"
#include "misc/ScreenExtent.h"
#include "planet/FixedSymbols.h"
#include "zdraw/Renderer.h"
#include "zdraw/Resources.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zscene/ProfileShaders.h"
#include "zscene/Transform.h"
#include "zscenehelp/WorldMatrix.h"
#include "zstore/DatabaseManager.h"

namespace HV {

namespace {

// The position of the world matrix of the camera's transform, found by its name.
bool cameraPosition(ZMath::Vec3<float>& out)
{
    ZUtils::Ptr<ZScene::Transform> camera = ZStore::findNamedObject<ZScene::Transform>("CameraTransform");
    ZMath::Matrix4f world;
    if (!ZScene::worldMatrixOf(camera.get(), world))
        return false;
    out = world.position();
    return true;
}

// The draw states the marker's draw shader makes its own.
constexpr uint32_t kOwnStates[] = {ZDraw::StateBlending,
                                   ZDraw::StateDepthWrite,
                                   ZDraw::StateDepthTest,
                                   ZDraw::StateSourceBlendFactor,
                                   ZDraw::StateDestinationBlendFactor,
                                   ZDraw::StateCullBackFacing};

// Moves each channel a tenth of the way to 1, so 0.5 becomes 0.55 and a full channel stays at 1
// without clamping.
ZMath::Vec3<float> lighter(const ZMath::Vec3<float>& colour)
{
    return ZMath::Vec3<float>(colour.x + (1.0f - colour.x) * 0.1f, colour.y + (1.0f - colour.y) * 0.1f,
                              colour.z + (1.0f - colour.z) * 0.1f);
}

} // namespace

MarkerImpl::MarkerImpl(ZUtils::Unknown* outer)
    : ChildNodeBaseExt(outer), mShaderClass(ZRender::CProfileShaderClass::kCLSID),
      mPassShader(ZScene::screenProfileShader(kMarkerPassShader, kMarkerPassShaderDX11)), mBatch(MarkerBatch::shared())
{
    if (mShaderClass)
        mShaderClass->setClassName(kMarkerShaderClass);
}

MarkerImpl::~MarkerImpl()
{
    // The batch holds plain pointers to its members; one left behind would be called in a later
    // pass.
    mBatch->forget(this);
}

void MarkerImpl::modified()
{
    markModified(static_cast<Marker*>(this));
}

void MarkerImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t)
{
    state.hasBox = false;
    // Asks for the next update as well, since the camera may move and a fade may run while the
    // marker itself is unchanged.
    state.wantsUpdate = true;
    ZMath::Vec3<float> camera;
    // When the camera is not found the last distance stays in force.
    if (cameraPosition(camera))
        mCameraDistance = ZMath::distance(mInput.parentMatrix()->position(), camera);
    if (context)
        mFade.step(context->getTimeStep());
}

ZUtils::Result MarkerImpl::clone(ZScene::CloneContext*, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    return ZUtils::kNotImplemented;
}

// The fade is no part of what persist() stores, so neither this nor fadeTo() marks the marker
// modified.
ZUtils::Result MarkerImpl::setFade(float value)
{
    mFade.set(value);
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::fadeTo(float target, float seconds)
{
    mFade.fadeTo(target, seconds);
    return ZUtils::kSuccess;
}

// The radius grows with the camera distance, which cancels the shrinking by perspective. A radius
// of 0.01 at distance 1000 on a 1920 by 1080 screen gives 0.01 * 1000 * 0.5625 = 5.625, and twice
// that at distance 2000. Without a screen extent the size is 0.
float MarkerImpl::getSize()
{
    int32_t width = 0;
    int32_t height = 0;
    if (!screenExtent(width, height))
        return 0.0f;
    return mRadius * mCameraDistance * (float(height) / float(width));
}

ZUtils::Result MarkerImpl::setViewingDistance(float distance)
{
    mFadeInDistance = distance;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::getNode(ZScene::Node** out)
{
    uint32_t sourceId = 0;
    uint32_t sourceSlot = 0;
    // The node is whatever feeds the world matrix input; the id and slot of that source are
    // required by the call but not used.
    return getInput(ZScene::kAttrWorldMatrix, 0, out, &sourceId, &sourceSlot);
}

// The label is not stored with the marker, so it has to be set again after loading, and setting it
// does not mark the marker modified.
ZUtils::Result MarkerImpl::setLabel(const char* text)
{
    mLabel = ZUtils::String(text);
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::setRadius(float radius)
{
    mRadius = radius;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::setDiffuse(const ZMath::Vec3<float>& colour)
{
    mDiffuse = colour;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::getDiffuse(ZMath::Vec3<float>& out)
{
    out = mDiffuse;
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::setAmbient(const ZMath::Vec3<float>& colour)
{
    mAmbient = colour;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::getAmbient(ZMath::Vec3<float>& out)
{
    out = mAmbient;
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::setLightSource(ZScene::Node* node)
{
    mLightSource = node;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::getLabelScreenPosition(ZMath::Vec3<float>& out)
{
    out = mLabelScreenPosition;
    // Three times -1 is the mark findLabelScreenPosition() leaves when there is no place for the
    // label. It is copied out even then, so callers must go by the result.
    return mLabelScreenPosition == ZMath::Vec3<float>(-1.0f, -1.0f, -1.0f) ? ZUtils::kFailure : ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t)
{
    // Markers are queued for the main profile only; other profiles get kFalse, which is no error.
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    if (!helper || !helper->isMainProfile(profile) || !mShaderClass)
        return ZUtils::kFalse;
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    // The profile shader class draws with the class the profile handed to it holds.
    const ZUtils::Result found = mShaderClass->getPhases(context, device, profile, phases.put());
    if (ZUtils::failed(found))
        return found;
    if (!phases || phases->remaining() == 0)
        return ZUtils::kFalse;

    const ZMath::Matrix4f& frame = *mInput.parentMatrix();
    device->setState(ZDraw::StateWorldMatrix, 0, frame);
    ZMath::Matrix4f worldView = ZMath::Matrix4f::identity;
    device->getState(ZDraw::StateWorldViewMatrix, 0, worldView);
    const ZMath::Vec4f inView = ZMath::Vec4f(frame.position(), 1.0f) * worldView;
    const float depth = inView.z - getSize();
    const float nearClip = context->getNearClip();
    const float farClip = context->getFarClip();
    // 1 at the near plane and 0 at the far plane. The phase runs the other way, so nearer markers
    // get lower numbers and draw first. With planes at 1 and 1001 a depth of 251 gives h = 0.75
    // and an offset of 0.25 * 65535, cut to 16383, hence phase 0x06073FFF. Depths outside the
    // planes take the fixed values at either end.
    const float h = (depth - farClip) / (nearClip - farClip);
    if (h < 0.0f)
        mRenderPhase = 0x0607FFFFu;
    else if (h >= 1.0f)
        mRenderPhase = 0x06070001u;
    else
        mRenderPhase = 0x06070000u + uint32_t((1.0f - h) * 65535.0f);
    // A marker faded out draws nothing: it is not queued.
    if (mFade.value() == 0.0f)
        return ZUtils::kSuccess;
    // Batch and queue get the same phase, so that the order of the balls in the batch agrees with
    // the order in which the context draws the markers.
    mBatch->join(context, this, mRenderPhase);
    context->queueRenderable(this, mRenderPhase, 0, extra, 0, 0);
    return ZUtils::kSuccess;
}

// Reads the matrices from the device, so it must run while the view and projection of the pass are
// set, as they are when ball() calls it during render().
void MarkerImpl::findLabelScreenPosition(ZDraw::Renderer* device)
{
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
    device->getState(ZDraw::StateViewMatrix, 0, view);
    device->getState(ZDraw::StateAdjProjectionMatrix, 0, projection);
    const ZMath::Vec4f centre(mInput.parentMatrix()->position(), 1.0f);
    const ZMath::Vec4f inView = centre * view;
    int32_t width = 0;
    int32_t height = 0;
    // A centre behind the eye would still project to a point on the screen, mirrored, so it is
    // ruled out before the projection. The test on w keeps the division defined.
    if (inView.w == 0.0f || inView.z / inView.w < 0.0f ||
        ZUtils::failed(ZRender::backBufferExtent(device, width, height))) {
        mLabelScreenPosition = ZMath::Vec3<float>(-1.0f, -1.0f, -1.0f);
        return;
    }
    const ZMath::Vec4f clip = inView * projection;
    // The division by w gives -1 to 1 across the screen with y upwards. On 1920 by 1080, x = 0.5
    // and y = 0.5 become 1440 and 270 pixels.
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    // From the top left, as the user interface places its controls.
    mLabelScreenPosition =
        ZMath::Vec3<float>((x + 1.0f) * 0.5f * float(width), (1.0f - y) * 0.5f * float(height), clip.z / clip.w);
}

bool MarkerImpl::ball(ZDraw::Renderer* device, const ZMath::Matrix4f& view, MarkerBall& out)
{
    // Done before the fade test, so the label position is renewed even when no ball comes back.
    findLabelScreenPosition(device);
    if (mFade.value() == 0.0f)
        return false;
    const ZMath::Matrix4f& frame = *mInput.parentMatrix();
    const ZMath::Vec4f centre = ZMath::Vec4f(frame.position(), 1.0f) * view;
    // The ball grows with the frame's scale, as the unit ball placed by the frame would.
    const ZMath::Vec4f axis = (ZMath::Vec4f(1.0f, 0.0f, 0.0f, 0.0f) * frame) * view;
    // The axis has w = 0, so translation does not enter. The length of the x axis stands for all
    // three: a frame scaled evenly by 2 doubles the radius, while an uneven scale counts only
    // along x.
    const float scale = sqrtf(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    out.centre = ZMath::Vec3<float>(centre.x, centre.y, centre.z);
    out.radius = getSize() * scale;
    out.fade = mFade.value();
    out.diffuse = mHighlighted ? lighter(mDiffuse) : mDiffuse;
    out.ambient = mHighlighted ? lighter(mAmbient) : mAmbient;
    // Stays zero when the light source has no world matrix to give, which tells the shader that
    // there is no light.
    out.toLight = ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
    ZMath::Matrix4f light;
    if (ZScene::worldMatrixOf(mLightSource.get(), light)) {
        ZMath::Vec3<float> toLight;
        ZMath::normalize(toLight, light.position() - frame.position());
        // A direction, hence w = 0: the view turns it without moving it. It is normalized again in
        // case the view matrix scales.
        const ZMath::Vec4f inView = ZMath::Vec4f(toLight, 0.0f) * view;
        ZMath::normalize(out.toLight, ZMath::Vec3<float>(inView.x, inView.y, inView.z));
    }
    return true;
}

ZUtils::Result MarkerImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, uint32_t, ZUtils::Unknown*)
{
    // Tested before take(), so that a marker that has faded out since it was queued leaves the
    // pass to the next one instead of using it up.
    if (mFade.value() == 0.0f || !mShaderClass)
        return ZUtils::kSuccess;
    // The pass's first marker to draw draws every ball of the pass.
    const std::vector<MarkerImpl*> pass = mBatch->take(context);
    if (pass.empty())
        return ZUtils::kSuccess;
    if (mPassShader)
        mPassShader->setPhase(mRenderPhase);
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> phaseState;
    bool rebuilt = false;
    // Anything but kSuccess ends the call here, without endPhase(), which pairs only with a phase
    // that was begun.
    if (mShaderClass->beginPhase(context, device, profile, 0, drawShader.put(), phaseState.put(), rebuilt) !=
        ZUtils::kSuccess)
        return ZUtils::kSuccess;
    if (drawShader) {
        // The states are first made the shader's own, then given their values below.
        for (const uint32_t state : kOwnStates)
            drawShader->addShaderState(state, 0);
        // The balls are hidden by nearer things in the depth buffer but leave no depth themselves,
        // so the blended rim of one does not cut into what is drawn after it.
        drawShader->setState(ZDraw::StateDepthWrite, 0, false);
        drawShader->setState(ZDraw::StateDepthTest, 0, true);
        drawShader->setState(ZDraw::StateBlending, 0, true);
        drawShader->setState(ZDraw::StateSourceBlendFactor, 0, int32_t(6));
        drawShader->setState(ZDraw::StateDestinationBlendFactor, 0, int32_t(7));
        // The quads face the eye whichever way their corners turn.
        drawShader->setState(ZDraw::StateCullBackFacing, 0, false);
    }
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    // Read once, as all balls of the pass are seen through the same view.
    device->getState(ZDraw::StateViewMatrix, 0, view);
    std::vector<MarkerBall> balls;
    balls.reserve(pass.size());
    for (MarkerImpl* marker : pass) {
        MarkerBall ball;
        // Members without a visible ball are left out; should none remain, draw() returns at once.
        if (marker->ball(device, view, ball))
            balls.push_back(ball);
    }
    if (drawShader)
        mBatch->draw(device, drawShader.get(), balls);
    // Reached with or without a draw shader, so a phase that was begun is ended either way.
    mShaderClass->endPhase(context, device, profile, 0, phaseState.get());
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CMarker::kCLSID, 1);
}

// The order and names of the fields are the stored format, the same for reading and writing. Fade,
// highlight and label are left out, being states of the running scene.
ZUtils::Result MarkerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    mInput.persist(codec, "parent");
    codec->codeFloat("radius", &mRadius);
    codec->codeVec3f("diffuse", &mDiffuse);
    codec->codeVec3f("ambient", &mAmbient);
    codec->codeFloat("fadeInDistance", &mFadeInDistance);
    codeByteFlag(codec, "labelBelow", mLabelBelow);
    codeLink(codec, "lightSource", mLightSource);
    return ZUtils::kSuccess;
}

} // namespace HV
