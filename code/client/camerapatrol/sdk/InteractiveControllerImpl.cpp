/*
 * Moves a camera around a target by gathering input between updates and turning it into a new
 * pose. The input calls only fill smoothers, a look delta and a zoom velocity; update reads the
 * pose back from the transform, settles the up vector and the near or far mode, then runs zoom,
 * look and drag in that order, and apply clamps and writes the result. Input is refused until
 * setEnabled(true), which itself needs an attachment and a target.
 */
#include "InteractiveControllerImpl.h"

#include <math.h>

#include <algorithm>

#include "CameraMath.h"
#include "misc/ScreenExtent.h"
#include "planet/PlanetManager.h"
#include "zmath/Matrix.h"
#include "zshell/Attribute.h"
#include "zstore/DatabaseManager.h"

namespace HV {

namespace {

using Vec3f = ZMath::Vec3<float>;

// Shared by angles in radians, smoothed input, zoom velocity and lengths, so a change here shifts
// all of those thresholds.
constexpr float kTolerance = 0.001f;
// Around a place on a body the camera keeps this share of the place's near bumper
// between itself and the body's ground.
constexpr float kGroundClearance = 0.1f;
constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;
const Vec3f kVertical(0.0f, 1.0f, 0.0f);

// Whether p lies on the Y axis (over a pole of a globe centred on the origin), where
// north is no direction.
bool overAPole(const Vec3f& p)
{
    // The squared cross product is |p|² times the squared sine of the angle to Y, so the test is
    // free of scale: a sine up to 1e-5 counts as over the pole, and so does a zero p.
    const Vec3f across = ZMath::cross(p, kVertical);
    return ZMath::dot(across, across) <= 1e-10f * ZMath::dot(p, p);
}

// The part of Y perpendicular to p: north on a globe centred on the origin.
Vec3f northAt(const Vec3f& p)
{
    // Over a pole the inner cross product vanishes and leaves nothing to normalize, so callers
    // test overAPole first.
    return normalized(ZMath::cross(normalized(ZMath::cross(-p, kVertical)), -p));
}

// The up vector the view direction d should have at p: the part of the local vertical
// (near) or of north (far) perpendicular to d; false when d runs along it, and far over
// a pole, where the view keeps the up it has.
bool desiredUp(const Vec3f& p, const Vec3f& d, bool nearMode, Vec3f& out)
{
    if (!nearMode && overAPole(p))
        return false;
    const Vec3f reference = nearMode ? p : northAt(p);
    const float angle = angleBetween(d, reference);
    if (angle < kTolerance || angle > kPi - kTolerance)
        return false;
    // First the right vector, then up from right and d: d (0, 0, -1) with reference (0, 1, 0)
    // gives right (1, 0, 0) and up (0, 1, 0).
    out = normalized(ZMath::cross(normalized(ZMath::cross(d, reference)), d));
    return true;
}

// The back buffer's size in pixels.
bool screenSize(float& width, float& height)
{
    int32_t w = 0;
    int32_t h = 0;
    if (!HV::screenExtent(w, h))
        return false;
    width = float(w);
    height = float(h);
    return true;
}

} // namespace

ZUtils::Result InteractiveControllerImpl::detach()
{
    mAttachment.detach();
    setEnabled(false);
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::setEnabled(bool enabled)
{
    // Only enabling has conditions; disabling succeeds in any state, which detach relies on after
    // dropping the attachment.
    if (enabled && (!mAttachment.attached || !mTarget))
        return ZUtils::kFailure;
    stopMotion();
    mEnabled = enabled;
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::setTarget(Clickable* target)
{
    // A null target is refused before anything changes, so the old target and its motion stay.
    if (!target)
        return ZUtils::kFailure;
    stopMotion();
    mTarget = target;
    // Looked up once here, so that lowAltitudeAllowance need not search by name on each update.
    // Without a planet shape as near bumper both members keep these defaults.
    mTargetPlanetShape = nullptr;
    mOnEarth = false;
    ZUtils::Ptr<Shape> bumper;
    if (ZUtils::succeeded(target->getNearBumper(bumper.put())) && bumper)
        mTargetPlanetShape.query(bumper.get());
    ZUtils::Ptr<Planet> planet;
    if (mTargetPlanetShape && ZUtils::succeeded(mTargetPlanetShape->getPlanet(planet.put())) && planet) {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        ZUtils::Ptr<Planet> earth = ZStore::findNamedObject<Planet>("Earth");
        mOnEarth = earth && earth.get() == planet.get();
    }
    return ZUtils::kSuccess;
}

void InteractiveControllerImpl::stopMotion()
{
    // The pose and a running reorientation are left alone. Clearing a smoother also ends its
    // press, so a drag still held goes on at the rest rate until the next beginDrag.
    mZoomVelocity = 0.0f;
    mDragX.clear();
    mDragY.clear();
    mLookX.clear();
    mLookDelta = ZMath::Vec2<float>(0.0f, 0.0f);
}

ZUtils::Result InteractiveControllerImpl::resetView()
{
    if (!mEnabled)
        return ZUtils::kFailure;
    // Half the far bumper distance out on Z, looking back at the centre: a distance of 1000 puts
    // the camera at 500. The pose must go through apply, because the next update reads it back
    // from the transform.
    mPosition = Vec3f(0.0f, 0.0f, mTarget->getFarBumperDistance() * 0.5f);
    mDirection = Vec3f(0.0f, 0.0f, -1.0f);
    mUp = kVertical;
    apply();
    stopMotion();
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::faceTarget()
{
    if (!mEnabled)
        return ZUtils::kFailure;
    // Near the surface, facing the centre would mean looking straight down, where the local
    // vertical gives no up vector, so the view is kept.
    if (mNearMode)
        return ZUtils::kSuccess;
    mDirection = -mPosition;
    apply();
    stopMotion();
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::beginDrag()
{
    if (!mEnabled)
        return ZUtils::kFailure;
    mDragX.press();
    mDragY.press();
    // Look momentum left from before would otherwise go on turning the view during the drag.
    if (mNearMode)
        mLookX.clear();
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::endDrag()
{
    if (!mEnabled)
        return ZUtils::kFailure;
    mDragX.release();
    mDragY.release();
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::beginLook()
{
    if (!mEnabled)
        return ZUtils::kFailure;
    // Far from the target lookX bypasses this smoother and adds to mLookDelta, so there is nothing
    // to press.
    if (mNearMode)
        mLookX.press();
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::endLook()
{
    if (!mEnabled)
        return ZUtils::kFailure;
    if (mNearMode)
        mLookX.release();
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::recentre()
{
    if (!mEnabled)
        return ZUtils::kFailure;
    return mNearMode ? ZUtils::kSuccess : faceTarget();
}

ZUtils::Result InteractiveControllerImpl::dragX(float pixels)
{
    if (!mEnabled)
        return ZUtils::kFailure;
    // Drags stay in pixels until dragStep scales them by distance; looks are turned into shares of
    // the screen at once.
    mDragX.add(pixels);
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::dragY(float pixels)
{
    if (!mEnabled)
        return ZUtils::kFailure;
    mDragY.add(-pixels);
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::lookX(float pixels)
{
    float width = 0.0f;
    float height = 0.0f;
    if (!mEnabled || !screenSize(width, height))
        return ZUtils::kFailure;
    if (mNearMode)
        mLookX.add(pixels / width);
    else
        mLookDelta.x += pixels / width;
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::lookY(float pixels)
{
    float width = 0.0f;
    float height = 0.0f;
    if (!mEnabled || !screenSize(width, height))
        return ZUtils::kFailure;
    mLookDelta.y += -pixels / height;
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerImpl::zoom(float steps)
{
    if (!mEnabled)
        return ZUtils::kFailure;
    // The cap also protects zoomStep: with its decay, |s| there peaks at 0.75 for a positive time
    // step, well short of the 2 at which its ratio would divide by zero.
    mZoomVelocity = std::clamp(mZoomVelocity + steps, -8.0f, 8.0f);
    return ZUtils::kSuccess;
}

Vec3f InteractiveControllerImpl::cameraWorldPosition()
{
    return worldPositionOf(mPosition);
}

Vec3f InteractiveControllerImpl::worldPositionOf(const Vec3f& position)
{
    ZMath::Matrix4f local = ZMath::Matrix4f::identity;
    local.setRotation(ZMath::Quat4f(mDirection, mUp));
    local.setPosition(position);
    ZMath::Matrix4f world;
    world.product(local, parentWorldMatrix(mAttachment.transform.get()));
    return world.position();
}

float InteractiveControllerImpl::heightOverTheBody(Clickable* body, const Vec3f& position)
{
    Vec3f centre(0.0f, 0.0f, 0.0f);
    const Vec3f world = worldPositionOf(position);
    // An infinite height is below no clearance, so intoTheGround lets the turn pass when the body
    // has no centre to measure from.
    if (ZUtils::failed(body->getRegionWorldCenter(centre)))
        return INFINITY;
    return (world - centre).length() - body->getRegionSurfaceRadius(world);
}

bool InteractiveControllerImpl::intoTheGround(const Vec3f& position)
{
    ZUtils::Ptr<Clickable> body;
    // A target that stands on no other body has no separate ground to keep clear of.
    if (ZUtils::failed(mTarget->getSpaceBody(body.put())) || !body || body.get() == mTarget.get())
        return false;
    const float clearance = kGroundClearance * mTarget->getNearBumperSurfaceRadius(cameraWorldPosition());
    const float height = heightOverTheBody(body.get(), position);
    // The second test keeps a camera that is already too low from getting stuck: with a clearance
    // of 10 and a height of 4, a turn to 6 passes and one to 3 is refused.
    return height < clearance && height < heightOverTheBody(body.get(), mPosition);
}

void InteractiveControllerImpl::update(float timeStep)
{
    if (!mEnabled || timeStep == 0.0f)
        return;
    ZMath::Quat4f orientation;
    // The transform holds the pose between updates, so changes made to it elsewhere are taken up,
    // and edits to these members that skip apply are lost here.
    mAttachment.transform->getPosition(mPosition);
    mAttachment.transform->getOrientation(orientation);
    ZMath::Matrix4f pose = ZMath::Matrix4f::identity;
    pose.setRotation(orientation);
    mDirection = pose.direction();
    mUp = pose.up();

    const bool wasReorienting = mReorienting;
    mReorienting = false;
    const bool nearNow = mPosition.length() < mTarget->getReorientDistance();
    Vec3f desired;
    const bool hasDesired = desiredUp(mPosition, mDirection, nearNow, desired);
    if (hasDesired && angleBetween(mUp, desired) > kTolerance)
        mReorienting = true;

    if (mReorienting) {
        // The angle is measured once, at the start, then runs down at one radian per second: 0.5
        // rad takes about half a second.
        if (!wasReorienting)
            mReorientAngleLeft = angleBetween(mUp, desired);
        mReorientAngleLeft -= timeStep * 1.0f;
        if (mReorientAngleLeft > 0.0f) {
            const Vec3f axis = normalized(ZMath::cross(normalized(mUp), normalized(desired)));
            // Up is set back from the desired vector by the angle left, not advanced from its old
            // value, so it still arrives if the desired vector moves meanwhile.
            mUp = rotated(desired, axis, -mReorientAngleLeft);
        } else {
            mUp = desired;
        }
    } else {
        // The mode changes only after the roll has ended, so looks and drags keep the old rules
        // until then. Momentum gathered under those rules is dropped.
        if (wasReorienting && nearNow != mNearMode)
            stopMotion();
        mNearMode = nearNow;
    }

    mDragX.update(timeStep, 0.0f);
    mDragY.update(timeStep, 0.0f);
    mLookX.update(timeStep, 0.0f);
    zoomStep(timeStep);
    lookStep();
    // Cleared even when lookStep found it below the tolerance, so tiny looks do not add up over
    // updates.
    mLookDelta = ZMath::Vec2<float>(0.0f, 0.0f);
    dragStep();
    apply();
}

void InteractiveControllerImpl::zoomStep(float timeStep)
{
    // A step of 0.05 keeps 0.6 of the velocity; from 0.125 up nothing is left.
    const float k = std::min(timeStep * 8.0f, 1.0f);
    mZoomVelocity *= 1.0f - k;
    if (fabsf(mZoomVelocity) <= kTolerance)
        return;
    const float r = mTarget->getRegionSurfaceRadius(cameraWorldPosition());
    const float s = -mZoomVelocity * 3.0f * timeStep;
    // The floor keeps the height positive, so that zooming out still works from on or below the
    // surface.
    const float height = std::max(mPosition.length() - r, kTolerance);
    // Scales the height over the surface, not the distance to the centre, and equal steps in and
    // out cancel: s = 0.4 takes 100 to 150, s = -0.4 takes 150 back to 100.
    mPosition = normalized(mPosition) * ((s + 2.0f) / (2.0f - s) * height + r);
}

void InteractiveControllerImpl::lookStep()
{
    if (fabsf(mLookDelta.x) < kTolerance && fabsf(mLookDelta.y) < kTolerance && fabsf(mLookX.value()) < kTolerance)
        return;
    const Vec3f turnAxis = mNearMode ? normalized(-mPosition) : -mUp;
    const float turn = mNearMode ? 2.0f * mLookX.value() : 3.0f * mLookDelta.x;
    mDirection = rotated(mDirection, turnAxis, turn);
    mUp = rotated(mUp, turnAxis, turn);

    // Near, and over a pole where north fails, the tilt is about the camera's own right; otherwise
    // about the east-west axis at its position, whatever way it looks.
    const Vec3f tiltAxis = mNearMode || overAPole(mPosition) ? normalized(ZMath::cross(mDirection, mUp))
                                                             : normalized(ZMath::cross(-mPosition, northAt(mPosition)));
    const float tilt = 3.0f * mLookDelta.y;
    const Vec3f newUp = rotated(mUp, tiltAxis, tilt);
    // Near the surface, up more than a right angle from the local vertical would mean the camera
    // has gone over on its back.
    if (!mNearMode || angleBetween(newUp, mPosition) <= kHalfPi) {
        mUp = newUp;
        mDirection = rotated(mDirection, tiltAxis, tilt);
        return;
    }
    // Tilted past the vertical: stop at straight down or up with the horizon level.
    mUp = normalized(ZMath::cross(normalized(ZMath::cross(mPosition, newUp)), mPosition));
    // The new up is horizontal, so taking its part away leaves the vertical part of the old view,
    // whose sign picks up or down.
    mDirection = normalized(mDirection - mUp * ZMath::dot(mDirection, mUp));
}

void InteractiveControllerImpl::dragStep()
{
    float width = 0.0f;
    float height = 0.0f;
    if ((fabsf(mDragX.value()) < kTolerance && fabsf(mDragY.value()) < kTolerance) || !screenSize(width, height))
        return;
    const float d = mPosition.length();
    const float r = mTarget->getRegionSurfaceRadius(cameraWorldPosition());
    float angleX = 0.0f;
    float angleY = 0.0f;
    // Beyond eight radii the height no longer matters: a smoothed value of 19.2 on a screen 1920
    // wide turns 0.01 rad.
    if (d > 8.0f * r) {
        angleX = mDragX.value() / width;
        angleY = mDragY.value() / height;
    } else {
        // The angle at the centre that 1/128 of the screen width covers at this height.
        ZMath::Box2f frustum;
        mAttachment.camera->getFrustumScreen(frustum);
        const float n = mAttachment.camera->getFrontClip();
        const float u = frustum.width() / width * (width / 128.0f) * 0.5f;
        const float hh = std::max(d - r, 0.2f);
        // Scales the two edge rays of that strip to the length hh. q1 and q2 are their ends seen
        // from the target's centre, and the cross product over their lengths is the sine of the
        // angle between them.
        const float scale = hh / sqrtf(u * u + n * n);
        const float q1x = -u * scale;
        const float q1y = n * scale - d;
        const float q2x = u * scale;
        const float q2y = q1y;
        const float lengths = sqrtf(q1x * q1x + q1y * q1y) * sqrtf(q2x * q2x + q2y * q2y);
        // Rounding can carry the quotient just past one, where asinf gives NaN.
        const float alpha = asinf(std::clamp((q1x * q2y - q1y * q2x) / lengths, -1.0f, 1.0f));
        angleX = mDragX.value() / (width / 128.0f) * alpha * 0.65f;
        angleY = mDragY.value() / (width / 128.0f) * alpha * 0.65f;
    }
    if (mNearMode) {
        const float m = std::min(angleBetween(mDirection, -mPosition), kHalfPi);
        // Runs from 1 looking straight down to 10 at the horizon or above, with 5.5 at 45 degrees.
        const float boost = 1.0f + (10.0f - 1.0f) * m / kHalfPi;
        angleX *= boost;
        angleY *= boost;
    }

    const bool yLimit = mTarget->isYLimitEnabled();
    // Rotates the pose unless the y limit forbids the new position, or it would take the
    // camera down into the ground of the body the target stands on.
    auto turn = [&](const Vec3f& axis, float angle) {
        // A turn is made whole or not at all. The two axes are tried separately, so a blocked one
        // still lets the camera slide along the other.
        const Vec3f position = rotated(mPosition, axis, angle);
        if (yLimit && position.y < kTolerance)
            return;
        if (intoTheGround(position))
            return;
        mPosition = position;
        mDirection = rotated(mDirection, axis, angle);
        mUp = rotated(mUp, axis, angle);
    };

    Vec3f firstAxis = kVertical;
    if (mNearMode) {
        // The first axis is the heading along the ground, which moves the camera sideways; looking
        // straight up or down there is no heading, and up stands in.
        const float along = angleBetween(mDirection, mPosition);
        if (along < kTolerance || along > kPi - kTolerance)
            firstAxis = mUp;
        else
            firstAxis = normalized(ZMath::cross(normalized(ZMath::cross(mPosition, mDirection)), mPosition));
    }
    turn(firstAxis, angleX);

    Vec3f secondAxis;
    if (mNearMode) {
        secondAxis = normalized(ZMath::cross(mPosition, firstAxis));
    } else {
        const float c = ZMath::dot(normalized(mPosition), kVertical);
        // Within about 18 degrees of a pole only turns toward it are stopped. The smoothed value
        // is zeroed as well, so that momentum does not keep pushing.
        if ((c > 0.95f && angleY > 0.0f) || (c < -0.95f && angleY < 0.0f))
            angleY = 0.0f;
        if (angleY == 0.0f)
            mDragY.zeroValue();
        // Over a pole the screen's own horizontal axis turns the camera up or down.
        secondAxis = normalized(ZMath::cross(mPosition, overAPole(mPosition) ? mUp : kVertical));
    }
    turn(secondAxis, angleY);
}

void InteractiveControllerImpl::clampStep()
{
    const Vec3f world = cameraWorldPosition();
    if (!mNearMode) {
        const float half = std::min(mAttachment.camera->getHAngle() * 0.5f, mAttachment.camera->getVAngle() * 0.5f);
        const float r = mTarget->getRegionSurfaceRadius(world);
        // The view may stray from the centre by the target's apparent radius plus half the smaller
        // view angle: r = 1 at distance 10 with a half angle of 0.4 allows about 0.5 rad.
        const float limit = atanf(r / mPosition.length()) + half;
        const float off = angleBetween(mDirection, -mPosition);
        if (off > limit)
            mDirection = rotated(normalized(mDirection), normalized(ZMath::cross(mDirection, -mPosition)), off - limit);
    }
    float d = mPosition.length();
    const float clearance = mTarget->getNearBumperSurfaceRadius(world) - lowAltitudeAllowance();
    if (mBumperEnabled)
        d = std::max(d, clearance);
    // Applied after the near bumper, so the far limit wins if the two conflict.
    d = std::min(d, mTarget->getFarBumperDistance());
    mPosition = normalized(mPosition) * d;
}

float InteractiveControllerImpl::lowAltitudeAllowance()
{
    // Around this point of the Earth (in the target's frame) the camera may come down
    // to 50 above the surface, the full clearance returning linearly farther out.
    static const Vec3f kEarthPoint(547704.3125f, 5169575.0f, 3683116.25f);
    constexpr float kInner = 14156.0f;
    constexpr float kOuter = 79590.0f;
    if (!mOnEarth || !mTargetPlanetShape)
        return 0.0f;
    ZUtils::Ptr<PlanetManager> planets(kPlanetManagerClass);
    if (!planets || !planets->getRoads())
        return 0.0f;
    const float lift = mTargetPlanetShape->getOffset() - 50.0f;
    const float e = (mPosition - kEarthPoint).length();
    if (e < kInner)
        return lift;
    // Meets both neighbours without a jump: the share is 1 at kInner, 0 at kOuter and one half at
    // 46873.
    if (e < kOuter)
        return (kOuter - e) / (kOuter - kInner) * lift;
    return 0.0f;
}

void InteractiveControllerImpl::apply()
{
    // Clamping comes first because it may turn the direction, and the up vector must be square to
    // the final one.
    clampStep();
    Vec3f desired;
    // During a reorientation update owns the up vector; setting it here would finish the roll in
    // one step.
    if (!mReorienting && desiredUp(mPosition, mDirection, mNearMode, desired))
        mUp = desired;
    mAttachment.transform->setPosition(mPosition);
    mAttachment.transform->setOrientation(ZMath::Quat4f(mDirection, mUp));
}

} // namespace HV
