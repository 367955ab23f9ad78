// The check that a fetched chunk clip decodes, called on cooperative tasks as the
// download lanes call it: decoded on the threaded scheduler's runners while the ticks
// go on, decoded by the waiting task itself when no tick hands the work out, and at
// once on the main task; a clip that does not decode fails in every way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClipCopy.h"
#include "planettest/ClipTestSupport.h"
#include "task/Scheduler.h"
#include "zmessage/TickBroadcaster.h"
#include "zsys23.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

constexpr const char* kClipName = "3_l05_x0012_y0007.kedg";

// One check on a cooperative task of its own.
struct Check {
    Ptr<ZStore::Clip> clip;
    ZUtils::Result result = HV::kTaskNotFinished;
};

int runCheck(void* argument)
{
    auto* check = static_cast<Check*>(argument);
    check->result = HV::checkClipDecodes(check->clip.get(), kClipName, "image/kedg", "test copy");
    return 0;
}

// A tile clip, or one cut to half its bytes.
Ptr<ZStore::Clip> tileClip(bool whole)
{
    Ptr<ZStore::Clip> clip = PlanetTest::encodeClip("image/kedg", 64, 64, -10, 900);
    if (clip && !whole)
        clip->truncate(uint32_t(clip->size() / 2));
    return clip;
}

class ClipCheck : public testing::Test {
protected:
    static void SetUpTestSuite() { ZTest::shutDownWorkQueueAtEnd(); }

    // Runs the checks on tasks of their own at once, ticking the threaded scheduler
    // (as the engine does) or not, until all have ended.
    bool runOnTasks(std::vector<Check>& checks, bool ticked)
    {
        for (Check& check : checks)
            if (ZIF_CreateTaskCoop(&runCheck, &check, nullptr, "clip check") < 0)
                return false;
        Ptr<ZMessage::TickListener> ticks;
        ticks.query(Ptr<HV::Scheduler>(HV::kThreadedSchedulerClass).get());
        return ticks && ZTest::pollUntil(
                            [&] {
                                if (ticked)
                                    ticks->tick(nullptr, 0, 0.0f);
                                for (const Check& check : checks)
                                    if (check.result == HV::kTaskNotFinished)
                                        return false;
                                return true;
                            },
                            60.0);
    }
};

TEST_F(ClipCheck, ClipsAreCheckedOnTasksWithAndWithoutTicks)
{
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked: the runners decode" : "no ticks: the tasks decode themselves");
        std::vector<Check> checks;
        for (int i = 0; i < 12; ++i)
            checks.push_back({tileClip(i % 4 != 3)});
        ASSERT_TRUE(runOnTasks(checks, ticked));
        for (size_t i = 0; i < checks.size(); ++i) {
            SCOPED_TRACE(i);
            if (i % 4 != 3)
                EXPECT_EQ(checks[i].result, ZUtils::kSuccess);
            else
                EXPECT_TRUE(ZUtils::failed(checks[i].result)) << "a cut clip does not decode";
        }
    }
}

TEST_F(ClipCheck, OnTheMainTaskTheClipIsCheckedAtOnce)
{
    // Only this task logs: the recorder keeps what it says.
    ZTest::LogRecorder log;
    for (bool whole : {true, false}) {
        Ptr<ZStore::Clip> clip = tileClip(whole);
        const ZUtils::Result result = HV::checkClipDecodes(clip.get(), kClipName, "image/kedg", "test copy");
        EXPECT_EQ(ZUtils::succeeded(result), whole);
    }
    EXPECT_EQ(log.count("does not decode"), 1u);
}

} // namespace
