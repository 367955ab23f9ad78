// The transition controller ("HV::CTransitionController"): carries the camera from
// where it is to a viewpoint beside the target (level with the target's centre, on the
// side it came from, at half the far bumper distance), easing out so that it arrives
// gently, optionally lifted along the target's up on an arc; or, when not moving, only
// turns the view. The view turns toward the centre within the first second (or the
// whole transition when shorter) and then stays on it. It works in world coordinates
// and writes the pose into the transform's own frame.
//
// A place on a body (a target with a space body of its own, such as a city on the
// Earth) is seen from above instead: the viewpoint lies over it along its vertical
// (away from the body's centre), at half the far bumper distance, the arc lifts along
// that vertical, and the view arrives looking down with the body's north up on the
// screen, the horizon level (at a pole, where north is no direction, the camera keeps
// the heading it came with).
#pragma once

#include "CameraAttachment.h"
#include "navigator/Clickables.h"
#include "zmath/Vector.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

class TransitionControllerImpl final : public ZUtils::Implement<TransitionController> {
public:
    ZUtils::Result attach(ZUtils::Unknown* camera, ZScene::Transform* transform) override
    {
        return mAttachment.attach(camera, transform);
    }
    // A running transition stays marked running.
    ZUtils::Result detach() override;
    void update(float timeStep) override;
    ZUtils::Result setTarget(Clickable* target) override;
    ZUtils::Result getTarget(Clickable** out) override { return ZUtils::handOut(mTarget, out); }
    ZUtils::Result setMoving(bool moving) override { return ZUtils::setMember(mMoving, moving); }
    ZUtils::Result setArcHeight(float height) override { return ZUtils::setMember(mArcHeight, height); }
    float getArcHeight() override { return mArcHeight; }
    ZUtils::Result setSpeed(float speed) override { return ZUtils::setMember(mSpeed, speed); }
    float getSpeed() override { return mSpeed; }
    ZUtils::Result setTimeScale(float scale) override { return ZUtils::setMember(mTimeScale, scale); }
    float getTimeScale() override { return mTimeScale; }
    ZUtils::Result start() override;
    ZUtils::Result checkRunning() override;
    bool isRunning() override { return mRunning; }

private:
    using Vec3f = ZMath::Vec3<float>;

    // The camera's world position, direction and up, read from the transform.
    struct CameraPose {
        Vec3f position, direction, up;
    };
    CameraPose cameraPose();
    Vec3f centre();
    Vec3f targetUp();
    // For a place on a body: its vertical, away from the body's centre; false for
    // another target.
    bool placeVertical(Vec3f& out);
    // The direction the arc lifts along: the place's vertical, else the target's up.
    Vec3f liftUp();
    // The up the view arrives with, square to `direction`: for a place on a body its
    // north (the body's up) along the ground, else the target's up; `current` where
    // those run along the direction.
    Vec3f arrivalUp(const Vec3f& direction, const Vec3f& current);
    // Level with the centre, on the camera's side, at half the far bumper distance.
    Vec3f destination(const Vec3f& cameraPosition);
    // Writes the world pose into the transform's frame.
    void place(const Vec3f& position, const Vec3f& direction, const Vec3f& up);

    CameraAttachment<ZUtils::Unknown> mAttachment;
    bool mRunning = false;
    bool mMoving = false;
    float mArcHeight = 0.0f;
    float mSpeed = 5.0f;
    float mTimeScale = 1.0f;
    ZUtils::Ptr<Clickable> mTarget;
    float mElapsed = 0.0f;
    float mDuration = 0.0f;
    float mArcApplied = 0.0f;
    float mDistance = 0.0f;
    float mAngle = 0.0f;
    float mUpAngle = 0.0f;
};

} // namespace HV
