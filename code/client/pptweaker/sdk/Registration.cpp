// The tweaker and its descriptions, installed while the library is loaded.
#include "PPTweakerDescs.h"
#include "PPTweakerImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// Passed to all three registrations below, so they are filed under the same library name.
constexpr const char* kLibrary = "pptweaker";

template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// These three constants are not read here: their constructors do the work during static
// initialisation, so they must stay at namespace scope. The tweaker uses the aggregatable factory,
// the two descriptions the singleton one.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PPTweakerImpl>> sTweaker(
    kPPTweakerClass, "HV::CPPTweaker", "Post-processing parameter tweaker", kLibrary);
const Singleton<PPTweakerDescImpl> sTweakerDesc(PPTweakerDescImpl::kCLSID, "HV::PPTweakerDescImpl", "PPTweakerDesc",
                                                kLibrary);
const Singleton<CPPTweakerDescImpl> sTweakerClassDesc(CPPTweakerDescImpl::kCLSID, "HV::CPPTweakerDescImpl",
                                                      "CPPTweakerDesc", kLibrary);

} // namespace

} // namespace HV
