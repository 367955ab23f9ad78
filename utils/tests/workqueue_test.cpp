// The background work queue: order of submission and of prerequisites, steps,
// requeueing, cancellation, waiting, shutdown, statistics, and the result
// collector.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zsys23.h"
#include "zutils/Collectors.h"
#include "zutils/Statistics.h"
#include "zutils/WorkQueue.h"
#include "zutils/WorkResultCollector.h"

#include "ComponentTestSupport.h"
#include "WorkQueueImpl.h"

namespace {

using ComponentTest::RaisedCodes;
using ZUtils::BackgroundWorkQueueImpl;
using ZUtils::Ptr;
using ZUtils::Result;
using ZUtils::WorkHandle;
using ZUtils::WorkQueue;

constexpr Result kNotFinished = ZUtils::kWorkNotFinished;
constexpr Result kRequeue = ZUtils::kWorkRequeue;

int sPolls = 0;
int countPoll(void*)
{
    ++sPolls;
    return 0;
}

// What happened, in order: "A" for a process call of item A, "cancel A", "done A=0",
// "cancelled A".
using Journal = std::vector<std::string>;

// Answers its process calls from a script (the last answer repeats) and runs an
// optional action inside its first call.
class ScriptedItem : public ZUtils::Implement<ZUtils::WorkItem, ZUtils::WorkQueueListener> {
public:
    using Action = void (*)(ScriptedItem* item, WorkQueue* queue, WorkHandle* handle);

    static Ptr<ScriptedItem> make(Journal& journal, const char* name, std::vector<Result> answers = {0},
                                  Action action = nullptr)
    {
        return ZUtils::make<ScriptedItem>(journal, name, std::move(answers), action);
    }

    Result process(WorkQueue* queue, WorkHandle* handle) override
    {
        mJournal.push_back(mName);
        tasks.push_back(ZIF_CurrentTaskIdCoop());
        polls.push_back(sPolls);
        if (mAction && calls() == 1)
            mAction(this, queue, handle);
        Result answer = mAnswers[std::min<size_t>(tasks.size() - 1, mAnswers.size() - 1)];
        return answer;
    }

    Result cancel(WorkQueue*) override
    {
        mJournal.push_back("cancel " + mName);
        return ZUtils::kSuccess;
    }

    // As its own listener.
    void workCompleted(WorkQueue*, WorkHandle*, Result result) override
    {
        mJournal.push_back("done " + mName + "=" + std::to_string(result));
    }
    void workCancelled(WorkQueue*, WorkHandle*) override { mJournal.push_back("cancelled " + mName); }

    size_t calls() const { return tasks.size(); }

    std::vector<int> tasks;
    std::vector<int> polls;
    // Filled by actions.
    std::vector<Result> observed;

    ScriptedItem(Journal& journal, const char* name, std::vector<Result> answers, Action action)
        : mJournal(journal), mName(name), mAnswers(std::move(answers)), mAction(action)
    {}

private:
    Journal& mJournal;
    std::string mName;
    std::vector<Result> mAnswers;
    Action mAction;
};

class WorkQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue = ZUtils::make<BackgroundWorkQueueImpl>();
        ASSERT_NE(queue->task(), 0);
        ZIF_AddPollCallback(&countPoll, nullptr);
    }

    void TearDown() override
    {
        ZIF_RemovePollCallback(&countPoll, nullptr);
        if (queue->task() != 0) {
            EXPECT_EQ(queue->shutdown(), ZUtils::kSuccess);
        }
    }

    // Submits an item that is its own listener.
    Ptr<WorkHandle> submit(ScriptedItem* item, WorkHandle* reference = nullptr)
    {
        Ptr<WorkHandle> handle;
        EXPECT_GE(queue->submit(item, reference, handle.put(), item), 0);
        return handle;
    }

    Ptr<WorkHandle> submitAfter(ScriptedItem* item, WorkHandle* reference = nullptr)
    {
        Ptr<WorkHandle> handle;
        EXPECT_GE(queue->submitAfter(item, reference, handle.put(), item), 0);
        return handle;
    }

    Ptr<BackgroundWorkQueueImpl> queue;
    Journal journal;
};

TEST_F(WorkQueueTest, UnboostedSubmitRunsTheItemOnTheQueueTaskBeforeReturning)
{
    Ptr<ScriptedItem> item = ScriptedItem::make(journal, "A");
    Ptr<WorkHandle> handle;
    EXPECT_EQ(queue->submit(item.get(), nullptr, handle.put(), item.get()), ZUtils::kWorkQueueDrained);
    EXPECT_EQ(journal, (Journal{"A", "done A=0"}));
    EXPECT_EQ(item->tasks, std::vector<int>{queue->task()});
    EXPECT_NE(queue->task(), ZIF_CurrentTaskIdCoop());
    EXPECT_EQ(queue->count(), 0u);
    EXPECT_TRUE(handle->isDone());
    Ptr<ZUtils::WorkItem> held;
    EXPECT_EQ(handle->getWorkItem(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), static_cast<ZUtils::WorkItem*>(item.get()));
}

TEST_F(WorkQueueTest, BoostedSubmitReturnsAtOnce)
{
    queue->raisePriority();
    Ptr<ScriptedItem> item = ScriptedItem::make(journal, "A");
    Ptr<WorkHandle> handle;
    EXPECT_EQ(queue->submit(item.get(), nullptr, handle.put(), item.get()), ZUtils::kSuccess);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(queue->count(), 1u);
    EXPECT_FALSE(handle->isDone());
    EXPECT_EQ(queue->wait(handle.get()), ZUtils::kSuccess);
    EXPECT_EQ(journal, (Journal{"A", "done A=0"}));
    EXPECT_EQ(queue->count(), 0u);
}

TEST_F(WorkQueueTest, ItemsRunInSubmissionOrderAndSubmitAfterGoesFirst)
{
    queue->raisePriority();
    Ptr<ScriptedItem> a = ScriptedItem::make(journal, "A");
    Ptr<ScriptedItem> b = ScriptedItem::make(journal, "B");
    Ptr<ScriptedItem> c = ScriptedItem::make(journal, "C");
    Ptr<ScriptedItem> first = ScriptedItem::make(journal, "D");
    submit(a.get());
    submit(b.get());
    Ptr<WorkHandle> last = submit(c.get());
    submitAfter(first.get());
    EXPECT_EQ(queue->count(), 4u);
    EXPECT_EQ(queue->wait(last.get()), ZUtils::kSuccess);
    EXPECT_EQ(journal, (Journal{"D", "done D=0", "A", "done A=0", "B", "done B=0", "C", "done C=0"}));
}

TEST_F(WorkQueueTest, SubmitWithAReferenceRunsAfterIt)
{
    queue->raisePriority();
    Ptr<ScriptedItem> a = ScriptedItem::make(journal, "A", {kNotFinished, 0});
    Ptr<ScriptedItem> b = ScriptedItem::make(journal, "B");
    Ptr<ScriptedItem> c = ScriptedItem::make(journal, "C");
    Ptr<WorkHandle> ha = submit(a.get());
    Ptr<WorkHandle> hb = submit(b.get(), ha.get());
    Ptr<WorkHandle> hc = submit(c.get());
    EXPECT_TRUE(queue->isReady(ha.get()));
    EXPECT_FALSE(queue->isReady(hb.get()));
    EXPECT_EQ(queue->count(), 3u);
    EXPECT_EQ(queue->wait(hb.get()), ZUtils::kSuccess);
    // A keeps the front while unfinished; the released B goes to the front.
    EXPECT_EQ(journal, (Journal{"A", "A", "done A=0", "B", "done B=0"}));
    EXPECT_TRUE(queue->isReady(hb.get()));
    EXPECT_EQ(queue->wait(hc.get()), ZUtils::kSuccess);
    // A reference that has finished holds nothing back.
    Ptr<ScriptedItem> d = ScriptedItem::make(journal, "D");
    Ptr<WorkHandle> hd = submit(d.get(), ha.get());
    EXPECT_TRUE(queue->isReady(hd.get()));
    EXPECT_EQ(queue->wait(hd.get()), ZUtils::kSuccess);
    EXPECT_EQ(journal.back(), "done D=0");
}

TEST_F(WorkQueueTest, SubmitAfterAReferenceRunsBeforeIt)
{
    queue->raisePriority();
    Ptr<ScriptedItem> a = ScriptedItem::make(journal, "A");
    Ptr<ScriptedItem> z = ScriptedItem::make(journal, "Z");
    Ptr<ScriptedItem> b = ScriptedItem::make(journal, "B");
    Ptr<ScriptedItem> c = ScriptedItem::make(journal, "C");
    Ptr<WorkHandle> ha = submit(a.get());
    Ptr<WorkHandle> hz = submit(z.get());
    submitAfter(b.get(), ha.get()); // takes A's place
    submitAfter(c.get(), ha.get()); // behind B, still before A
    EXPECT_FALSE(queue->isReady(ha.get()));
    EXPECT_EQ(queue->wait(hz.get()), ZUtils::kSuccess);
    EXPECT_EQ(journal, (Journal{"B", "done B=0", "C", "done C=0", "A", "done A=0", "Z", "done Z=0"}));
}

TEST_F(WorkQueueTest, UnfinishedItemIsCalledInLaterPasses)
{
    Ptr<ScriptedItem> item = ScriptedItem::make(journal, "A", {kNotFinished, kNotFinished, 0});
    EXPECT_EQ(queue->submit(item.get(), nullptr, nullptr, item.get()), ZUtils::kWorkQueueDrained);
    EXPECT_EQ(journal, (Journal{"A", "A", "A", "done A=0"}));
    ASSERT_EQ(item->polls.size(), 3u);
    EXPECT_LT(item->polls[0], item->polls[1]); // the queue polled between the passes
    EXPECT_LT(item->polls[1], item->polls[2]);
}

TEST_F(WorkQueueTest, RequeueLetsTheItemsBehindRunOnlyWhileBoosted)
{
    for (bool boosted : {true, false}) {
        journal.clear();
        Ptr<ScriptedItem> r = ScriptedItem::make(journal, "R", {kRequeue, 0});
        Ptr<ScriptedItem> s = ScriptedItem::make(journal, "S");
        queue->raisePriority();
        Ptr<WorkHandle> hr = submit(r.get());
        Ptr<WorkHandle> hs = submit(s.get());
        if (!boosted)
            queue->restorePriority();
        EXPECT_EQ(queue->wait(hr.get()), ZUtils::kSuccess);
        EXPECT_EQ(queue->wait(hs.get()), ZUtils::kSuccess);
        Journal expected = boosted ? Journal{"R", "S", "done S=0", "R", "done R=0"}
                                   : Journal{"R", "done R=" + std::to_string(kRequeue), "S", "done S=0"};
        EXPECT_EQ(journal, expected) << "boosted " << boosted;
    }
}

TEST_F(WorkQueueTest, CancellingReleasesDependantsAndRefusesTheEntryAsReference)
{
    queue->raisePriority();
    Ptr<ScriptedItem> a = ScriptedItem::make(journal, "A");
    Ptr<ScriptedItem> b = ScriptedItem::make(journal, "B");
    Ptr<WorkHandle> ha = submit(a.get());
    Ptr<WorkHandle> hb = submit(b.get(), ha.get());
    EXPECT_EQ(queue->cancel(ha.get()), ZUtils::kSuccess);
    EXPECT_TRUE(ha->isDone());
    EXPECT_TRUE(queue->isReady(hb.get()));
    EXPECT_EQ(queue->count(), 1u);
    EXPECT_EQ(queue->cancel(ha.get()), ZUtils::kSuccess); // a second cancel does nothing
    EXPECT_EQ(queue->count(), 1u);
    EXPECT_EQ(queue->wait(hb.get()), ZUtils::kSuccess);
    EXPECT_EQ(queue->wait(ha.get()), ZUtils::kSuccess); // cancelled: at once
    EXPECT_EQ(journal, (Journal{"cancel A", "cancelled A", "B", "done B=0"}));

    RaisedCodes raised;
    Ptr<ScriptedItem> c = ScriptedItem::make(journal, "C");
    WorkHandle* untouched = reinterpret_cast<WorkHandle*>(0x1);
    EXPECT_EQ(queue->submit(c.get(), ha.get(), &untouched, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(untouched, reinterpret_cast<WorkHandle*>(0x1));
    EXPECT_EQ(raised.codes, std::vector<Result>{ZUtils::kInvalidData});
    EXPECT_EQ(ZUtils::lastError(), ZUtils::kInvalidData);
    EXPECT_EQ(queue->count(), 0u);
}

// A listener held only by its item (a texture loading itself holds it so), dropped
// when the item is cancelled.
class HeldListener final : public ZUtils::Implement<ZUtils::WorkQueueListener> {
public:
    HeldListener(Journal& journal) : mJournal(journal) {}
    ~HeldListener() override { mJournal.push_back("listener gone"); }
    void workCompleted(WorkQueue*, WorkHandle*, Result) override {}
    void workCancelled(WorkQueue*, WorkHandle*) override { mJournal.push_back("cancelled"); }

private:
    Journal& mJournal;
};

class ListenerHoldingItem final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    explicit ListenerHoldingItem(Ptr<HeldListener> listener) : listener(std::move(listener)) {}
    Result process(WorkQueue*, WorkHandle*) override { return ZUtils::kSuccess; }
    Result cancel(WorkQueue*) override
    {
        listener = nullptr;
        return ZUtils::kSuccess;
    }
    Ptr<HeldListener> listener;
};

TEST_F(WorkQueueTest, AListenerItsCancelledItemDropsHearsTheCancelFirst)
{
    queue->raisePriority();
    Ptr<ListenerHoldingItem> item = ZUtils::make<ListenerHoldingItem>(ZUtils::make<HeldListener>(journal));
    Ptr<WorkHandle> handle;
    ASSERT_GE(queue->submit(item.get(), nullptr, handle.put(), item->listener.get()), 0);
    EXPECT_EQ(queue->cancel(handle.get()), ZUtils::kSuccess);
    EXPECT_EQ(journal, (Journal{"cancelled", "listener gone"}));
}

TEST_F(WorkQueueTest, CancellingAParentCancelsItsOwnPrerequisitesOnly)
{
    queue->raisePriority();
    Ptr<ScriptedItem> a = ScriptedItem::make(journal, "A");
    Ptr<ScriptedItem> c = ScriptedItem::make(journal, "C");
    Ptr<ScriptedItem> d = ScriptedItem::make(journal, "D");
    Ptr<WorkHandle> ha = submit(a.get());
    Ptr<WorkHandle> hc = submitAfter(c.get(), ha.get());
    Ptr<WorkHandle> hd = submitAfter(d.get(), ha.get());
    EXPECT_EQ(queue->setParent(hc.get(), ha.get()), ZUtils::kSuccess);
    EXPECT_EQ(queue->setParent(nullptr, ha.get()), ZUtils::kFailure);
    EXPECT_EQ(queue->cancel(ha.get()), ZUtils::kSuccess);
    EXPECT_TRUE(hc->isDone());
    EXPECT_FALSE(hd->isDone());
    EXPECT_EQ(queue->wait(hd.get()), ZUtils::kSuccess);
    EXPECT_EQ(journal, (Journal{"cancel A", "cancelled A", "cancel C", "cancelled C", "D", "done D=0"}));
    EXPECT_EQ(queue->count(), 0u);
}

TEST_F(WorkQueueTest, CancellingARunningItemEndsItWhenItsCallReturns)
{
    Ptr<ScriptedItem> item = ScriptedItem::make(journal, "A", {0}, [](ScriptedItem* self, WorkQueue* q, WorkHandle* h) {
        q->cancel(h);
        self->observed = {h->isDone() ? 1 : 0, static_cast<Result>(q->count())};
    });
    EXPECT_EQ(queue->submit(item.get(), nullptr, nullptr, item.get()), ZUtils::kWorkQueueDrained);
    EXPECT_EQ(journal, (Journal{"A", "cancel A", "cancelled A"})); // no completion
    EXPECT_EQ(item->observed, (std::vector<Result>{1, 1}));        // done at once, counted until it returned
    EXPECT_EQ(queue->count(), 0u);
}

TEST_F(WorkQueueTest, WaitOnTheQueueTaskReturnsAtOnce)
{
    Ptr<ScriptedItem> item = ScriptedItem::make(journal, "A", {0}, [](ScriptedItem* self, WorkQueue* q, WorkHandle* h) {
        self->observed.push_back(q->wait(h));
    });
    queue->submit(item.get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(item->observed, std::vector<Result>{kRequeue});
}

TEST_F(WorkQueueTest, ShutdownCancelsQueuedWorkAndRefusesMore)
{
    queue->raisePriority();
    Ptr<ScriptedItem> a = ScriptedItem::make(journal, "A");
    Ptr<ScriptedItem> b = ScriptedItem::make(journal, "B");
    Ptr<WorkHandle> ha = submit(a.get());
    Ptr<WorkHandle> hb = submit(b.get(), ha.get());
    RaisedCodes raised;
    EXPECT_EQ(queue->shutdown(), ZUtils::kSuccess);
    EXPECT_EQ(queue->task(), 0);
    // A was queued and is cancelled; B, released to the front meanwhile, never runs.
    EXPECT_EQ(journal, (Journal{"cancel A", "cancelled A"}));
    EXPECT_TRUE(ha->isDone());
    EXPECT_FALSE(hb->isDone());

    // Nothing waits for ever on a queue that is shut down.
    EXPECT_EQ(queue->wait(ha.get()), ZUtils::kSuccess);
    EXPECT_EQ(queue->wait(hb.get()), ZUtils::kFailure);
    queue->restorePriority();
    Ptr<ScriptedItem> c = ScriptedItem::make(journal, "C");
    EXPECT_EQ(queue->submit(c.get(), nullptr, nullptr, nullptr), ZUtils::kFailure);
    EXPECT_EQ(c->calls(), 0u);
    EXPECT_EQ(queue->shutdown(), ZUtils::kFailure);
    EXPECT_EQ(raised.codes, (std::vector<Result>{ZUtils::kFailure, ZUtils::kFailure, ZUtils::kFailure}));
}

// Holds the handle of its own entry, as a texture holds its loader's handle while the
// loader holds the texture; says when it goes.
class HandleHoldingItem final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    HandleHoldingItem(Journal& journal, const char* name) : mJournal(journal), mName(name) {}
    ~HandleHoldingItem() override { mJournal.push_back(mName + " gone"); }
    Result process(WorkQueue*, WorkHandle*) override { return ZUtils::kSuccess; }
    Result cancel(WorkQueue*) override
    {
        mJournal.push_back("cancel " + mName);
        return ZUtils::kSuccess;
    }
    Ptr<WorkHandle> handle;

private:
    Journal& mJournal;
    std::string mName;
};

TEST_F(WorkQueueTest, ShutdownLetsGoOfTheItemsOfWorkThatNeverRuns)
{
    queue->raisePriority();
    Ptr<ScriptedItem> a = ScriptedItem::make(journal, "A");
    Ptr<WorkHandle> ha = submit(a.get());
    // B waits for A, and C for B: the walk releases B to the front, C still waits.
    Ptr<HandleHoldingItem> b = ZUtils::make<HandleHoldingItem>(journal, "B");
    Ptr<HandleHoldingItem> c = ZUtils::make<HandleHoldingItem>(journal, "C");
    ASSERT_GE(queue->submit(b.get(), ha.get(), b->handle.put(), nullptr), 0);
    ASSERT_GE(queue->submit(c.get(), b->handle.get(), c->handle.put(), nullptr), 0);
    // The run list holds B's entry on: its handle is still good after B goes.
    WorkHandle* hb = b->handle.get();
    // Only the queue and each item's own handle keep the items.
    b = nullptr;
    c = nullptr;
    EXPECT_EQ(queue->shutdown(), ZUtils::kSuccess);
    // Neither ran nor was cancelled, and neither is kept any more.
    ASSERT_GE(journal.size(), 2u);
    std::sort(journal.begin() + 2, journal.end());
    EXPECT_EQ(journal, (Journal{"cancel A", "cancelled A", "B gone", "C gone"}));
    EXPECT_FALSE(hb->isDone());
    Ptr<ZUtils::WorkItem> item;
    EXPECT_EQ(hb->getWorkItem(item.put()), ZUtils::kFailure);
    EXPECT_FALSE(item);
    EXPECT_EQ(queue->cancel(hb), ZUtils::kSuccess) << "nothing left to cancel";
}

TEST_F(WorkQueueTest, WaitForAFinishedItemReturnsAtOnce)
{
    Ptr<ScriptedItem> a = ScriptedItem::make(journal, "A");
    Ptr<WorkHandle> ha = submit(a.get());
    ASSERT_TRUE(ha->isDone());
    EXPECT_EQ(queue->wait(ha.get()), ZUtils::kSuccess);
}

TEST_F(WorkQueueTest, StatisticCountsPendingItems)
{
    queue->raisePriority();
    Ptr<ScriptedItem> a = ScriptedItem::make(journal, "A");
    Ptr<WorkHandle> ha = submit(a.get());
    queue->updateStatistics(1, 1.0f);
    ZUtils::CUnknownCollector statistics;
    ASSERT_EQ(queue->getStatistics(statistics.get()), ZUtils::kSuccess);
    ASSERT_EQ(statistics->remaining(), 1u);
    ZUtils::Unknown* item;
    ASSERT_EQ(statistics->next(1, &item, nullptr), ZUtils::kSuccess);
    Ptr<ZUtils::Statistic> statistic;
    statistic.query(item);
    item->release();
    ASSERT_TRUE(statistic);
    EXPECT_STREQ(statistic->getName(), "Loading");
    EXPECT_EQ(statistic->getLevel(), 1u);
    EXPECT_STREQ(statistic->getText(), "Queue:1\n");
    queue->wait(ha.get());
    queue->updateStatistics(1, 1.0f);
    EXPECT_STREQ(statistic->getText(), "Queue:0\n");
}

TEST(WorkQueue, ReleasingAQueueThatRunsShutsItDownWithAnError)
{
    RaisedCodes raised;
    {
        Ptr<BackgroundWorkQueueImpl> queue = ZUtils::make<BackgroundWorkQueueImpl>();
    }
    EXPECT_EQ(raised.codes, std::vector<Result>{ZUtils::kFailure});
}

TEST(WorkQueueResultCollector, KeepsTheLastCompletion)
{
    ZUtils::CWorkQueueResultCollector collector;
    ASSERT_TRUE(collector);
    EXPECT_EQ(collector->getResult(), ZUtils::kFailure);
    collector->workCompleted(nullptr, nullptr, 0);
    EXPECT_EQ(collector->getResult(), 0);
    collector->workCancelled(nullptr, nullptr);
    EXPECT_EQ(collector->getResult(), 0);
    collector->workCompleted(nullptr, nullptr, ZUtils::kInvalidData);
    collector->workCompleted(nullptr, nullptr, 7);
    EXPECT_EQ(collector->getResult(), 7);
    ZUtils::CWorkQueueResultCollector other;
    EXPECT_NE(other.get(), collector.get());
    EXPECT_EQ(other->getResult(), ZUtils::kFailure);
}

TEST_F(WorkQueueTest, ResultCollectorHearsTheQueue)
{
    Journal ignored;
    Ptr<ScriptedItem> failing = ScriptedItem::make(ignored, "F", {ZUtils::kInvalidData});
    ZUtils::CWorkQueueResultCollector collector;
    EXPECT_EQ(queue->submit(failing.get(), nullptr, nullptr, collector.get()), ZUtils::kWorkQueueDrained);
    EXPECT_EQ(collector->getResult(), ZUtils::kInvalidData);
}

} // namespace
