// The class of the camera's controllable transform. Its interface, the controllers'
// (HV::CameraPatroller) and the interactive controller's are the navigator's, which
// plugs the controllers in: the controllable transform calls the controller plugged
// into it on every update; the interactive controller turns the user's drags, looks
// and wheel into camera motion around a clickable:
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
#include "zutils/UUID.h"

namespace HV {

struct CControllableTransform {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{08D4BB5D-4A94-11DD-98B3-00FFF469CF58}");
};

} // namespace HV
