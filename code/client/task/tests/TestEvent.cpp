#include "TestEvent.h"

#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

// Stands in for the platform's event class under its library's name, so that the
// registry's entry binds to it.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<TaskTest::TestEvent>> sEvent(
    ZShellExt::kEventClass, "ZShellExt::CEvent", "An event of the tests", "zuievent");

} // namespace
