// The scheduler core: ordering of the run list, statistics and the quit paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CoopScheduler.h"
#include "TaskTestSupport.h"
#include "TestEvent.h"
#include "ThreadedScheduler.h"
#include "TickScheduler.h"
#include "WorkItemScheduler.h"
#include "zmessage/MessageManager.h"
#include "zshell/Application.h"
#include "zshellext/EventSourceBase.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/Uncounted.h"

using namespace TaskTest;
using ZUtils::Ptr;

namespace {

// Works on a tick scheduler that is never ticked, so the run list changes only through what a test
// calls. That lets the tests look at the list between single operations such as reorder, step and
// complete.
class SchedulerCoreTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Letting go of the handles takes their tasks off the list, so the quit afterwards does
        // not find them there.
        handles.clear();
        scheduler->quit();
    }

    // Schedules a task that runs until cancelled, with the priority given.
    HV::TaskContextBase* add(float priority)
    {
        Ptr<HV::TaskHandle> handle;
        EXPECT_EQ(ZUtils::kSuccess, scheduler->schedule(endlessTask().get(), handle.put()));
        handle->setPriority(priority);
        handles.push_back(handle);
        // A new context goes to the front, and setting its priority does not move it, so the front
        // is still the one just added.
        return scheduler->runList().front();
    }
    // A snapshot of the run list from front to back. The pointers identify contexts, so tests can
    // compare positions before and after a reorder.
    std::vector<HV::TaskContextBase*> order()
    {
        std::vector<HV::TaskContextBase*> contexts;
        HV::ContextList& list = scheduler->runList();
        for (HV::TaskContextBase* context = list.front(); context; context = list.after(context))
            contexts.push_back(context);
        return contexts;
    }
    std::vector<float> priorities()
    {
        std::vector<float> values;
        for (HV::TaskContextBase* context : order())
            values.push_back(context->getPriority());
        return values;
    }

    Ptr<HV::TickSchedulerImpl> scheduler = ZUtils::make<HV::TickSchedulerImpl>();
    std::vector<Ptr<HV::TaskHandle>> handles;
};

TEST_F(SchedulerCoreTest, OnlyARunListOfMoreThan256IsCutToItsTop64)
{
    // The largest length that is left alone and the first that is cut.
    for (int count : {256, 257}) {
        SCOPED_TRACE(count);
        handles.clear();
        // Clearing the handles must have emptied the list, or tasks of the first round would add
        // to the length of the second.
        ASSERT_EQ(0u, scheduler->getTaskCount());
        // Lowest priority at the front.
        for (int i = 0; i < count; ++i)
            add(static_cast<float>(count - i));
        std::vector<float> before = priorities();
        // With 0 the list of 256 keeps its order, so whatever changes in the list of 257 comes
        // from the cut.
        scheduler->reorder(0);
        std::vector<float> after = priorities();
        if (count == 256) {
            EXPECT_EQ(before, after);
        } else {
            // For 257 tasks the first 64 places hold the priorities 257 down to 194, the highest
            // first.
            for (int i = 0; i < 64; ++i)
                EXPECT_EQ(static_cast<float>(count - i), after[i]) << i;
            // The rest keeps its order behind them.
            EXPECT_EQ(1.0f, after[64]);
            // Before the cut the list ran 1, 2, 3 and so on from the front, and the remaining
            // tasks still do.
            EXPECT_EQ(2.0f, after[65]);
        }
    }
}

TEST_F(SchedulerCoreTest, ReorderingSortsByPriorityKeepingEqualsInOrder)
{
    // Front to back: 0 1 1 2 ... (a list reversed by priority, with pairs of equals).
    for (int i = 9; i >= 0; --i) {
        // Adds two tasks for each priority from 9 down to 0. As each goes to the front, the list
        // of 20 ends up with the lowest priorities first, the reverse of the order wanted.
        add(static_cast<float>(i));
        add(static_cast<float>(i));
    }
    std::vector<HV::TaskContextBase*> before = order();
    int calls = 0;
    // One call does only part of the sorting, so it is repeated until the list reports itself
    // sorted. The limit of 100 keeps the test from hanging if that never happens.
    while (scheduler->unsorted() && calls < 100) {
        scheduler->reorder(3);
        ++calls;
    }
    std::vector<float> sorted = priorities();
    // Read from the back the priorities must rise, which means the highest is at the front.
    EXPECT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend()));
    std::vector<HV::TaskContextBase*> after = order();
    // Once sorted, places 0 and 1 hold one pair of equals, 2 and 3 the next, and so on. Whichever
    // of a pair is ahead now must have been ahead before.
    for (size_t i = 0; i + 1 < after.size(); i += 2) {
        auto first = std::find(before.begin(), before.end(), after[i]);
        auto second = std::find(before.begin(), before.end(), after[i + 1]);
        EXPECT_LT(first, second) << "equal priorities changed their order at " << i;
    }
    // Bounds the work: 20 tasks in reverse order must be sorted within 10 calls.
    EXPECT_LE(calls, 10);
}

TEST_F(SchedulerCoreTest, NewContextsGoToTheFrontAndMarkTheListUnsorted)
{
    // Starts from a list known to be sorted, so that the mark checked below can only come from the
    // tasks added.
    scheduler->reorder(3);
    EXPECT_FALSE(scheduler->unsorted());
    HV::TaskContextBase* first = add(0.0f);
    HV::TaskContextBase* second = add(0.0f);
    // Marked even though both priorities are 0 and the order is already right.
    EXPECT_TRUE(scheduler->unsorted());
    EXPECT_EQ(second, scheduler->runList().front());
    EXPECT_EQ(first, scheduler->runList().back());
}

TEST_F(SchedulerCoreTest, StatisticsCountSinceTheLastUpdate)
{
    for (int i = 0; i < 3; ++i) {
        Ptr<HV::TaskHandle> handle;
        scheduler->schedule((i == 2 ? stepsTask(1) : endlessTask()).get(), handle.put());
        // The handle goes away at the end of each round, and without this the task would leave the
        // list with it.
        handle->keepAlive();
    }
    // The latest scheduled ends on its first step; the others stay.
    scheduler->runList().front()->step();
    // A step that ends the task leaves its context on the list; this call takes it off and counts
    // it as completed.
    scheduler->complete(scheduler->runList().front());
    scheduler->updateStatistics(0, 0.0f);
    // Three were scheduled and one has ended, so two are left. "New" counts all three, including
    // the one already gone.
    EXPECT_STREQ("running 2, suspended 0, total 2, new 3, completed 1", scheduler->statistic()->getText());
    scheduler->updateStatistics(0, 0.0f);
    // Nothing happened since the last update, so the new and completed counts are 0, while running
    // and total describe the present and stay at 2.
    EXPECT_STREQ("running 2, suspended 0, total 2, new 0, completed 0", scheduler->statistic()->getText());
    // Never started: cancelling completes them at once.
    while (HV::TaskContextBase* context = scheduler->runList().front())
        context->cancel();
}

TEST_F(SchedulerCoreTest, OnlyTheQuitMessageStopsTheScheduler)
{
    ZMessage::CMessageManager messages;
    ASSERT_TRUE(messages);
    ZMessage::CMessage other;
    // Carries the interface of the quit message but another type: the interface alone must not
    // stop the scheduler.
    other->setType(2);
    other->setInterfaceId(ZMessage::kQuitMessageInterface);
    messages->send(nullptr, nullptr, other.get());
    EXPECT_FALSE(scheduler->quitting());

    messages->postQuit(nullptr);
    // A posted message waits in the queue until it is dispatched, so the scheduler hears of the
    // quit only here.
    messages->dispatchPosted();
    EXPECT_TRUE(scheduler->quitting());
}

// The quit event, through an event source like the shell application's.
class QuitEventSource : public ZUtils::Uncounted<ZShellExt::EventSourceBaseExt<ZShellExt::EventSource>> {
public:
    using EventSourceBaseExt::eventSource;
};

TEST_F(SchedulerCoreTest, TheQuitEventStopsTheScheduler)
{
    QuitEventSource source;
    // The same pointer serves to register and to remove, as the source knows its handlers by it.
    ZShellExt::EventHandler* handler = scheduler.get();
    ASSERT_EQ(ZUtils::kSuccess, source.addEventHandler(HV::kQuitEvent, handler));
    auto other = ZUtils::make<TestEvent>();
    other->setSymbol(HV::kQuitEvent + 1);
    // The scheduler is registered for the quit event alone, so the next symbol finds no handler.
    EXPECT_EQ(ZShellExt::kEventNotHandled, source.eventSource().dispatchEvent(&source, other.get()));
    EXPECT_FALSE(scheduler->quitting());

    // The scheduler acts on the event but answers "declined", so the result does not tell whether
    // it stopped; quitting does.
    EXPECT_EQ(ZShellExt::kEventDeclined, source.fireEvent(HV::kQuitEvent, ZMath::Vec2<float>(0.0f, 0.0f)));
    EXPECT_TRUE(scheduler->quitting());
    // The source ends with this test while the scheduler lives on into TearDown, so the tie
    // between them is cut while both exist.
    source.removeEventHandler(handler);
}

} // namespace

namespace {

// Each case has the scheduler classes' singletons made anew: the ones an earlier case
// of the run made stay quitting once told to quit.
class Schedulers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZTest::shutDownWorkQueueAtEnd();
        freshSingleton<HV::CoopSchedulerImpl>(HV::kCoopSchedulerClass);
        freshSingleton<HV::UpdateCoopSchedulerImpl>(HV::kUpdateCoopSchedulerClass);
        freshSingleton<HV::ThreadedSchedulerImpl>(HV::kThreadedSchedulerClass);
        freshSingleton<HV::TickSchedulerImpl>(HV::kTickSchedulerClass);
        freshSingleton<HV::WorkItemSchedulerImpl>(HV::kWorkItemSchedulerClass);
    }

    // Replaces the class's factory, and with it the instance it made, by a new one.
    template <class T>
    static void freshSingleton(const ZUtils::UUID& classId)
    {
        ZUtils::CFactoryManager factories;
        factories->removeFactory(classId);
        auto factory = ZUtils::make<ZUtils::SingletonFactoryImpl<T>>();
        // A failed assertion returns from this function only; SetUp goes on with the next class.
        ASSERT_EQ(ZUtils::kSuccess, factories->addFactory(classId, factory.get()));
    }
};

TEST_F(Schedulers, EachIsASingletonMadeByClassIdAndStopsOnTheQuitMessage)
{
    std::vector<Ptr<HV::Scheduler>> schedulers;
    // The order matters below: the first entry is cast to the scheduler core, and the last must be
    // the work item scheduler.
    for (const ZUtils::UUID& id : {HV::kCoopSchedulerClass, HV::kUpdateCoopSchedulerClass, HV::kThreadedSchedulerClass,
                                   HV::kTickSchedulerClass, HV::kWorkItemSchedulerClass}) {
        SCOPED_TRACE(id.toString().utf8());
        auto first = ZTest::create<HV::Scheduler>(id);
        auto second = ZTest::create<HV::Scheduler>(id);
        ASSERT_TRUE(first);
        // Asking twice for the same class id must give one object.
        EXPECT_EQ(first.get(), second.get());
        Ptr<ZUtils::StatsProvider> stats;
        EXPECT_EQ(ZUtils::kSuccess, stats.query(first.get()));
        schedulers.push_back(first);
    }
    Ptr<HV::WorkItemScheduler> workItems;
    // Only the last scheduler in the list is asked for the interface that takes work items.
    EXPECT_EQ(ZUtils::kSuccess, workItems.query(schedulers.back().get()));

    ZMessage::CMessageManager messages;
    messages->postQuit(nullptr);
    messages->dispatchPosted();
    // The interface has no call to ask about quitting, so the test casts to the class that
    // implements it.
    auto* coop = dynamic_cast<HV::SchedulerCore*>(schedulers[0].get());
    ASSERT_NE(nullptr, coop);
    EXPECT_TRUE(coop->quitting());
}

// Every scheduler registers with the shell application's event source and stops when
// the application quits.
TEST_F(Schedulers, EachStopsWhenTheShellApplicationQuits)
{
    ZShell::CApplication application;
    ASSERT_TRUE(application);
    const ZUtils::UUID classes[] = {HV::kCoopSchedulerClass, HV::kUpdateCoopSchedulerClass, HV::kThreadedSchedulerClass,
                                    HV::kTickSchedulerClass, HV::kWorkItemSchedulerClass};
    for (const ZUtils::UUID& id : classes) {
        SCOPED_TRACE(id.toString().utf8());
        // Creating the scheduler is enough to register it with the application. The pointer is
        // dropped at the end of each round, but the singleton lives on and still hears the quit.
        auto scheduler = ZTest::create<HV::Scheduler>(id);
        ASSERT_TRUE(scheduler);
        auto* core = dynamic_cast<HV::SchedulerCore*>(scheduler.get());
        ASSERT_NE(nullptr, core);
        // Checked before the application quits, so that a true answer afterwards can only come
        // from the quit.
        EXPECT_FALSE(core->quitting());
    }
    ASSERT_EQ(ZUtils::kSuccess, application->quit());
    for (const ZUtils::UUID& id : classes) {
        SCOPED_TRACE(id.toString().utf8());
        // Gets the same object as the first loop; one made anew here would not be quitting. The
        // temporary pointer is gone after this line, and the singleton keeps the object alive for
        // the checks.
        auto* core = dynamic_cast<HV::SchedulerCore*>(ZTest::create<HV::Scheduler>(id).get());
        ASSERT_NE(nullptr, core);
        EXPECT_TRUE(core->quitting());
    }
}

} // namespace
