// The camera controllers, installed while the library is loaded.
#include "InteractiveControllerImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<InteractiveControllerImpl>> sInteractive(
    CInteractiveController::kCLSID, "HV::CInteractiveController", "Interactive_controller", "camerapatrol");

} // namespace

} // namespace HV
