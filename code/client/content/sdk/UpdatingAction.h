// The load actions that have the content file updater bring their files up to date
// before they go on: stage 0 hands a file updater to the download scheduler's lanes
// and leaves the work queue (kContentFetching), so that a server that hangs or
// trickles holds back no other background work; stage 1 takes the updater's result
// once the content manager has queued the action again, and stage 2 does the action's
// own work. A server failure leaves the action failed until the content manager runs
// it again, when it starts over.
#pragma once

#include <stdint.h>

#include "FileWait.h"
#include "content/Content.h"
#include "content/ContentActions.h"
#include "task/Task.h"
#include "zutils/Implement.h"

namespace HV {

template <class Interface>
class UpdatingAction : public ZUtils::Implement<Interface, FileWait> {
public:
    // Runs the current stage; a cancel before or during it undoes the action's work and
    // answers kWorkNotFinished.
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    // Logs, cancels the updater's download and undoes the action's work; 0.
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override;

    bool filesSettled() override;

    enum Stage : uint32_t { kStart = 0, kWaiting = 1, kFetched = 2, kDone = 3, kFailed = 4 };

protected:
    UpdatingAction(ZUtils::Result updaterCancelled, ZUtils::Result unknownStage)
        : mUpdaterCancelled(updaterCancelled), mUnknownStage(unknownStage)
    {}

    // Stage 0: gives the updater its files and hands it on (fetchFiles), or ends at once.
    virtual ZUtils::Result start() = 0;
    // Stage 1: the answer when the action runs before its updater has ended.
    virtual ZUtils::Result waiting() = 0;
    // Stage 2: the action's own work once its files are up to date.
    virtual ZUtils::Result fetched() = 0;
    virtual void logCancel() = 0;
    // Takes back what the action added.
    virtual void undo() = 0;

    // Hands the updater to the download lanes; kContentFetching, or a failure when
    // there are no lanes.
    ZUtils::Result fetchFiles(FileUpdater* updater);
    ZUtils::Result failWith(ZUtils::Result failure);

    uint32_t mStage = kStart;
    bool mCancelled = false;

private:
    ZUtils::Result step(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle);

    ZUtils::Result mUpdaterCancelled;
    ZUtils::Result mUnknownStage;
    ZUtils::Ptr<FileUpdater> mUpdater;
    ZUtils::Ptr<TaskHandle> mDownload;
    ZUtils::Result mFailure = ZUtils::kFailure;
};

} // namespace HV
