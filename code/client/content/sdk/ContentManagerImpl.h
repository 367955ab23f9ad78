// The content manager (see content/ContentManager.h). It keeps exactly one action of
// its own queued, running or waiting for its files on the download lanes (when the
// ticks queue it again once they have come); the engine's ticks pick the next one. An action that fails
// while the infospace loads does not stop the others: one that failed on the server's
// account waits out its back-off while the others go on, and is then queued again; one
// that failed otherwise (a broken description) is reported and left out.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "content/AttractServices.h"
#include "content/ContentManager.h"
#include "zaccount/InfospaceSecurity.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"

namespace HV {

class ContentManagerImpl : public ZUtils::Implement<ContentManager, ZUtils::WorkQueueListener, ZMessage::TickListener> {
public:
    ContentManagerImpl();
    ~ContentManagerImpl() override;

    ZUtils::Result loadInfospace() override;
    ZUtils::Result addClickableInfonode(ClickableInfonode* node, const char* name) override;
    ZUtils::Result getClickableInfonode(const char* name, ClickableInfonode** out) override;
    ZUtils::Result removeClickableInfonode(const char* name) override;
    ZUtils::Result unloadInfospace() override;
    bool isUnloading() override;
    ZUtils::Result abort() override;

    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

    enum State : uint32_t { kIdle = 0, kLoading = 1, kUnloading = 2, kFailed = 3 };

private:
    void queue(ContentAction* action, ClickableInfonode* node, bool front);
    void cancelCurrent();
    void releaseCurrent();
    void reportFailure(ZUtils::Result result);
    bool queueNextAction();
    bool userInterfaceIsFading();
    // Keeps the action that failed on the server's account, to be queued again once its
    // back-off has passed; an action's back-off doubles with every failure in a row.
    void retryLater(ZUtils::Result result);
    // Queues the first action whose back-off has passed; whether there was one.
    bool queueDueRetry();
    void forgetRetries();

    // The back-off after the first server failure and its ceiling, in seconds.
    static constexpr float kFirstRetrySeconds = 2.0f;
    static constexpr float kLongestRetrySeconds = 60.0f;

    ZUtils::Ptr<ZMessage::TickBroadcaster> mTicks;
    ZUtils::Ptr<InfospaceAccount> mAccount;
    uint32_t mState = kIdle;
    std::vector<ZUtils::Ptr<ClickableInfonode>> mNodes;
    std::map<std::string, ZUtils::Ptr<ClickableInfonode>> mNodesByName;
    ZUtils::Ptr<ContentAction> mCurrentAction;
    ZUtils::Ptr<ZUtils::WorkHandle> mCurrentEntry;
    ZUtils::Ptr<ClickableInfonode> mCurrentNode;
    struct Retry {
        ZUtils::Ptr<ContentAction> action;
        ZUtils::Ptr<ClickableInfonode> node;
        float in = 0.0f;
        float backOff = 0.0f;
    };
    std::vector<Retry> mRetries;
    // The back-off the current action waited before it was queued again (0: none).
    float mCurrentBackOff = 0.0f;
    bool mCancelling = false;
    // The current action has left the queue while its files are fetched.
    bool mFetching = false;
    ZUtils::Ptr<HalvoranUI> mUserInterface;
    bool mUserInterfaceSought = false;
};

} // namespace HV
