// The timeline executive on the engine's ticks, driven by a test clock: elements are
// started, ticked and stopped at the ticks their times give, in schedule order; it
// stops by itself once everything has run, and can be paused, resumed and restarted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanTestSupport.h"
#include "zmessage/TickBroadcaster.h"
#include "zsshowplandesign/TimelineExecutive.h"
#include "ztest/TestSupport.h"

namespace PlanTest {
namespace {

using Events = std::vector<std::string>;

class TimelineExecutiveTest : public ::testing::Test {
protected:
    void SetUp() override { events().clear(); }
    void TearDown() override { events().clear(); }

    // Adds elements to the plan and hands it to the executive.
    void plan(const std::vector<ZShowPlan::TimeElement*>& elements)
    {
        for (auto* element : elements)
            ASSERT_EQ(thePlan->addChild(element), ZUtils::kSuccess);
        ASSERT_EQ(executive->setPlan(thePlan.get()), ZUtils::kSuccess);
    }
    // One tick of the test clock; what the executors were told during it.
    Events tick(float secondsPassed)
    {
        events().clear();
        ticks->tick(secondsPassed);
        return events();
    }
    Events startNow()
    {
        events().clear();
        executive->start();
        return events();
    }
    int64_t now()
    {
        Time time;
        executive->getCurrentTime(&time);
        return time.value();
    }

    ZMessage::CTickBroadcaster ticks;
    ZShowPlan::CTimelinePlan thePlan;
    ZShowPlan::CTimelineExecutive executive;
};

TEST_F(TimelineExecutiveTest, RunsThreeConnectedElementsTickByTick)
{
    auto a = makeElement("A", Time(0), seconds(1));
    auto b = makeElement("B", Time(0), seconds(1));
    auto c = makeElement("C", Time(0), seconds(0.5));
    // B starts half a second after A ends, C as B ends.
    connect(a.get(), ZShowPlan::kEndPoint, b.get(), ZShowPlan::kStartPoint, seconds(0.5));
    connect(b.get(), ZShowPlan::kEndPoint, c.get(), ZShowPlan::kStartPoint, Time(0));
    EXPECT_EQ(startOf(b.get()), 1500000);
    EXPECT_EQ(endOf(b.get()), 2500000);
    EXPECT_EQ(startOf(c.get()), 2500000);
    EXPECT_EQ(endOf(c.get()), 3000000);
    plan({a.get(), b.get(), c.get()});

    EXPECT_EQ(startNow(), (Events{"A start", "A tick 0"})); // before any tick
    EXPECT_TRUE(executive->isRunning());
    EXPECT_EQ(tick(0.5f), (Events{"A tick 0.5"}));
    EXPECT_EQ(tick(0.5f), (Events{"A tick 1"})); // exactly on its end: still running
    EXPECT_EQ(tick(0.5f), (Events{"B start", "A tick 1.5", "A stop", "B tick 1.5"}));
    EXPECT_EQ(tick(0.5f), (Events{"B tick 2"}));
    EXPECT_EQ(tick(0.5f), (Events{"C start", "B tick 2.5", "C tick 2.5"}));
    EXPECT_EQ(tick(0.5f), (Events{"B tick 3", "B stop", "C tick 3"}));
    EXPECT_EQ(tick(0.5f), (Events{"C tick 3.5", "C stop"}));
    EXPECT_TRUE(executive->isRunning());
    EXPECT_EQ(tick(0.5f), Events{});
    EXPECT_FALSE(executive->isRunning()); // nothing left: stopped by itself
    EXPECT_EQ(tick(0.5f), Events{});
    EXPECT_EQ(now(), 4000000);
}

// Elements added to a plan in order, and what each tick of a second after its start
// tells their executors.
struct ScheduleCase {
    struct Element {
        const char* name;
        Time start;
        Time duration;
    };
    const char* name;
    std::vector<Element> elements;
    std::vector<Events> ticks;
};

const ScheduleCase kScheduleCases[] = {
    {"ByStartTimeWhateverTheOrderOfChildren",
     {{"late", seconds(2), seconds(1)}, {"early", seconds(1), seconds(1)}, {"first", Time(0), seconds(0.25)}},
     {{"early start", "first tick 1", "first stop", "early tick 1"}, {"late start", "early tick 2", "late tick 2"}}},
    // Each new entry meets an equal start at the first probe and goes before it.
    {"EqualStartsInOneAdvanceInInsertionOrder",
     {{"A", seconds(1), seconds(1)}, {"B", seconds(1), seconds(1)}, {"C", seconds(1), seconds(1)}},
     {{"C start", "B start", "A start", "C tick 1", "B tick 1", "A tick 1"}}},
};

class TimelineSchedule : public TimelineExecutiveTest, public testing::WithParamInterface<ScheduleCase> {};

TEST_P(TimelineSchedule, StartsAndTicksItsElementsInScheduleOrder)
{
    std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>> elements;
    std::vector<ZShowPlan::TimeElement*> planned;
    for (const ScheduleCase::Element& element : GetParam().elements) {
        elements.push_back(makeElement(element.name, element.start, element.duration));
        planned.push_back(elements.back().get());
    }
    ASSERT_NO_FATAL_FAILURE(plan(planned));
    startNow();
    for (const Events& expected : GetParam().ticks)
        EXPECT_EQ(tick(1.0f), expected);
}

INSTANTIATE_TEST_SUITE_P(Schedules, TimelineSchedule, testing::ValuesIn(kScheduleCases),
                         [](const testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

TEST_F(TimelineExecutiveTest, ExecutorsCanFinishEarlyOrBeMeasuredFromNow)
{
    auto finishing = makeElement("F", Time(0), seconds(2));
    auto remeasured = makeElement("M", Time(0), seconds(2));
    auto always = makeElement("L", Time(0), seconds(1));
    recordingOf(finishing.get())->answer = [](Time t) {
        return t >= seconds(1.5) ? ZShowPlan::TimeElementExecutor::kFinished : ZUtils::kSuccess;
    };
    recordingOf(remeasured.get())->answer = [](Time t) {
        return t == seconds(1.5) ? ZShowPlan::TimeElementExecutor::kMeasureFromNow : ZUtils::kSuccess;
    };
    recordingOf(always.get())->answer = [](Time) { return ZShowPlan::TimeElementExecutor::kMeasureFromNow; };
    plan({finishing.get(), remeasured.get(), always.get()});
    startNow();
    tick(1.0f);
    Events at15 = tick(0.5f);
    EXPECT_NE(std::find(at15.begin(), at15.end(), "F stop"), at15.end());
    // Measured from 1.5 s, M's end of 2 s lies at 3.5 s of plan time.
    for (int i = 0; i < 4; ++i) {
        Events step = tick(0.5f);
        EXPECT_EQ(std::count(step.begin(), step.end(), "M stop"), 0) << "tick " << i;
    }
    Events at40 = tick(0.5f);
    EXPECT_NE(std::find(at40.begin(), at40.end(), "M stop"), at40.end());
    EXPECT_EQ(std::count(at40.begin(), at40.end(), "F tick 4"), 0);
    for (int i = 0; i < 10; ++i)
        tick(1.0f);
    EXPECT_EQ(events(), (Events{"L tick 14"})); // never stopped by its end
    executive->stop();
    EXPECT_FALSE(executive->isRunning());
}

TEST_F(TimelineExecutiveTest, PausesResumesStopsAndRestarts)
{
    auto a = makeElement("A", Time(0), seconds(3));
    plan({a.get()});
    startNow();
    tick(1.0f);
    EXPECT_EQ(executive->resume(), ZUtils::kFailure); // not paused
    events().clear();
    ASSERT_EQ(executive->pause(), ZUtils::kSuccess);
    EXPECT_EQ(events(), (Events{"A stop"}));
    EXPECT_FALSE(executive->isRunning());
    EXPECT_EQ(executive->pause(), ZUtils::kFailure);
    EXPECT_EQ(tick(5.0f), Events{}); // paused: the plan time stands still
    EXPECT_EQ(now(), 1000000);
    ASSERT_EQ(executive->resume(), ZUtils::kSuccess);
    EXPECT_EQ(tick(0.5f), (Events{"A resume 1.5", "A tick 1.5"}));

    events().clear();
    executive->stop();
    EXPECT_EQ(events(), (Events{"A stop"}));
    EXPECT_EQ(tick(1.0f), Events{});
    // A restart runs the plan from 0 again.
    EXPECT_EQ(startNow(), (Events{"A start", "A tick 0"}));
    // Restarting while paused stops first: the element starts afresh, once.
    executive->pause();
    EXPECT_EQ(startNow(), (Events{"A start", "A tick 0"}));
    EXPECT_EQ(tick(0.5f), (Events{"A tick 0.5"}));
}

TEST_F(TimelineExecutiveTest, ExecutorsMayStopOrReplanTheExecutiveFromTheirTick)
{
    auto a = makeElement("A", Time(0), seconds(5));
    auto b = makeElement("B", Time(0), seconds(5));
    auto* executiveOf = executive.get();
    recordingOf(a.get())->answer = [executiveOf](Time t) {
        if (t == seconds(1))
            executiveOf->stop();
        return ZUtils::kSuccess;
    };
    plan({a.get(), b.get()});
    startNow();
    // B was inserted before A (equal starts), so B ticks first, then A stops all.
    EXPECT_EQ(tick(1.0f), (Events{"B tick 1", "A tick 1", "B stop", "A stop"}));
    EXPECT_FALSE(executive->isRunning());

    ZShowPlan::CTimelinePlan empty;
    recordingOf(a.get())->answer = [executiveOf, &empty](Time t) {
        if (t == seconds(1))
            executiveOf->setPlan(empty.get());
        return ZUtils::kSuccess;
    };
    startNow();
    EXPECT_EQ(tick(1.0f), (Events{"B tick 1", "A tick 1", "B stop", "A stop"}));
    EXPECT_FALSE(executive->isRunning());
    EXPECT_EQ(startNow(), Events{});
}

TEST_F(TimelineExecutiveTest, AnEmptyPlanStopsAtOnceAndAPlanCanBeReplaced)
{
    plan({});
    startNow();
    EXPECT_FALSE(executive->isRunning());
    EXPECT_EQ(now(), 0);

    auto a = makeElement("A", Time(0), seconds(1));
    ZShowPlan::CTimelinePlan other;
    other->addChild(a.get());
    executive->setPlan(other.get());
    ZUtils::Ptr<ZUtils::Unknown> held;
    executive->getPlan(held.put());
    EXPECT_EQ(held.get(), static_cast<ZUtils::Unknown*>(other.get()));
    EXPECT_EQ(startNow(), (Events{"A start", "A tick 0"}));
    // Replacing the plan while running stops what runs.
    events().clear();
    executive->setPlan(thePlan.get());
    EXPECT_EQ(events(), (Events{"A stop"}));
    EXPECT_FALSE(executive->isRunning());
}

} // namespace
} // namespace PlanTest
