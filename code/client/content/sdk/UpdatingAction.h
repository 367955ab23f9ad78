// The load actions that have the content file updater bring their files up to date
// before they go on: stage 0 queues a file updater in front of the action, stage 1
// waits for it, and once it has ended stage 2 does the action's own work. A server
// failure leaves the action failed until the content manager runs it again, when it
// starts over.
#pragma once

#include <stdint.h>

#include "content/Content.h"
#include "content/ContentActions.h"
#include "zutils/Implement.h"

namespace HV {

template <class Interface>
class UpdatingAction : public ZUtils::Implement<Interface, ZUtils::WorkQueueListener> {
public:
    // Runs the current stage; a cancel before or during it undoes the action's work and
    // answers kWorkNotFinished.
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    // Logs, cancels the updater's entry and undoes the action's work; 0.
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override;

    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

    enum Stage : uint32_t { kStart = 0, kWaiting = 1, kFetched = 2, kDone = 3, kFailed = 4 };

protected:
    UpdatingAction(ZUtils::Result updaterCancelled, ZUtils::Result unknownStage)
        : mUpdaterCancelled(updaterCancelled), mUnknownStage(unknownStage)
    {}

    // Stage 0: gives the updater its files and queues it (queueUpdater), or ends at once.
    virtual ZUtils::Result start(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) = 0;
    // Stage 1: the answer when the action runs before its updater has ended.
    virtual ZUtils::Result waiting() = 0;
    // Stage 2: the action's own work once its files are up to date.
    virtual ZUtils::Result fetched() = 0;
    virtual void logCancel() = 0;
    // Takes back what the action added.
    virtual void undo() = 0;

    // Queues the updater in front of the entry the action runs in (or at the tail without
    // one) and waits for it; kWorkNotFinished.
    ZUtils::Result queueUpdater(FileUpdater* updater, ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle);
    ZUtils::Result failWith(ZUtils::Result failure);

    uint32_t mStage = kStart;
    bool mCancelled = false;

private:
    ZUtils::Result step(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle);

    ZUtils::Result mUpdaterCancelled;
    ZUtils::Result mUnknownStage;
    ZUtils::Ptr<ZUtils::WorkHandle> mUpdaterEntry;
    ZUtils::Ptr<ZUtils::WorkQueue> mQueue;
    ZUtils::Result mFailure = ZUtils::kFailure;
};

} // namespace HV
