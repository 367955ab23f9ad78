// The navigator's per-frame update and the camera's clip distances.
#include <algorithm>

#include "NavigatorImpl.h"
#include "SceneQueries.h"
#include "zdraw/Renderer.h"
#include "zmath/Quat.h"
#include "zscene/Screen.h"

namespace HV {

namespace {

// Draw states set every frame: the depth range is used reversed.
constexpr uint32_t kStateDepthFunction = 0x20017;
constexpr uint32_t kStateClearDepth = 0x20011;
constexpr int32_t kDepthGreaterEqual = 6;

// Clip distances without a bubble around the camera.
constexpr float kOpenSpaceNearest = 0.3f;
constexpr float kOpenSpaceFarthest = 1000.0f;

// A place on a body is hidden when the line of sight to it passes nearer the body's
// centre than this share of the place's own distance from it: below the place's
// horizon, with a little room for places that stand on hills.
constexpr float kHorizonShare = 0.995f;

// Whether the segment from `camera` to `place` passes within kHorizonShare of the
// place's distance from `centre` before it reaches the place: the body's sphere
// through the place stands in the way.
bool behindTheHorizon(const ZMath::Vec3<float>& camera, const ZMath::Vec3<float>& place,
                      const ZMath::Vec3<float>& centre)
{
    const ZMath::Vec3<float> sight = place - camera;
    const float length = ZMath::dot(sight, sight);
    if (length <= 0.0f)
        return false;
    const float along = ZMath::dot(centre - camera, sight) / length;
    if (along >= 1.0f)
        return false;
    const ZMath::Vec3<float> nearest = camera + sight * std::max(along, 0.0f);
    const float radius = kHorizonShare * ZMath::distance(place, centre);
    return ZMath::distance(nearest, centre) < radius;
}

} // namespace

bool NavigatorImpl::hiddenByItsBody(ZScene::Node* node, const ZMath::Vec3<float>& camera,
                                    const ZMath::Vec3<float>& position)
{
    const auto known = mClickableMap.find(node);
    return known != mClickableMap.end() && hiddenByItsBody(known->second.get(), camera, position);
}

bool NavigatorImpl::hiddenByItsBody(Clickable* clickable, const ZMath::Vec3<float>& camera,
                                    const ZMath::Vec3<float>& position)
{
    ZUtils::Ptr<Clickable> body;
    ZMath::Vec3<float> centre;
    if (!clickable || ZUtils::failed(clickable->getSpaceBody(body.put())) || !body || body.get() == clickable ||
        ZUtils::failed(body->getRegionWorldCenter(centre)))
        return false;
    return behindTheHorizon(camera, position, centre);
}

void NavigatorImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t)
{
    state.hasBox = false;
    state.wantsUpdate = true;
    if (!mInitialised) {
        if (ZUtils::failed(setUp()))
            return;
        mInitialised = true;
    }
    if (!mEnabled)
        return;
    if (!mInputRecords.empty())
        processInput();
    writeMemoryReport();
    writeProfileReport();
    countDownNotice(context ? context->getTimeStep() : 0.0f);
    StateMachineBaseExt::update(nullptr, context ? context->getTimeStep() : 0.0f);
    mAnyInput = mNavigationInput = false;
    if (mCameraTransform)
        mCameraTransform->requestUpdate();
    updateClipDistances();
    trackTarget();
    reportCameraRest(context ? context->getTimeStep() : 0.0f);
}

void NavigatorImpl::reportCameraRest(float elapsed)
{
    ZMath::Matrix4f world, local = ZMath::Matrix4f::identity;
    ZMath::Vec3<float> position;
    ZMath::Quat4f orientation;
    if (!mCameraTransform || !mTarget || ZUtils::failed(mCameraTransform->getWorldMatrix(world)) ||
        ZUtils::failed(mCameraTransform->getPosition(position)) ||
        ZUtils::failed(mCameraTransform->getOrientation(orientation)))
        return;
    local.setRotation(orientation);
    local.setPosition(position);
    ZUtils::Ptr<Clickable> body;
    if (ZUtils::failed(mTarget->getSpaceBody(body.put())) || !body)
        body = mTarget;
    mCameraRest.step(elapsed, local, world, body.get(), mTarget->getName());
}

// The smallest bubble holding the camera chooses the markers shown (those near enough
// and not hidden behind the body their place stands on, which are put out at once) and
// the range of depths to keep; the target (or the body it stands on) keeps the near clip
// short enough to see it.
void NavigatorImpl::updateClipDistances()
{
    ZMath::Vec3<float> camera;
    if (!mCameraTransform || !mCamera || ZUtils::failed(mCameraTransform->getWorldPosition(camera)))
        return;

    Bubble* chosen = nullptr;
    for (const ZUtils::Ptr<Bubble>& bubble : mBubbles) {
        ZUtils::Ptr<ZScene::Transform> node;
        ZMath::Vec3<float> centre;
        if (ZUtils::failed(bubble->getPositionTransform(node.put())) || !worldPositionOf(node.get(), centre))
            continue;
        const float radius = bubble->getRadius();
        if (radius > ZMath::distance(camera, centre) && (!chosen || radius < chosen->getRadius()))
            chosen = bubble.get();
    }

    float nearest = kOpenSpaceNearest, farthest = kOpenSpaceFarthest;
    if (chosen) {
        nearest = farthest = -1.0f;
        const uint32_t count = chosen->getMarkupCount();
        for (uint32_t i = 0; i < count; ++i) {
            ZUtils::Ptr<Markup> member;
            if (ZUtils::failed(chosen->getMarkup(i, member.put())) || !member)
                continue;
            ZUtils::Ptr<Marker> marker;
            if (ZUtils::failed(marker.query(member.get()))) {
                if (mMarkupManager)
                    mMarkupManager->markVisible(member.get());
                continue;
            }
            ZUtils::Ptr<ZScene::Node> node;
            ZMath::Vec3<float> position;
            if (ZUtils::failed(marker->getNode(node.put())) || !worldPositionOf(node.get(), position))
                continue;
            const float d = ZMath::distance(camera, position);
            // A place behind its body goes at once, its label with it, so that nothing
            // of it shows through the body while it would fade out.
            if (hiddenByItsBody(node.get(), camera, position))
                member->setFade(0.0f);
            else if (marker->getViewingDistance() <= d && mMarkupManager)
                mMarkupManager->markVisible(member.get());
            if (nearest < 0.0f || d < nearest)
                nearest = d;
            farthest = std::max(farthest, d);
        }
    }
    if (mMarkupManager)
        mMarkupManager->update();

    float back = std::max(0.9f * nearest, 10.0f);
    float front = 1.2f * farthest;
    ZUtils::Ptr<Clickable> reference;
    if (mTarget && (ZUtils::failed(mTarget->getSpaceBody(reference.put())) || !reference))
        reference = mTarget;
    if (reference) {
        const float t = std::max(reference->getDistance(camera), 0.2f);
        back = std::min(back, t / 2.0f);
        front = std::max(front, 2.0f * back);
    }

    ZScene::CScreen screen;
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (screen && ZUtils::succeeded(screen->getRenderer(device.put())) && device) {
        device->setState(kStateDepthFunction, 0, kDepthGreaterEqual);
        device->setState(kStateClearDepth, 0, 0.0f);
    }
    mCamera->setFrontClip(front);
    mCamera->setBackClip(back);
}

// A target that follows a point along a ray is given the ray from the camera to it.
void NavigatorImpl::trackTarget()
{
    if (!mTarget || !mTarget->isRayTracking() || !mCameraTransform)
        return;
    ZMath::Vec3<float> camera, target;
    ZUtils::Ptr<ZScene::Node> node;
    if (ZUtils::failed(mCameraTransform->getWorldPosition(camera)) || ZUtils::failed(mTarget->getNode(node.put())) ||
        !worldPositionOf(node.get(), target))
        return;
    mTarget->trackRay(ZMath::Rayf(camera, target));
}

} // namespace HV
