// The background work queue: units of work run one step at a time on one
// cooperative task ("ZSDK background work queue", priority 4, 2 while raised), in
// an order the submitters control.
//
//     ZUtils::CBackgroundWorkQueue queue;          // the process-wide queue
//     ZUtils::Ptr<ZUtils::WorkHandle> loading;
//     queue->submit(loader, nullptr, loading.put(), listener);  // at the end
//     queue->submit(unpacker, loading.get(), nullptr, nullptr); // after the loader
//     queue->submitAfter(urgent, nullptr, nullptr, nullptr);    // before everything
//     queue->wait(loading.get());
//
// Work items answer process() with kWorkNotFinished (0x40002) to be called again in
// a later pass; any other result finishes them and goes to their listener. While
// the queue's priority is raised, kWorkRequeue (0x40003) lets the items behind run
// first; otherwise it finishes the item like any other result.
//
// Items run in submission order. submitAfter puts an item in front: of everything
// (no reference) or of its reference, which then runs only after it. submit with a
// reference runs the item once the reference has finished. Released items go to the
// front of the queue.
//
// While the priority is not raised, a submission from any task but the queue's own
// returns only when the queue has run empty (result kWorkQueueDrained). The queue
// takes no lock: use it from the cooperative tasks. Shut it down before its last
// reference goes.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZUtils {

class WorkQueue;
class WorkHandle;

// submit and submitAfter waited until the queue had run empty.
inline constexpr Result kWorkQueueDrained = 1;

class WorkItem : public Unknown {
public:
    Z_INTERFACE(WorkItem, Unknown, "{6DBF3080-F3FF-11D7-B37C-0211060037C6}");

    // Does the work or one step of it.
    virtual Result process(WorkQueue* queue, WorkHandle* handle) = 0;
    // Told that the item was cancelled (the result is not used).
    virtual Result cancel(WorkQueue* queue) = 0;
};

class WorkQueueListener : public Unknown {
public:
    Z_INTERFACE(WorkQueueListener, Unknown, "{3D04AC92-9C3C-4E76-98CC-E29133AD1AFF}");

    // The item finished with `result` (the result of its last process call).
    virtual void workCompleted(WorkQueue* queue, WorkHandle* handle, Result result) = 0;
    // The item was cancelled; it is not told of completion afterwards.
    virtual void workCancelled(WorkQueue* queue, WorkHandle* handle) = 0;
};

// One submitted item.
class WorkHandle : public Unknown {
public:
    Z_INTERFACE(WorkHandle, Unknown, "{5618AFC5-B337-11DD-8658-001BFC65C205}");

    // The item, with a reference for the caller; 0.
    virtual Result getWorkItem(WorkItem** out) = 0;
    // True once the item has finished or was cancelled.
    virtual bool isDone() = 0;
};

class WorkQueue : public Unknown {
public:
    Z_INTERFACE(WorkQueue, Unknown, "{34D093B0-FFC6-11D7-9C53-0050DADF7A2A}");

    // Queues the item ahead: at the front (no reference), or as a new prerequisite
    // of `reference`, which runs again only after the item has finished. Results as
    // for submit.
    virtual Result submitAfter(WorkItem* item, WorkHandle* reference, WorkHandle** out,
                               WorkQueueListener* listener) = 0;
    // Queues the item at the end (no reference), or to run once `reference` has
    // finished (a reference that has finished already holds nothing back). `out`
    // (may be null) receives the handle with a reference for the caller; the
    // listener is not counted. 0 when the call returns at once, kWorkQueueDrained
    // when it waited until the queue had run empty; kInvalidData (raised) for a
    // cancelled or foreign reference and kFailure (raised) after shutdown: nothing
    // is queued then and `out` is left alone.
    virtual Result submit(WorkItem* item, WorkHandle* reference, WorkHandle** out, WorkQueueListener* listener) = 0;
    // Records `parent` (null clears it): cancelling the parent then also cancels the
    // child when the child is one of the parent's prerequisites. kFailure when
    // either is not a handle of this queue.
    virtual Result setParent(WorkHandle* child, WorkHandle* parent) = 0;
    // Cancels the item: it is told, its listener hears workCancelled, items waiting
    // for it are released to run, and prerequisites whose parent it is are
    // cancelled too. A running item is finished when its process call returns.
    // Cancelling a finished or cancelled item does nothing. 0.
    virtual Result cancel(WorkHandle* handle) = 0;
    // Whether the item has no unfinished prerequisite.
    virtual bool isReady(WorkHandle* handle) = 0;
    // Returns 0 when the item has finished or was cancelled (at once when it has
    // already); kWorkRequeue at once on the queue's own task; kFailure (raised) when
    // the queue is shut down before the item finishes.
    virtual Result wait(WorkHandle* handle) = 0;
    // Items submitted and neither finished nor cancelled.
    virtual uint32_t count() = 0;
    virtual Result raisePriority() = 0;
    virtual Result restorePriority() = 0;
    // Cancels the queued items and ends the queue's task; kFailure when it was shut
    // down already. Items still waiting for prerequisites never run.
    virtual Result shutdown() = 0;
};

// A reference to the process-wide background work queue.
class CBackgroundWorkQueue : public Ptr<WorkQueue> {
public:
    static constexpr UUID kCLSID = UUID::literal("{2D6B660A-425F-11DB-8C45-000D93B8A9CC}");
    CBackgroundWorkQueue() : Ptr(kCLSID) {}
};

} // namespace ZUtils
