// The camera controllers and the transform they move (their interfaces,
// HV::CameraPatroller and HV::ControllableTransform, are the navigator's): the
// controllable transform calls the controller plugged into it on every update; the
// interactive controller turns the user's drags, looks and wheel into camera motion
// around a clickable:
//
//     ZUtils::Ptr<HV::ControllableTransform> rig(HV::CControllableTransform::kCLSID);
//     ZUtils::Ptr<HV::InteractiveController> flight(HV::CInteractiveController::kCLSID);
//     flight->setTarget(clickable);
//     rig->setController(flight, camera);   // attaches it to the camera and the rig
//     flight->setEnabled(true);
//     flight->beginDrag(); flight->dragX(12.0f); ... flight->endDrag();
//     // each scene update of the rig calls flight->update(timeStep)
#pragma once

#include "navigator/Clickables.h"
#include "zutils/Unknown.h"

namespace HV {

// Orbits the target like a globe from afar (north up, the target kept in view) and
// flies over its surface within its reorient distance (horizon level), between the
// near bumper and the far bumper distance, with momentum. Every user operation answers
// kFailure while the controller is disabled.
class InteractiveController : public CameraPatroller {
public:
    Z_INTERFACE(InteractiveController, CameraPatroller, "{BCC94C3E-78B7-11DB-8C00-000CF1FF8D88}");

    // Enabling needs attach and a target; either way it stops all motion.
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual ZUtils::Result setTarget(Clickable* target) = 0;
    virtual ZUtils::Result getTarget(Clickable** out) = 0;
    // On the positive z axis at half the far bumper distance, looking at the centre.
    virtual ZUtils::Result resetView() = 0;
    // From afar, looks at the centre.
    virtual ZUtils::Result faceTarget() = 0;
    virtual ZUtils::Result beginDrag() = 0;
    virtual ZUtils::Result endDrag() = 0;
    virtual ZUtils::Result beginLook() = 0;
    virtual ZUtils::Result endLook() = 0;
    virtual ZUtils::Result recentre() = 0;
    // Pointer movement in pixels.
    virtual ZUtils::Result dragX(float pixels) = 0;
    virtual ZUtils::Result dragY(float pixels) = 0;
    virtual ZUtils::Result lookX(float pixels) = 0;
    virtual ZUtils::Result lookY(float pixels) = 0;
    // Wheel notches; positive approaches. The pending zoom is held to ±8.
    virtual ZUtils::Result zoom(float steps) = 0;
    virtual bool isBumperEnabled() = 0;
    // The near bumper's clearance applies only while enabled; the far bumper always.
    virtual ZUtils::Result setBumperEnabled(bool enabled) = 0;
};

struct CControllableTransform {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{08D4BB5D-4A94-11DD-98B3-00FFF469CF58}");
};

struct CInteractiveController {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CCBFCAD2-78B7-11DB-8C00-000CF1FF8D88}");
};

} // namespace HV
