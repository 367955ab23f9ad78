// The camera controllers, installed while the library is loaded.
#include "AnimationControllerImpl.h"
#include "ControllableTransformImpl.h"
#include "InteractiveControllerImpl.h"
#include "TransitionControllerImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "camerapatrol";

// Nothing refers to these objects by name: constructing them does the registering, so they must
// stay although they look unused.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<AnimationControllerImpl>> sAnimation(
    CAnimationController::kCLSID, "HV::CAnimationController", "Animation_controller", kLibrary);
// The aggregatable factory suits a class built around an outer object, which
// ControllableTransformImpl takes in its constructor.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ControllableTransformImpl>> sTransform(
    CControllableTransform::kCLSID, "HV::CControllableTransform", "ControllableTransform", kLibrary);
// InteractiveControllerImpl has no constructor that takes an outer object, so it uses the factory
// for objects that stand alone.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<InteractiveControllerImpl>> sInteractive(
    CInteractiveController::kCLSID, "HV::CInteractiveController", "Interactive_controller", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<TransitionControllerImpl>> sTransition(
    CTransitionController::kCLSID, "HV::CTransitionController", "TransitionController", kLibrary);

} // namespace

} // namespace HV
