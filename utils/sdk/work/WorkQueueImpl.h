// The background work queue class.
#pragma once

#include <stdint.h>

#include "zutils/FactoryManager.h"
#include "zutils/Implement.h"
#include "zutils/Statistics.h"
#include "zutils/String.h"
#include "zutils/Vector.h"
#include "zutils/WorkQueue.h"

namespace ZUtils {

class WorkEntry;

class BackgroundWorkQueueImpl final : public Implement<WorkQueue, StatsProvider> {
public:
    static constexpr const char* kTaskName = "ZSDK background work queue";
    static constexpr int kPriority = 4;
    static constexpr int kRaisedPriority = 2;

    // Starts the queue's cooperative task and registers the queue's statistic.
    BackgroundWorkQueueImpl();
    // A queue that was not shut down raises "Work Queue was not shutdown" and is
    // shut down here, so that its task never outlives it.
    ~BackgroundWorkQueueImpl() override;
    BackgroundWorkQueueImpl(const BackgroundWorkQueueImpl&) = delete;
    BackgroundWorkQueueImpl& operator=(const BackgroundWorkQueueImpl&) = delete;

    Result submitAfter(WorkItem* item, WorkHandle* reference, WorkHandle** out, WorkQueueListener* listener) override;
    Result submit(WorkItem* item, WorkHandle* reference, WorkHandle** out, WorkQueueListener* listener) override;
    Result setParent(WorkHandle* child, WorkHandle* parent) override;
    Result cancel(WorkHandle* handle) override;
    bool isReady(WorkHandle* handle) override;
    Result wait(WorkHandle* handle) override;
    uint32_t count() override { return mPending; }
    Result raisePriority() override;
    Result restorePriority() override;
    Result shutdown() override;

    // The statistic "Loading": "Queue:<pending count>".
    Result updateStatistics(uint32_t frames, float seconds) override;
    Result getStatistics(UnknownCollector* collector) override;

    // The queue's cooperative task (0 once shut down).
    int32_t task() const { return mTask; }

private:
    // Someone waiting (in wait) for an entry to finish.
    struct Waiter {
        WorkEntry* entry = nullptr;
        int32_t event = -1;
    };

    static int runTask(void* queue);
    int run();
    void runPass();

    // The entry behind a handle of this queue, or null.
    WorkEntry* entryOf(WorkHandle* handle) const;
    bool onOwnTask() const;
    // Where a new entry goes, given the reference (null when there is none or it has
    // finished).
    using Placement = void (BackgroundWorkQueueImpl::*)(WorkEntry* reference, WorkEntry* entry);
    // Both submit operations: the checks, the new entry placed, and the wait while
    // the queue cannot run on its own.
    Result submitPlaced(WorkItem* item, WorkHandle* referenceHandle, WorkHandle** out, WorkQueueListener* listener,
                        Placement place);
    // submit: behind the reference, as its dependant, or at the end.
    void placeBehind(WorkEntry* reference, WorkEntry* entry);
    // submitAfter: ahead of the reference, as its new prerequisite, or at the front.
    void placeAhead(WorkEntry* reference, WorkEntry* entry);

    void finish(WorkEntry* entry, Result result);
    void cancelEntry(WorkEntry* entry);
    void releaseDependants(WorkEntry* entry);
    void forgetDependants(WorkEntry* entry);
    // After the shutdown: lets go of the items of the work that never runs.
    void dropWaitingItems();
    void takeItems(WorkEntry* entry, Vector<Ptr<WorkItem>>& items);
    void wakeWaiters(const WorkEntry* entry);

    // The run list: each linked entry holds one reference for it.
    void append(WorkEntry* entry);
    void pushFront(WorkEntry* entry);
    void insertAfter(WorkEntry* at, WorkEntry* entry);
    void linkAt(WorkEntry** link, WorkEntry* entry);
    void replace(WorkEntry* old, WorkEntry* entry);
    void unlink(WorkEntry* entry);

    int32_t mTask = 0;
    bool mStopping = false;
    bool mBoosted = false;
    int32_t mWake;
    WorkEntry* mHead = nullptr;
    WorkEntry** mTail = &mHead;
    uint32_t mPending = 0;
    Vector<Waiter> mWaiters;
    Ptr<FactoryManager> mFactoryManager;
    Ptr<StatsManager> mStatsManager;
    String mStatisticText;
    Ptr<StatisticImpl> mStatistic;
};

} // namespace ZUtils
