// The background work queue: work items run on a task of their own, in order, each
// once the work it waits for has ended.
//
// What is where: construction and the queue's task; a pass over the run list, an
// entry's end and the work waiting for it; submitting work behind or ahead of other
// work, and a parent's children; cancelling and waiting; the priority; shutting down
// (what never runs lets go of its items); the statistics; the run list's links.
#include "WorkQueueImpl.h"

#include "UtilsLog.h"
#include "zsys23.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"

namespace ZUtils {

namespace {

// How the queue recognises the handles it issued.
class WorkEntryRecord : public WorkHandle {
public:
    Z_INTERFACE(WorkEntryRecord, WorkHandle, "{3F40D4B8-8CE4-47DB-997A-AABF2BFF4164}");
};

} // namespace

// The queue's record of one submitted item. It is in the run list exactly when it
// is pending with no unfinished prerequisite.
class WorkEntry final : public Implement<WorkEntryRecord> {
public:
    WorkEntry(const BackgroundWorkQueueImpl* owner, WorkItem* workItem, WorkQueueListener* workListener)
        : queue(owner), item(workItem), listener(workListener)
    {}

    Result getWorkItem(WorkItem** out) override
    {
        *out = item.get();
        if (!item)
            return kFailure;
        item->addRef();
        return kSuccess;
    }

    bool isDone() override { return done || cancelled; }

    const BackgroundWorkQueueImpl* queue;
    WorkEntry* next = nullptr;
    // The link that points at this entry; null while it is not in the run list.
    WorkEntry** back = nullptr;
    // Set during process and left set once the entry has finished.
    bool running = false;
    bool cancelled = false;
    bool done = false;
    Ptr<WorkItem> item;
    // Not counted.
    WorkQueueListener* listener;
    // Not counted; only compared.
    WorkEntry* parent = nullptr;
    // The entries this one waits for, and those that wait for it.
    Vector<Ptr<WorkEntry>> prerequisites;
    Vector<Ptr<WorkEntry>> dependants;
};

namespace {

void removeEntry(Vector<Ptr<WorkEntry>>& entries, const WorkEntry* entry)
{
    for (uint32_t i = 0; i < entries.count(); ++i) {
        if (entries[i].get() == entry) {
            entries.removeAtOrdered(i);
            return;
        }
    }
}

} // namespace

BackgroundWorkQueueImpl::BackgroundWorkQueueImpl()
    : mWake(ZIF_CreateEventCoop(1, 0)), mFactoryManager(CFactoryManager()), mStatsManager(CStatsManager())
{
    if (mStatsManager)
        mStatsManager->addProvider(this);
    if (ZIF_CreateTaskCoop(&runTask, this, &mTask, kTaskName) < 0) {
        mTask = 0;
        mStopping = true;
        raiseError(kFailure, "Cannot start the background work queue's task", gUtilsCategory.id());
    } else {
        ZIF_SetTaskPriority(mTask, kPriority);
    }
    mStatistic = make<StatisticImpl>("Loading", gUtilsCategory.id(), 1, &mStatisticText);
}

BackgroundWorkQueueImpl::~BackgroundWorkQueueImpl()
{
    if (!mStopping) {
        raiseError(kFailure, "Work Queue was not shutdown", 0);
        shutdown();
    }
    // Work left after the shutdown never runs: let the entries go.
    while (WorkEntry* entry = mHead) {
        forgetDependants(entry);
        unlink(entry);
    }
    if (mStatsManager)
        mStatsManager->removeProvider(this);
    ZIF_DestroyEventCoop(mWake);
}

// Drops the links between an entry and everything that waits for it, directly or
// not, so that no entry is kept alive by a cycle of links.
void BackgroundWorkQueueImpl::forgetDependants(WorkEntry* entry)
{
    Vector<Ptr<WorkEntry>> dependants = std::move(entry->dependants);
    for (Ptr<WorkEntry>& dependant : dependants) {
        removeEntry(dependant->prerequisites, entry);
        forgetDependants(dependant.get());
    }
}

int BackgroundWorkQueueImpl::runTask(void* queue)
{
    return static_cast<BackgroundWorkQueueImpl*>(queue)->run();
}

int BackgroundWorkQueueImpl::run()
{
    ZIF_WaitEventCoop(mWake);
    while (!mStopping) {
        runPass();
        ZIF_PollTasks();
        if (mStopping)
            break;
        ZIF_WaitEventCoop(mWake);
    }
    return 0;
}

// Makes at most one finishing process call: items at the front first, skipping
// items that ask to be requeued while the priority is raised.
void BackgroundWorkQueueImpl::runPass()
{
    bool processed = false;
    bool requeued = false;
    WorkEntry* entry = mHead;
    while (entry && !processed) {
        if (entry->running) {
            entry = entry->next;
            continue;
        }
        Ptr<WorkEntry> held(entry);
        entry->running = true;
        Result result = entry->item->process(this, entry);
        if (entry->cancelled) {
            // Cancelled while it ran: it ends now, whatever it answered.
            processed = true;
            finish(entry, result);
        } else if (result == kWorkRequeue && mBoosted) {
            entry->running = false;
            requeued = true;
            entry = entry->next;
        } else if (result == kWorkNotFinished) {
            processed = true;
            entry->running = false;
            ZIF_SetEventCoop(mWake);
        } else {
            processed = true;
            finish(entry, result);
        }
    }
    if (!processed && !requeued)
        ZIF_ResetEventCoop(mWake);
}

void BackgroundWorkQueueImpl::finish(WorkEntry* entry, Result result)
{
    Ptr<WorkEntry> held(entry);
    if (entry->listener && !entry->cancelled)
        entry->listener->workCompleted(this, entry, result);
    entry->done = true;
    releaseDependants(entry);
    if (entry->back)
        unlink(entry);
    --mPending;
    wakeWaiters(entry);
}

// Lets the entries that wait for this one go: those with no prerequisite left go
// to the front of the run list (the last released first).
void BackgroundWorkQueueImpl::releaseDependants(WorkEntry* entry)
{
    Vector<Ptr<WorkEntry>> dependants = std::move(entry->dependants);
    for (Ptr<WorkEntry>& dependant : dependants) {
        removeEntry(dependant->prerequisites, entry);
        if (dependant->prerequisites.empty() && !dependant->isDone() && !dependant->back)
            pushFront(dependant.get());
    }
}

void BackgroundWorkQueueImpl::wakeWaiters(const WorkEntry* entry)
{
    for (const Waiter& waiter : mWaiters)
        if (!entry || waiter.entry == entry)
            ZIF_SetEventCoop(waiter.event);
}

WorkEntry* BackgroundWorkQueueImpl::entryOf(WorkHandle* handle) const
{
    if (!handle)
        return nullptr;
    Ptr<WorkEntryRecord> record;
    if (failed(record.query(handle)))
        return nullptr;
    WorkEntry* entry = static_cast<WorkEntry*>(record.get());
    return entry->queue == this ? entry : nullptr;
}

bool BackgroundWorkQueueImpl::onOwnTask() const
{
    return mTask != 0 && ZIF_CurrentTaskIdCoop() == mTask;
}

Result BackgroundWorkQueueImpl::submitPlaced(WorkItem* item, WorkHandle* referenceHandle, WorkHandle** out,
                                             WorkQueueListener* listener, Placement place)
{
    if (!item)
        return raiseError(kInvalidData, "No work item to submit", gUtilsCategory.id());
    if (mStopping)
        return raiseError(kFailure, "Attempting to submit work to a queue that has been shut down",
                          gUtilsCategory.id());
    WorkEntry* found = entryOf(referenceHandle);
    if (referenceHandle && !found)
        return raiseError(kInvalidData, "Attempting to use a work item of another queue as a reference",
                          gUtilsCategory.id());
    if (found && found->cancelled)
        return raiseError(kInvalidData, "Attempting to use a cancelled work item as a reference", gUtilsCategory.id());
    auto* entry = new (CAllocator::theAllocator()) WorkEntry(this, item, listener);
    if (!entry)
        return raiseError(kFailure, "Not enough memory to submit work", gUtilsCategory.id());
    // A reference that has finished holds nothing back.
    (this->*place)(found && !found->done ? found : nullptr, entry);
    ++mPending;
    if (out)
        *out = entry;
    else
        entry->release();
    ZIF_SetEventCoop(mWake);
    if (mBoosted || onOwnTask())
        return kSuccess;
    while (mPending > 0 && !mStopping)
        ZIF_YieldCoop();
    if (mPending > 0)
        return raiseError(kFailure, "The work queue was shut down before its work was done", gUtilsCategory.id());
    return kWorkQueueDrained;
}

Result BackgroundWorkQueueImpl::submit(WorkItem* item, WorkHandle* referenceHandle, WorkHandle** out,
                                       WorkQueueListener* listener)
{
    return submitPlaced(item, referenceHandle, out, listener, &BackgroundWorkQueueImpl::placeBehind);
}

Result BackgroundWorkQueueImpl::submitAfter(WorkItem* item, WorkHandle* referenceHandle, WorkHandle** out,
                                            WorkQueueListener* listener)
{
    return submitPlaced(item, referenceHandle, out, listener, &BackgroundWorkQueueImpl::placeAhead);
}

void BackgroundWorkQueueImpl::placeBehind(WorkEntry* reference, WorkEntry* entry)
{
    if (!reference) {
        append(entry);
        return;
    }
    reference->dependants.add(Ptr<WorkEntry>(entry));
    entry->prerequisites.add(Ptr<WorkEntry>(reference));
}

void BackgroundWorkQueueImpl::placeAhead(WorkEntry* reference, WorkEntry* entry)
{
    if (!reference) {
        pushFront(entry);
        return;
    }
    if (reference->prerequisites.empty()) {
        // The new entry takes the reference's place, which now waits for it.
        if (reference->back)
            replace(reference, entry);
        else
            pushFront(entry);
    } else {
        // Behind the first entry that the reference's chain of last
        // prerequisites leads to, which runs before the reference.
        WorkEntry* before = reference;
        while (!before->prerequisites.empty())
            before = before->prerequisites[before->prerequisites.count() - 1].get();
        if (before->back)
            insertAfter(before, entry);
        else
            pushFront(entry);
    }
    reference->prerequisites.add(Ptr<WorkEntry>(entry));
    entry->dependants.add(Ptr<WorkEntry>(reference));
}

Result BackgroundWorkQueueImpl::setParent(WorkHandle* child, WorkHandle* parent)
{
    WorkEntry* childEntry = entryOf(child);
    WorkEntry* parentEntry = entryOf(parent);
    if (!childEntry || (parent && !parentEntry))
        return kFailure;
    childEntry->parent = parentEntry;
    return kSuccess;
}

Result BackgroundWorkQueueImpl::cancel(WorkHandle* handle)
{
    WorkEntry* entry = entryOf(handle);
    if (!entry)
        return raiseError(kInvalidData, "Attempting to cancel a work item of another queue", gUtilsCategory.id());
    cancelEntry(entry);
    return kSuccess;
}

void BackgroundWorkQueueImpl::cancelEntry(WorkEntry* entry)
{
    // An entry whose item went at the shutdown has nothing left to tell.
    if (entry->isDone() || !entry->item)
        return;
    Ptr<WorkEntry> held(entry);
    // The item may hold the last reference to its listener and drop it when cancelled.
    Ptr<WorkQueueListener> listener(entry->listener);
    entry->item->cancel(this);
    if (listener)
        listener->workCancelled(this, entry);
    entry->cancelled = true;

    // Prerequisites that belong to this entry go with it; the others only stop
    // holding it back.
    Vector<Ptr<WorkEntry>> prerequisites = std::move(entry->prerequisites);
    for (Ptr<WorkEntry>& prerequisite : prerequisites) {
        if (prerequisite->parent == entry)
            cancelEntry(prerequisite.get());
        else
            removeEntry(prerequisite->dependants, entry);
    }
    releaseDependants(entry);

    if (entry->running) {
        // The queue's task finishes it when its process call returns.
        entry->listener = nullptr;
    } else {
        if (entry->back)
            unlink(entry);
        --mPending;
        if (!mHead)
            ZIF_ResetEventCoop(mWake);
    }
    wakeWaiters(entry);
}

bool BackgroundWorkQueueImpl::isReady(WorkHandle* handle)
{
    WorkEntry* entry = entryOf(handle);
    return entry && entry->prerequisites.empty();
}

Result BackgroundWorkQueueImpl::wait(WorkHandle* handle)
{
    if (onOwnTask())
        return kWorkRequeue;
    WorkEntry* entry = entryOf(handle);
    if (!entry)
        return raiseError(kInvalidData, "Attempting to wait for a work item of another queue", gUtilsCategory.id());
    Ptr<WorkEntry> held(entry);
    if (!entry->isDone() && !mStopping) {
        Waiter waiter{entry, ZIF_CreateEventCoop(0, 0)};
        mWaiters.add(waiter);
        while (!entry->isDone() && !mStopping) {
            if (!ZIF_WaitEventTimedCoop(waiter.event, 0.01) && inMainThread() && mFactoryManager)
                mFactoryManager->update();
        }
        for (uint32_t i = 0; i < mWaiters.count(); ++i) {
            if (mWaiters[i].event == waiter.event) {
                mWaiters.removeAtOrdered(i);
                break;
            }
        }
        ZIF_DestroyEventCoop(waiter.event);
    }
    if (!entry->isDone())
        return raiseError(kFailure, "The work queue was shut down before its work was done", gUtilsCategory.id());
    return kSuccess;
}

Result BackgroundWorkQueueImpl::raisePriority()
{
    mBoosted = true;
    if (mTask)
        ZIF_SetTaskPriority(mTask, kRaisedPriority);
    return kSuccess;
}

Result BackgroundWorkQueueImpl::restorePriority()
{
    mBoosted = false;
    if (mTask)
        ZIF_SetTaskPriority(mTask, kPriority);
    return kSuccess;
}

Result BackgroundWorkQueueImpl::shutdown()
{
    if (mStopping)
        return raiseError(kFailure, "The work queue has been shut down already", gUtilsCategory.id());
    // The run list as it stands: cancelling an entry may change the list.
    Vector<Ptr<WorkEntry>> queued;
    for (WorkEntry* entry = mHead; entry; entry = entry->next)
        queued.add(Ptr<WorkEntry>(entry));
    for (Ptr<WorkEntry>& entry : queued)
        cancelEntry(entry.get());
    restorePriority();
    mStopping = true;
    ZIF_SetEventCoop(mWake);
    wakeWaiters(nullptr);
    if (mTask && !onOwnTask())
        ZIF_WaitTaskCoop(mTask);
    mTask = 0;
    dropWaitingItems();
    return kSuccess;
}

// The entries left after the shutdown's walk (released to the front by it, or still
// waiting for prerequisites) never run, yet their handles may be held by the very
// objects their items hold (a texture holds its loader's handle, the loader the
// texture): their items go now, so that neither keeps the other alive. The entries
// stay, neither done nor cancelled, for the handles that still refer to them.
void BackgroundWorkQueueImpl::dropWaitingItems()
{
    // Released once every entry is settled: an item's release may reach the queue
    // again (a texture that goes cancels its load).
    Vector<Ptr<WorkItem>> items;
    for (WorkEntry* entry = mHead; entry; entry = entry->next)
        takeItems(entry, items);
}

// Takes the items of an entry that never runs and of everything waiting for it.
void BackgroundWorkQueueImpl::takeItems(WorkEntry* entry, Vector<Ptr<WorkItem>>& items)
{
    if (!entry->item || entry->isDone())
        return;
    items.add(entry->item);
    entry->item = nullptr;
    entry->listener = nullptr;
    for (Ptr<WorkEntry>& dependant : entry->dependants)
        takeItems(dependant.get(), items);
}

Result BackgroundWorkQueueImpl::updateStatistics(uint32_t, float)
{
    mStatisticText = String();
    mStatisticText.printf("Queue:%u\n", mPending);
    return kSuccess;
}

Result BackgroundWorkQueueImpl::getStatistics(UnknownCollector* collector)
{
    return collectStatistic(collector, mStatistic.get());
}

void BackgroundWorkQueueImpl::linkAt(WorkEntry** link, WorkEntry* entry)
{
    entry->addRef();
    entry->next = *link;
    entry->back = link;
    if (entry->next)
        entry->next->back = &entry->next;
    else
        mTail = &entry->next;
    *link = entry;
}

void BackgroundWorkQueueImpl::append(WorkEntry* entry)
{
    linkAt(mTail, entry);
}

void BackgroundWorkQueueImpl::pushFront(WorkEntry* entry)
{
    linkAt(&mHead, entry);
}

void BackgroundWorkQueueImpl::insertAfter(WorkEntry* at, WorkEntry* entry)
{
    linkAt(&at->next, entry);
}

void BackgroundWorkQueueImpl::replace(WorkEntry* old, WorkEntry* entry)
{
    WorkEntry** link = old->back;
    unlink(old);
    linkAt(link, entry);
}

void BackgroundWorkQueueImpl::unlink(WorkEntry* entry)
{
    *entry->back = entry->next;
    if (entry->next)
        entry->next->back = entry->back;
    else
        mTail = entry->back;
    entry->next = nullptr;
    entry->back = nullptr;
    entry->release();
}

} // namespace ZUtils
