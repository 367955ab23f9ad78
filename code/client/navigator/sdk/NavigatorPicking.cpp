// Picking the clickable under a screen point, clicks, flights, the target and attaching
// the camera transform to a node.
#include <math.h>

#include "NavigatorImpl.h"
#include "SceneQueries.h"
#include "uihelp/HalvoranUI.h"

namespace HV {

namespace {

// Flight paths: leaving the body the camera stands on, or moving over it.
constexpr float kLeavingArcHeight = 400.0f;
constexpr float kLeavingSpeed = 300.0f;
constexpr float kSameBodyTurnSpeed = 0.3f;

ZUtils::Ptr<Clickable> spaceBodyOf(Clickable* clickable)
{
    ZUtils::Ptr<Clickable> body;
    if (clickable && ZUtils::failed(clickable->getSpaceBody(body.put())))
        body = nullptr;
    return body;
}

// The nearer distance along the ray where it enters the sphere, or false.
bool enterSphere(const ZMath::Rayf& ray, const ZMath::Vec3<float>& centre, float radius, float& t)
{
    const ZMath::Vec3<float> start = ray.start().xyz(), direction = ray.direction().xyz();
    const ZMath::Vec3<float> offset = start - centre;
    const float a = ZMath::dot(direction, direction);
    const float b = 2.0f * ZMath::dot(offset, direction);
    const float c = ZMath::dot(offset, offset) - radius * radius;
    const float discriminant = b * b - 4.0f * a * c;
    if (!(discriminant > 0.0f))
        return false;
    t = (-b - sqrtf(discriminant)) / (2.0f * a);
    return true;
}

// A point within the reach of a marker's ball on the screen takes the ball, at the
// distance of its front: the ball is drawn a few pixels wide, and the labels give such a
// point up to it. The ball lies in front of the camera (the pick checks it first); the
// layer's depth range, which the pick narrows around each clickable in turn, is no
// test of it.
bool nearTheBall(ZScene::CameraLayer* layer, const ZMath::Vec2<float>& onLayer, const ZMath::Vec3<float>& position,
                 float distance, Marker* marker, float& t)
{
    ZMath::Vec2<float> ball;
    if (ZUtils::failed(layer->projectPoint(position, ball)))
        return false;
    const float dx = ball.x - onLayer.x, dy = ball.y - onLayer.y;
    if (dx * dx + dy * dy > kMarkerBallReach * kMarkerBallReach)
        return false;
    t = distance - marker->getSize();
    return true;
}

} // namespace

ZUtils::Result NavigatorImpl::pick(float x, float y, bool force, bool hover, Clickable** out, ZMath::Rayf* rayOut)
{
    *out = nullptr;
    if (!mCameraLayer || !mCamera || !mCameraTransform || !mClickableManager)
        return ZUtils::kFailure;
    ZMath::Vec3<float> camera;
    ZMath::Quat4f orientation;
    mCameraTransform->getWorldPosition(camera);
    mCameraTransform->getWorldOrientation(orientation);
    const ZMath::Vec3<float> looking = orientation.direction();
    ZMath::Vec2<float> layerPosition(0.0f, 0.0f);
    mCameraLayer->getPosition(layerPosition);
    const ZMath::Vec2<float> onLayer(x - layerPosition.x, y - layerPosition.y);

    ZUtils::Ptr<Clickable> best;
    float bestDistance = 0.0f;
    const uint32_t count = mClickableManager->getClickableCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<Clickable> clickable;
        ZMath::Vec3<float> position;
        if (ZUtils::failed(mClickableManager->getClickable(i, clickable.put())) || !clickable ||
            ZUtils::failed(clickable->getWorldPosition(position)))
            continue;
        // Neither behind the camera nor behind the body the place stands on: a ray through
        // a planet must not find the marker of a place on its far side.
        const ZMath::Vec3<float> toClickable = position - camera;
        if (!(ZMath::dot(toClickable, looking) > 0.0f) || hiddenByItsBody(clickable.get(), camera, position))
            continue;

        // The point under the cursor, found with clip distances around the clickable.
        const float d = toClickable.length();
        const float front = mCamera->getFrontClip(), back = mCamera->getBackClip();
        mCamera->setFrontClip(0.0001f * d);
        mCamera->setBackClip(1.1f * d);
        ZMath::Vec3<float> world;
        const ZUtils::Result converted = mCameraLayer->unprojectPoint(onLayer, world);
        mCamera->setFrontClip(front);
        mCamera->setBackClip(back);
        if (ZUtils::failed(converted))
            return ZUtils::kFailure;

        const ZMath::Rayf ray(camera, world);
        float t = 0.0f;
        if (clickable->intersectRay(ray, t) == ZUtils::kSuccess && (!best || bestDistance > t)) {
            best = clickable;
            bestDistance = t;
            if (rayOut)
                *rayOut = ray;
        }
        ZUtils::Ptr<Marker> marker;
        if (ZUtils::succeeded(clickable->getMarker(marker.put())) && marker && marker->getFade() > 0.0f) {
            if (hover)
                marker->setHighlighted(false);
            if ((enterSphere(ray, position, marker->getSize(), t) ||
                 nearTheBall(mCameraLayer.get(), onLayer, position, d, marker.get(), t)) &&
                (!best || bestDistance > t)) {
                best = clickable;
                bestDistance = t;
            }
        }
    }
    if (!best)
        return ZUtils::kFailure;
    ZUtils::Ptr<Marker> marker;
    if (hover && ZUtils::succeeded(best->getMarker(marker.put())) && marker)
        marker->setHighlighted(true);
    if (best.get() == mTarget.get() && !force)
        return ZUtils::kFailure;
    *out = best.detach();
    return ZUtils::kSuccess;
}

void NavigatorImpl::click(float x, float y)
{
    ZUtils::Ptr<Clickable> picked;
    if (ZUtils::succeeded(pick(x, y, false, false, picked.put(), nullptr))) {
        goToTarget(picked.get());
        return;
    }
    ZUtils::Ptr<Clickable> body = spaceBodyOf(mTarget.get());
    if (body)
        goToTarget(body.get());
}

// The transition controller gets its parameters even when the machine refuses the
// flight (it is accepted only in interactive exploration).
ZUtils::Result NavigatorImpl::goToTarget(Clickable* clickable)
{
    const ZUtils::Ptr<Clickable> fromBody = spaceBodyOf(mTarget.get());
    const ZUtils::Ptr<Clickable> toBody = spaceBodyOf(clickable);
    const bool leaving = !fromBody || !toBody || fromBody.get() != toBody.get();
    if (mTransitionController) {
        mTransitionController->setTarget(clickable);
        mTransitionController->setArcHeight(leaving ? kLeavingArcHeight : 0.0f);
        mTransitionController->setSpeed(leaving ? kLeavingSpeed : kSameBodyTurnSpeed);
        mTransitionController->setMoving(leaving);
        mTransitionController->setTimeScale(1.0f);
    }
    postEvent(kStateFlying);
    return ZUtils::kSuccess;
}

// The menu system is told of a new target.
void NavigatorImpl::setTarget(Clickable* clickable)
{
    if (clickable == mTarget.get())
        return;
    mTarget = clickable;
    ZUtils::Ptr<HalvoranUI> menu(kHalvoranUIClass);
    if (menu)
        menu->targetChanged(clickable);
}

void NavigatorImpl::attachCamera(ZScene::Node* node)
{
    if (!mCameraTransform)
        return;
    ZMath::Matrix4f world;
    mCameraTransform->getWorldMatrix(world);
    ZMath::Matrix4f parentWorld = ZMath::Matrix4f::identity;
    worldMatrixOf(node, parentWorld);
    ZMath::Matrix4f toParent;
    toParent.invert(parentWorld);
    ZMath::Matrix4f local;
    local.product(world, toParent);
    mCameraTransform->setParent(node);
    mCameraTransform->setLocalPosition(local[3].xyz());
    mCameraTransform->setLocalOrientation(ZMath::Quat4f(local[2].xyz(), local[1].xyz()));
}

void NavigatorImpl::attachCameraToTarget(Clickable* clickable)
{
    ZUtils::Ptr<ZScene::Node> node;
    if (!clickable || ZUtils::failed(clickable->getNode(node.put())))
        return;
    // A tracking target's node, and a node that publishes no world matrix of its own (a
    // planet, which its parent places), carry the camera through the node that places
    // them: a camera bound to a node without a world matrix would not follow it.
    ZMath::Matrix4f world;
    if (node && (clickable->isRayTracking() || !worldMatrixOf(node.get(), world))) {
        ZUtils::Ptr<ZScene::Node> source;
        uint32_t sourceId = 0, sourceSlot = 0;
        node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &sourceId, &sourceSlot);
        node = source;
    }
    attachCamera(node.get());
}

} // namespace HV
