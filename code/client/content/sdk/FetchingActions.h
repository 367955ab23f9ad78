// The load actions that fetch content files before they add what the files hold:
// attract shots (added to the attract data) and a documentary (added to the
// documentary manager). Stage 0 queues a file updater in front of the action; once
// it has ended, stage 2 opens the files as databases and adds the named objects.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "content/ContentActions.h"
#include "zutils/Implement.h"

namespace HV {

// The failure codes of one fetching action.
struct FetchingCodes {
    ZUtils::Result processedWhileWaiting;
    ZUtils::Result lookUpFailed;
    ZUtils::Result updaterCancelled;
    ZUtils::Result unknownStage;
};

template <class Interface>
class FetchingAction : public ZUtils::Implement<Interface, ZUtils::WorkQueueListener> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override;
    ZUtils::Result addFile(const char* name) override;

    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

    enum Stage : uint32_t { kStart = 0, kWaiting = 1, kFetched = 2, kDone = 3, kFailed = 4 };

protected:
    explicit FetchingAction(const FetchingCodes& codes) : mCodes(codes) {}

    // The log line for one file given to the updater.
    virtual void logFile(const std::string& file) = 0;
    virtual void logCancel() = 0;
    // Adds the objects the files hold; 0, or the failure (after which the stage is
    // failed).
    virtual ZUtils::Result addContent() = 0;
    // Takes back what addContent added.
    virtual void undo() = 0;

    ZUtils::Result failWith(ZUtils::Result failure);
    bool mCancelled = false;

private:
    ZUtils::Result step(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle);
    ZUtils::Result start(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle);
    ZUtils::Result openFiles();

    FetchingCodes mCodes;
    uint32_t mStage = kStart;
    std::vector<std::string> mFiles;
    ZUtils::Ptr<ZUtils::WorkHandle> mUpdaterEntry;
    ZUtils::Ptr<ZUtils::WorkQueue> mQueue;
    ZUtils::Result mFailure = ZUtils::kFailure;
};

class GetAttractShotsActionImpl : public FetchingAction<GetAttractShotsAction> {
public:
    GetAttractShotsActionImpl();
    ZUtils::Result addShot(const char* name) override;
    ZUtils::Result createUnloadAction(UnloadAction** out) override;

private:
    void logFile(const std::string& file) override;
    void logCancel() override;
    ZUtils::Result addContent() override;
    void undo() override;

    std::vector<std::string> mShots;
};

class GetDocumentaryActionImpl : public FetchingAction<GetDocumentaryAction> {
public:
    GetDocumentaryActionImpl();
    ZUtils::Result setDocumentary(const char* name) override;
    ZUtils::Result createUnloadAction(UnloadAction** out) override;

private:
    void logFile(const std::string& file) override;
    void logCancel() override;
    ZUtils::Result addContent() override;
    void undo() override;

    std::string mDocumentary;
};

} // namespace HV
