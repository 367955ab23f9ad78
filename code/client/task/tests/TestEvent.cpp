#include "TestEvent.h"

#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<TaskTest::TestEvent>> sEvent(
    ZShellExt::kEventClass, "ZShellExt::CEvent", "An event of the tests");

} // namespace
