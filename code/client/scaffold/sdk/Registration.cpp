// The classes of the scene inversion scaffold, installed while the library is loaded.
#include "InvertibleNodes.h"
#include "InvertibleZoneImpl.h"
#include "SimpleSceneInverterImpl.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// A constant expression, so it has its value before the constructors of the registrations below
// run.
constexpr const char* kLibrary = "scaffold";

// Nothing refers to these objects by name: constructing them does the work, so one that is dropped
// takes its class id out of reach of the factories. The aggregatable factory lets an outer object
// take the new one in as part of itself.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<InvertibleRootImpl>> sRoot(CInvertibleRoot::kCLSID,
                                                                                             "HV::CInvertibleRoot",
                                                                                             "Invertible root node",
                                                                                             kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<InvertibleTransformImpl>> sTransform(
    CInvertibleTransform::kCLSID, "HV::CInvertibleTransform", "InvertibleTransform", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<InvertibleZoneImpl>> sZone(CInvertibleZone::kCLSID,
                                                                                             "HV::CInvertibleZone",
                                                                                             "InvertibleZone",
                                                                                             kLibrary);
// Unlike the node classes, the inverter comes from a singleton factory: callers that ask for it
// share one object, and with it the list of invertibles, the camera and the current choice.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<SimpleSceneInverterImpl>> sInverter(
    CSimpleSceneInverter::kCLSID, "HV::CSimpleSceneInverter", "Simple scene inverter", kLibrary);

} // namespace

} // namespace HV
