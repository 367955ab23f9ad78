// The navigator library's classes, installed while the library is loaded.
#include "FrameProfiler.h"
#include "NavigatorImpl.h"
#include "NavigatorLog.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The log category is asked for before any class is installed.
const uint32_t sCategory = ZUtils::LogCategory(kNavigatorCategory).id();

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<NavigatorImpl>> sNavigator(CNavigator::kCLSID,
                                                                                             "HV::CNavigator",
                                                                                             "Navigator", "navigator");
// One profiler serves every capture, so that the navigator's request finds the capture
// it started.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<FrameProfiler>> sProfiler(kProfilerClass,
                                                                                         "HV::CProfiler", "Profiler",
                                                                                         "navigator");

} // namespace

} // namespace HV
