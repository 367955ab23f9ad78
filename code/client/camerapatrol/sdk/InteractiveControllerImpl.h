// The interactive controller ("HV::CInteractiveController"): the camera pose (position,
// direction, up) kept in the transform's parent frame, centred on the target, and moved
// each update by the smoothed drags and looks, the decaying zoom, the reorientation of
// the up vector toward its rule (north up from afar, horizon level near the surface)
// and the two bumpers.
#pragma once

#include "CameraAttachment.h"
#include "Smoother.h"
#include "camerapatrol/CameraPatrol.h"
#include "planetshape/PlanetShape.h"
#include "zscenerenderables/Camera.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

class InteractiveControllerImpl final : public ZUtils::Implement<InteractiveController> {
public:
    ZUtils::Result attach(ZUtils::Unknown* camera, ZScene::Transform* transform) override
    {
        return mAttachment.attach(camera, transform);
    }
    ZUtils::Result detach() override;
    void update(float timeStep) override;
    ZUtils::Result setEnabled(bool enabled) override;
    ZUtils::Result setTarget(Clickable* target) override;
    ZUtils::Result getTarget(Clickable** out) override { return ZUtils::handOut(mTarget, out); }
    ZUtils::Result resetView() override;
    ZUtils::Result faceTarget() override;
    ZUtils::Result beginDrag() override;
    ZUtils::Result endDrag() override;
    ZUtils::Result beginLook() override;
    ZUtils::Result endLook() override;
    ZUtils::Result recentre() override;
    ZUtils::Result dragX(float pixels) override;
    ZUtils::Result dragY(float pixels) override;
    ZUtils::Result lookX(float pixels) override;
    ZUtils::Result lookY(float pixels) override;
    ZUtils::Result zoom(float steps) override;
    bool isBumperEnabled() override { return mBumperEnabled; }
    ZUtils::Result setBumperEnabled(bool enabled) override { return ZUtils::setMember(mBumperEnabled, enabled); }

private:
    using Vec3f = ZMath::Vec3<float>;

    void stopMotion();
    // The camera's position in the world, for the target's shape queries, and that of
    // another position of the camera in the transform's parent frame.
    Vec3f cameraWorldPosition();
    Vec3f worldPositionOf(const Vec3f& position);
    // The height of a position of the camera over the ground of the body; and whether a
    // turn to the position takes the camera around a place on a body down toward its
    // ground (nearer than the clearance, and lower than it is now).
    float heightOverTheBody(Clickable* body, const Vec3f& position);
    bool intoTheGround(const Vec3f& position);
    void zoomStep(float timeStep);
    void lookStep();
    void dragStep();
    void clampStep();
    // How far the near bumper gives way near the fixed Earth point while roads are drawn.
    float lowAltitudeAllowance();
    // Clamps, sets the up vector by its rule unless reorienting, and writes the pose.
    void apply();

    CameraAttachment<ZScene::Camera> mAttachment;
    bool mEnabled = false;
    ZUtils::Ptr<Clickable> mTarget;
    // The target's near bumper when it is a planet shape, and whether its planet is the
    // one named "Earth".
    ZUtils::Ptr<PlanetShape> mTargetPlanetShape;
    bool mOnEarth = false;
    Vec3f mPosition{0.0f, 0.0f, 0.0f};
    Vec3f mDirection{0.0f, 0.0f, 0.0f};
    Vec3f mUp{0.0f, 0.0f, 0.0f};
    bool mBumperEnabled = true;
    bool mNearMode = false;
    bool mReorienting = false;
    float mReorientAngleLeft = 0.0f;
    float mZoomVelocity = 0.0f;
    Smoother mDragX{0.1f, 20.0f, 0.25f};
    Smoother mDragY{0.1f, 20.0f, 0.25f};
    ZMath::Vec2<float> mLookDelta{0.0f, 0.0f};
    Smoother mLookX{0.1f, 20.0f, 0.25f};
};

} // namespace HV
