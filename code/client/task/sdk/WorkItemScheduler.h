// The work-item scheduler: itself a work item of the background work queue, which
// steps its task of highest priority each time the queue processes it. Plain work
// items scheduled here run in the same queue as tasks, so that they can be waited for
// through task handles.
#pragma once

#include "SchedulerBase.h"
#include "zutils/WorkQueue.h"

namespace HV {

// A context stepped inside the background work queue.
class WorkItemContext : public TaskContextBase {
public:
    using TaskContextBase::TaskContextBase;
    // One step; `entry` is the scheduler's own entry in the queue.
    virtual void stepIn(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* entry, ZUtils::WorkQueueListener* listener) = 0;
    // The queue reports the end of a work item submitted through `entry`.
    virtual void takeStatus(ZUtils::WorkHandle*, ZUtils::Result) {}
};

class WorkItemTaskContext : public WorkItemContext {
public:
    WorkItemTaskContext(SchedulerCore* scheduler, ZUtils::Unknown* schedulerObject, Task* task)
        : WorkItemContext(scheduler, schedulerObject), mTask(task)
    {}
    void stepIn(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::WorkQueueListener*) override { step(); }

protected:
    ZUtils::Result runTask() override { return mTask->run(this); }

private:
    ZUtils::Ptr<Task> mTask;
};

// Runs a work item as a task: the first step submits the item (once: it is not
// submitted again while it is in the queue), and the context takes the item's result.
class WorkItemWrapContext : public WorkItemContext {
public:
    WorkItemWrapContext(SchedulerCore* scheduler, ZUtils::Unknown* schedulerObject, ZUtils::WorkItem* item)
        : WorkItemContext(scheduler, schedulerObject), mItem(item)
    {}
    void stepIn(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* entry, ZUtils::WorkQueueListener* listener) override;
    void takeStatus(ZUtils::WorkHandle* entry, ZUtils::Result status) override;

protected:
    ZUtils::Result runTask() override { return getStatus(); }

private:
    ZUtils::Ptr<ZUtils::WorkItem> mItem;
    ZUtils::Ptr<ZUtils::WorkHandle> mEntry;
};

class WorkItemSchedulerImpl
    : public SchedulerBase<WorkItemTaskContext, ZUtils::WorkItem, ZUtils::WorkQueueListener, WorkItemScheduler> {
public:
    WorkItemSchedulerImpl();

    ZUtils::Result scheduleWorkItem(ZUtils::WorkItem* item, TaskHandle** out) override;

    // WorkItem
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* entry) override;
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override;
    // WorkQueueListener
    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* entry, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* entry) override;

    // Also brings the scheduler's item into the queue when it is not there.
    void enqueue(TaskContextBase* context) override;

private:
    ZUtils::Ptr<ZUtils::WorkQueue> mQueue;
    ZUtils::Ptr<ZUtils::WorkHandle> mSubmitted;
    WorkItemContext* mCurrent = nullptr;
};

} // namespace HV
