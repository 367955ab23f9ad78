// The download scheduler: work items (and tasks that do not wait) that spend their
// time waiting on servers, several at once. Up to kLanes cooperative tasks of its own
// each take the runnable context of highest priority and step it to its end, so a
// server that hangs holds back one lane, never the background work queue or the other
// downloads; a lane idle for kIdleSeconds ends. Work items run without a queue: what
// they would queue behind themselves they do at once.
#pragma once

#include <stdint.h>

#include "SchedulerBase.h"

namespace HV {

// Steps a work item as a task: each step is one process call, without a queue.
class DownloadItemContext : public TaskContextBase {
public:
    DownloadItemContext(SchedulerCore* scheduler, ZUtils::Unknown* schedulerObject, ZUtils::WorkItem* item)
        : TaskContextBase(scheduler, schedulerObject), mItem(item)
    {}

protected:
    ZUtils::Result runTask() override;

private:
    ZUtils::Ptr<ZUtils::WorkItem> mItem;
};

class DownloadSchedulerImpl : public SchedulerBase<TaskContextImpl, WorkItemScheduler> {
public:
    // Downloads in flight at most, as HTTP clients keep open to one server.
    static constexpr uint32_t kLanes = 4;
    static constexpr int kLanePriority = 4;
    // A lane with nothing to do for this long ends.
    static constexpr double kIdleSeconds = 0.5;

    DownloadSchedulerImpl();
    ~DownloadSchedulerImpl() override;

    ZUtils::Result scheduleWorkItem(ZUtils::WorkItem* item, TaskHandle** out) override;

    // Also starts lanes, up to kLanes and no more than there is work for; after a stop
    // the context is cancelled instead.
    void enqueue(TaskContextBase* context) override;
    // The tasks here run to their end without waiting for other tasks.
    ZUtils::Result suspend(TaskContextBase*) override { return ZUtils::kFailure; }
    // Cancels the contexts no lane has taken, lets the lanes end after their current
    // step and waits until they have (but on a lane), so that no download is left half
    // done; a step waiting on a server that hangs ends with the reader's time-out, or
    // at once when the program quits (the http waits are ended then).
    void stop() override;

    // Lanes running; each holds a reference to the scheduler until it ends.
    uint32_t laneCount() const { return mLanes; }

private:
    static int runLane(void* scheduler);
    int lane();
    void startLanes();
    bool stopping() const { return mStopped || quitting(); }
    bool onLane() const;

    int32_t mWake;
    int32_t mLaneEnded;
    // The lanes' cooperative tasks, 0 in a free slot.
    int32_t mLaneTasks[kLanes] = {};
    uint32_t mLanes = 0;
    bool mStopped = false;
};

} // namespace HV
