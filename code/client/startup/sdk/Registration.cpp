// The start-up object, installed while the library is loaded.
#include "BrowserStartupImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<BrowserStartupImpl>> sStartup(
    kBrowserStartupClass, "HV::CBrowserStartup", "Halvoran browser startup", "startup");

} // namespace

} // namespace HV
