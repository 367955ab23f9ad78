// The navigator's overlays, the screen fader and the mouse cursor, are singletons that
// listen to the engine's ticks: they leave the ticks when their factories release them
// at the very end of the program, after the static objects of the libraries loaded
// later (the tick registration of the message service among them) have gone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "misc/ScreenOverlays.h"
#include "zmessage/TickBroadcaster.h"

namespace {

// Runs in a process of its own (the death test's), so that the message service is
// loaded before the overlays, and its tick registrations first made by them, from a
// fresh start; an access to freed memory at exit fails the run under the address
// sanitizer.
void makeOverlaysThenExit()
{
    {
        ZMessage::CTickBroadcaster ticks;
        ZUtils::Ptr<HV::Fader> fader(HV::kFaderClass);
        ZUtils::Ptr<HV::MouseCursor> cursor(HV::kMouseCursorClass);
        if (!fader || !cursor || !ticks)
            _exit(2);
        ticks->tick(0.1f);
    }
    exit(0);
}

TEST(OverlaysAtExit, FaderAndCursorLeaveTheTicksCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(makeOverlaysThenExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
