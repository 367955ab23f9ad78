// The navigator library's classes, installed while the library is loaded.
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

} // namespace

} // namespace HV
