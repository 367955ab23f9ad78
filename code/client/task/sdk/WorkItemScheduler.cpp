/*
 * Runs tasks and plain work items from a single entry in the background queue. Enqueueing a
 * context submits the scheduler itself, and each process call steps contexts until one is left
 * unfinished or the run list is empty. A wrapped item goes into the same queue as an entry of its
 * own; its result comes back through the listener calls to the current context, and the next
 * process call completes it.
 */
#include "WorkItemScheduler.h"

namespace HV {

void WorkItemWrapContext::stepIn(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* entry,
                                 ZUtils::WorkQueueListener* listener)
{
    setFlag(kStarted);
    if (isCancelled()) {
        if (mEntry && !mEntry->isDone())
            queue->cancel(mEntry.get());
        setStatus(kTaskCancelled);
        return;
    }
    // Already submitted: later steps leave the status alone until takeStatus brings the result.
    if (mEntry)
        return;
    ZUtils::Result submitted = entry ? queue->submitAfter(mItem.get(), entry, mEntry.put(), listener)
                                     : queue->submit(mItem.get(), nullptr, mEntry.put(), listener);
    if (ZUtils::failed(submitted))
        setStatus(submitted);
}

void WorkItemWrapContext::takeStatus(ZUtils::WorkHandle* entry, ZUtils::Result status)
{
    if (mEntry && entry == mEntry.get())
        setStatus(status);
}

WorkItemSchedulerImpl::WorkItemSchedulerImpl() : SchedulerBase("WorkQueue"), mQueue(ZUtils::CBackgroundWorkQueue()) {}

ZUtils::Result WorkItemSchedulerImpl::scheduleWorkItem(ZUtils::WorkItem* item, TaskHandle** out)
{
    if (!item || !out)
        return ZUtils::kInvalidData;
    countNew();
    auto* context = new WorkItemWrapContext(this, static_cast<Scheduler*>(this), item);
    *out = context->handle();
    enqueue(context);
    return ZUtils::kSuccess;
}

void WorkItemSchedulerImpl::enqueue(TaskContextBase* context)
{
    SchedulerCore::enqueue(context);
    // One entry serves all queued contexts: a second task scheduled while it is pending adds no
    // submission.
    if (mQueue && (!mSubmitted || mSubmitted->isDone()))
        mQueue->submit(this, nullptr, mSubmitted.put(), nullptr);
}

ZUtils::Result WorkItemSchedulerImpl::process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* entry)
{
    for (;;) {
        if (mCurrent && mCurrent->hasFlag(TaskContextBase::kSuspended))
            mCurrent = nullptr;
        if (!mCurrent) {
            reorder(3);
            if (runList().empty()) {
                mSubmitted = nullptr;
                return ZUtils::kSuccess;
            }
            mCurrent = static_cast<WorkItemContext*>(runList().front());
        }
        // The status can be final before any step, set by takeStatus between two calls; the
        // context is then completed directly.
        if (mCurrent->getStatus() == kTaskNotFinished)
            mCurrent->stepIn(queue, entry, this);
        if (mCurrent->getStatus() != kTaskNotFinished) {
            WorkItemContext* done = mCurrent;
            // Cleared first, so mCurrent never names a context that is being completed.
            mCurrent = nullptr;
            complete(done);
            continue;
        }
        // An unfinished step ends the call and the context stays current, so priorities are
        // compared again only once it finishes or is suspended. A suspended one lets the loop pick
        // another at once.
        if (!mCurrent->hasFlag(TaskContextBase::kSuspended))
            return kTaskNotFinished;
    }
}

ZUtils::Result WorkItemSchedulerImpl::cancel(ZUtils::WorkQueue*)
{
    mSubmitted = nullptr;
    mCurrent = nullptr;
    return ZUtils::kSuccess;
}

void WorkItemSchedulerImpl::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle* entry, ZUtils::Result result)
{
    if (mCurrent)
        mCurrent->takeStatus(entry, result);
}

void WorkItemSchedulerImpl::workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* entry)
{
    workCompleted(queue, entry, kTaskCancelled);
}

} // namespace HV
