#include "TransitionControllerImpl.h"

#include "CameraMath.h"
#include "zmath/Quat.h"

namespace HV {

namespace {

using Vec3f = ZMath::Vec3<float>;

// From 1 at the start down to 0 at the end: what is left of a distance or an angle.
float remaining(float t)
{
    return (t - 1.0f) * (t - 1.0f);
}

// 0 at both ends, 1 half way.
float lift(float t)
{
    return 4.0f * (t - t * t);
}

// `from` turned toward `to` until their angle is `left`. Opposite vectors turn about
// any axis square to them (`fallback` when it is).
Vec3f turnedToward(const Vec3f& from, const Vec3f& to, float left, const Vec3f& fallback)
{
    const float angle = angleBetween(from, to);
    if (angle <= left)
        return normalized(from);
    Vec3f axis = ZMath::cross(normalized(from), normalized(to));
    if (ZMath::dot(axis, axis) < 1e-12f) {
        axis = ZMath::cross(normalized(from), fallback);
        if (ZMath::dot(axis, axis) < 1e-12f)
            axis = ZMath::cross(normalized(from), Vec3f(1.0f, 0.0f, 0.0f));
    }
    return normalized(rotated(normalized(from), normalized(axis), angle - left));
}

// The part of `v` square to the unit vector `axis`, as a unit vector; false when there
// is none to speak of.
bool squareTo(const Vec3f& v, const Vec3f& axis, Vec3f& out)
{
    const Vec3f part = v - axis * ZMath::dot(v, axis);
    if (ZMath::dot(part, part) < 1e-8f * std::max(ZMath::dot(v, v), 1e-30f))
        return false;
    out = normalized(part);
    return true;
}

} // namespace

ZUtils::Result TransitionControllerImpl::detach()
{
    // A transition cut short ends here: left marked running, it would refuse every later
    // start and target.
    mRunning = false;
    mAttachment.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionControllerImpl::setTarget(Clickable* target)
{
    if (mRunning)
        return ZUtils::kFailure;
    mTarget = target;
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionControllerImpl::checkRunning()
{
    return mRunning ? ZUtils::kSuccess : ZUtils::kFailure;
}

TransitionControllerImpl::CameraPose TransitionControllerImpl::cameraPose()
{
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    ZScene::worldMatrixOf(mAttachment.transform.get(), world);
    ZMath::Matrix4f rotation = ZMath::Matrix4f::identity;
    rotation.setRotation(ZMath::Quat4f(world.direction(), world.up()));
    return {world.position(), rotation.direction(), rotation.up()};
}

Vec3f TransitionControllerImpl::centre()
{
    Vec3f out(0.0f, 0.0f, 0.0f);
    mTarget->getNearBumperWorldCenter(out);
    return out;
}

Vec3f TransitionControllerImpl::targetUp()
{
    ZMath::Quat4f orientation;
    if (ZUtils::succeeded(mTarget->getOrientation(orientation)))
        return orientation.up();
    // A target without a frame of its own (a planet, which the node above it places)
    // has no orientation: its up is that of the frame the camera flies in, which is the
    // north the interactive controller keeps once the flight has ended.
    return normalized(parentWorldMatrix(mAttachment.transform.get()).up());
}

bool TransitionControllerImpl::placeVertical(Vec3f& out)
{
    ZUtils::Ptr<Clickable> body;
    Vec3f bodyCentre(0.0f, 0.0f, 0.0f);
    if (ZUtils::failed(mTarget->getSpaceBody(body.put())) || !body || body.get() == mTarget.get() ||
        ZUtils::failed(body->getNearBumperWorldCenter(bodyCentre)))
        return false;
    const Vec3f away = centre() - bodyCentre;
    if (ZMath::dot(away, away) <= 0.0f)
        return false;
    out = normalized(away);
    return true;
}

Vec3f TransitionControllerImpl::liftUp()
{
    Vec3f vertical;
    return placeVertical(vertical) ? vertical : targetUp();
}

Vec3f TransitionControllerImpl::arrivalUp(const Vec3f& direction, const Vec3f& current)
{
    Vec3f wanted = targetUp();
    Vec3f vertical;
    if (placeVertical(vertical)) {
        ZUtils::Ptr<Clickable> body;
        ZMath::Quat4f orientation;
        mTarget->getSpaceBody(body.put());
        if (body && ZUtils::succeeded(body->getOrientation(orientation)))
            wanted = orientation.up();
        // North along the ground; at a pole the heading the camera came with.
        if (!squareTo(wanted, vertical, wanted) && !squareTo(current, vertical, wanted))
            wanted = current;
    }
    Vec3f out;
    if (squareTo(wanted, direction, out) || squareTo(current, direction, out))
        return out;
    return current;
}

Vec3f TransitionControllerImpl::destination(const Vec3f& cameraPosition)
{
    Vec3f vertical;
    if (placeVertical(vertical))
        return centre() + vertical * (mTarget->getFarBumperDistance() * 0.5f);
    const Vec3f c = centre();
    const Vec3f up = targetUp();
    const Vec3f v = normalized(cameraPosition - c);
    const Vec3f side = normalized(ZMath::cross(up, v));
    const Vec3f out = normalized(ZMath::cross(side, up));
    return c + out * (mTarget->getFarBumperDistance() * 0.5f);
}

ZUtils::Result TransitionControllerImpl::start()
{
    if (!mAttachment.attached || mRunning || !mTarget)
        return ZUtils::kFailure;
    mArcApplied = 0.0f;
    const CameraPose camera = cameraPose();
    mDistance = (camera.position - destination(camera.position)).length();
    mAngle = angleBetween(camera.direction, centre() - camera.position);
    const Vec3f goal = destination(camera.position);
    mUpAngle = angleBetween(arrivalUp(normalized(centre() - goal), camera.up), camera.up);
    mElapsed = 0.0f;
    mRunning = true;
    mDuration = (mMoving ? mDistance : mAngle) / mSpeed;
    return ZUtils::kSuccess;
}

void TransitionControllerImpl::update(float timeStep)
{
    if (!mRunning || !mAttachment.attached || !mTarget)
        return;
    mElapsed += timeStep * mTimeScale;
    // A transition of no length ends in its first update.
    const float t = mDuration > 0.0f ? std::min(mElapsed / mDuration, 1.0f) : 1.0f;
    const CameraPose camera = cameraPose();
    const Vec3f up = liftUp();

    Vec3f position = camera.position;
    if (mMoving) {
        const Vec3f goal = destination(camera.position);
        const float left = remaining(t) * mDistance;
        const Vec3f base = camera.position - up * mArcApplied;
        const Vec3f away = base - goal;
        position = left > 0.0f && ZMath::dot(away, away) > 0.0f ? goal + normalized(away) * left : goal;
        if (mArcHeight != 0.0f) {
            const float h = lift(t) * mArcHeight;
            position = position + up * h;
            mArcApplied = h;
        }
    }

    // The view is judged from where the camera now is, so that it ends on the centre.
    const Vec3f toCentre = normalized(centre() - position);
    Vec3f direction = toCentre;
    Vec3f newUp = arrivalUp(toCentre, camera.up);
    if (mElapsed <= 1.0f) {
        const float turnTime = std::min(1.0f, mDuration);
        // The turn is complete once its time has passed, however far a step overshoots.
        const float u = turnTime > 0.0f ? std::min(mElapsed / turnTime, 1.0f) : 1.0f;
        direction = turnedToward(camera.direction, toCentre, remaining(u) * mAngle, camera.up);
        newUp = turnedToward(camera.up, newUp, remaining(u) * mUpAngle, camera.direction);
    }
    place(position, direction, newUp);
    if (t >= 1.0f)
        mRunning = false;
}

void TransitionControllerImpl::place(const Vec3f& position, const Vec3f& direction, const Vec3f& up)
{
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    world.setRotation(direction, up);
    world.setPosition(position);
    ZMath::Matrix4f local = world;
    if (ZUtils::Ptr<ZScene::Node> parent = parentOf(mAttachment.transform.get())) {
        ZMath::Matrix4f toParent;
        toParent.invert(parentWorldMatrix(mAttachment.transform.get()));
        local.product(world, toParent);
    }
    mAttachment.transform->setPosition(local.position());
    mAttachment.transform->setOrientation(ZMath::Quat4f(local.direction(), local.up()));
    mAttachment.transform->setScale(Vec3f(1.0f, 1.0f, 1.0f));
}

} // namespace HV
