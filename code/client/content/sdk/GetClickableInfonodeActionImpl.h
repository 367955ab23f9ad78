// The info-node reader (see content/ContentActions.h): stage 0 queues the file
// updater for "<name>.yaml" in front of itself, stage 2 reads the description, builds
// the node and registers it with the content manager.
#pragma once

#include <stdint.h>

#include <string>

#include "content/ContentActions.h"
#include "zutils/Implement.h"

namespace HV {

class ClickableInfonode;
class ClickableInfonodeDescription;

class GetClickableInfonodeActionImpl : public ZUtils::Implement<GetClickableInfonodeAction, ZUtils::WorkQueueListener> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override;
    ZUtils::Result createUnloadAction(UnloadAction** out) override;
    ZUtils::Result setName(const char* name) override;

    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

    enum Stage : uint32_t { kStart = 0, kWaiting = 1, kFetched = 2, kDone = 3, kFailed = 4 };

private:
    ZUtils::Result step(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle);
    ZUtils::Result start(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle);
    ZUtils::Result read();
    ZUtils::Result failWith(ZUtils::Result failure);
    ZUtils::Ptr<ClickableInfonode> build(const ClickableInfonodeDescription& description);
    void removeNode();

    uint32_t mStage = kStart;
    std::string mName;
    ZUtils::Ptr<ZUtils::WorkHandle> mUpdaterEntry;
    ZUtils::Ptr<ZUtils::WorkQueue> mQueue;
    ZUtils::Result mFailure = ZUtils::kFailure;
    bool mCancelled = false;
    // The node was registered before this reader ran: it read nothing and undoes nothing.
    bool mAlreadyLoaded = false;
};

} // namespace HV
