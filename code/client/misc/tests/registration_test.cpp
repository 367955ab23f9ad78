// The classes the library installs.
#include <gtest/gtest.h>

#include "misc/AppServices.h"
#include "misc/PPParameterSetter.h"
#include "misc/ScreenOverlays.h"
#include "misc/Shapes.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/TestSupport.h"

namespace {

// The process's fader listens to the engine's ticks from its making on, and hangs its
// layer into the first scene a tick finds. Made here, it is taken off the ticks again as
// the test ends, so that a later test's scene holds only the fader that test made.
struct FaderOffTheTicksAfter {
    ~FaderOffTheTicksAfter()
    {
        ZUtils::Ptr<ZMessage::TickListener> fader;
        fader.query(ZUtils::Ptr<ZUtils::Unknown>(HV::kFaderClass).get());
        ZMessage::CTickBroadcaster ticks;
        if (fader && ticks)
            ticks->removeListener(fader.get());
    }
};

TEST(Registrations, EveryServiceIsCreatableAndOnlyTheMonitorSetterAndShapesAreNewEachTime)
{
    const FaderOffTheTicksAfter restore;
    const ZUtils::UUID singletons[] = {
        HV::kDateClass,  HV::kDatabaseResolverClass, HV::kHVRegistryConfigClass, HV::kServerManagerClass,
        HV::kFaderClass, HV::kMouseCursorClass};
    for (const ZUtils::UUID& id : singletons) {
        SCOPED_TRACE(id.toString().utf8());
        ZUtils::Ptr<ZUtils::Unknown> first(id), second(id);
        ASSERT_TRUE(first);
        EXPECT_EQ(first.get(), second.get());
    }
    ZUtils::Ptr<HV::ProgressMonitor> first(HV::kProgressMonitorClass), second(HV::kProgressMonitorClass);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    ZUtils::Ptr<HV::PPParameterSetter> setter(HV::kPPParameterSetterClass), other(HV::kPPParameterSetterClass);
    ASSERT_TRUE(setter && other);
    EXPECT_NE(setter.get(), other.get());
    for (const ZUtils::UUID& id : {HV::kSphereClass, HV::kEllipsoidClass, HV::kDiscClass}) {
        SCOPED_TRACE(id.toString().utf8());
        ZUtils::Ptr<HV::Shape> shape(id), another(id);
        ASSERT_TRUE(shape && another);
        EXPECT_NE(shape.get(), another.get());
    }
    EXPECT_TRUE(ZUtils::Ptr<HV::Date>(HV::kDateClass));
    EXPECT_TRUE(ZUtils::Ptr<ZStore::DatabaseResolver>(HV::kDatabaseResolverClass));
    EXPECT_TRUE(ZUtils::Ptr<HV::ServerManager>(HV::kServerManagerClass));
}

} // namespace
