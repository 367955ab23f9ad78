// The attract library's classes, installed while the library is loaded.
#include "AttractDataImpl.h"
#include "AttractShotDescs.h"
#include "AttractShotImpl.h"
#include "AttractShotSelectorImpl.h"
#include "attract/AttractClasses.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "attract";

// For the shot, whose constructor takes an outer object; the four singletons below are made
// without one.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// Constructing these namespace-scope constants does the registering, in the order written here.
// The data has to be a singleton: the selector's constructor asks for it by this class id and must
// get the same list that content adds its shots to.
const Singleton<AttractDataImpl> sData(kAttractDataClass, "HV::CAttractData", "AttractData", kLibrary);
const Aggregatable<AttractShotImpl> sShot(CAttractShot::kCLSID, "HV::CAttractShot", "AttractShot", kLibrary);
// One shared instance, because the last index, the showcase countdown and the exclusions must
// carry over from one selection to the next.
const Singleton<AttractShotSelectorImpl> sSelector(kAttractShotSelectorClass, "HV::CAttractShotSelector",
                                                   "AttractShotSelector", kLibrary);
const Singleton<AttractShotDescImpl> sShotDesc(AttractShotDescImpl::kCLSID, "HV::AttractShotDescImpl",
                                               "AttractShotDesc", kLibrary);
const Singleton<CAttractShotDescImpl> sShotClassDesc(CAttractShotDescImpl::kCLSID, "HV::CAttractShotDescImpl",
                                                     "CAttractShotDesc", kLibrary);
// The tool descriptions' values log in "zstudio".
const uint32_t sToolsCategory = ZUtils::LogCategory("zstudio").id();

} // namespace

} // namespace HV
