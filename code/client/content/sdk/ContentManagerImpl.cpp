/*
 * Feeds content actions to the background work queue one at a time, driven by engine ticks. A tick
 * picks an action, queue() submits it with this object as listener, and the completion or cancel
 * callback settles the outcome and frees the slot for a later tick. The mCurrent members form that
 * slot, and mState decides what a tick may pick. Actions the content server failed wait in
 * mRetries with their own countdowns, so other content can load meanwhile.
 */
#include "ContentManagerImpl.h"

#include <algorithm>

#include "ContentLog.h"
#include "FileWait.h"
#include "content/AttractServices.h"
#include "content/Content.h"
#include "content/ContentActions.h"
#include "zutils/LogSite.h"

namespace HV {

ContentManagerImpl::ContentManagerImpl()
{
    mTicks.create(ZMessage::CTickBroadcaster::kCLSID);
    if (mTicks)
        mTicks->addListener(this, 0, 0.0f, 0, 0);
    ZUtils::Ptr<InfospaceSecurity> security;
    if (ZUtils::succeeded(security.create(CInfospaceSecurity::kCLSID)))
        security->getAccount(mAccount.put());
}

ContentManagerImpl::~ContentManagerImpl()
{
    if (mTicks)
        mTicks->removeListener(this);
    mCurrentNode = nullptr;
    mCurrentEntry = nullptr;
    mCurrentAction = nullptr;
    forgetRetries();
    mNodesByName.clear();
    mNodes.clear();
    mUserInterface = nullptr;
}

ZUtils::Result ContentManagerImpl::loadInfospace()
{
    // A failed manager is refused too; abort, or an unload that completes, brings it back to idle.
    if (mState != kIdle)
        return ZUtils::kFailure;
    Z_LOG_INFO(kContentCategory, "Loading infospace");
    // Set before queuing, since the action may end during the submit and workCompleted reads the
    // state.
    mState = kLoading;
    ZUtils::Ptr<GetClickableInfonodeAction> reader;
    if (ZUtils::succeeded(reader.create(kGetClickableInfonodeActionClass))) {
        reader->setName(kRootInfonode);
        queue(reader.get(), nullptr, false);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ContentManagerImpl::addClickableInfonode(ClickableInfonode* node, const char* name)
{
    // queueNextAction searches this list in order, so nodes registered earlier are served first.
    mNodes.emplace_back(node);
    mNodesByName.try_emplace(name ? name : "", node);
    return ZUtils::kSuccess;
}

ZUtils::Result ContentManagerImpl::getClickableInfonode(const char* name, ClickableInfonode** out)
{
    auto found = mNodesByName.find(name ? name : "");
    if (found == mNodesByName.end())
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<ClickableInfonode>(found->second).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ContentManagerImpl::removeClickableInfonode(const char* name)
{
    auto found = mNodesByName.find(name ? name : "");
    if (found == mNodesByName.end())
        return ZUtils::kFailure;
    // The search compares against the map's entry, so that entry is erased only afterwards.
    auto listed = std::find_if(mNodes.begin(), mNodes.end(), [&](const ZUtils::Ptr<ClickableInfonode>& node) {
        return node.get() == found->second.get();
    });
    if (listed != mNodes.end())
        mNodes.erase(listed);
    mNodesByName.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result ContentManagerImpl::unloadInfospace()
{
    if (mState == kIdle)
        return ZUtils::kSuccess;
    if (mState == kUnloading)
        return ZUtils::kFailure;
    // The cancel below empties the slot, and the next tick, finding this state, submits the unload
    // of the root. This works from the failed state as well.
    mState = kUnloading;
    cancelCurrent();
    return ZUtils::kSuccess;
}

bool ContentManagerImpl::isUnloading()
{
    return mState == kUnloading;
}

ZUtils::Result ContentManagerImpl::abort()
{
    mState = kIdle;
    cancelCurrent();
    return ZUtils::kSuccess;
}

void ContentManagerImpl::cancelCurrent()
{
    // Waiting retries are dropped even when no action is running.
    forgetRetries();
    if (!mCurrentAction)
        return;
    // Tells workCancelled that the cancel is our own and no failure. It stays set until the next
    // queue() call.
    mCancelling = true;
    ZUtils::CBackgroundWorkQueue queue;
    // An action waiting for its files has no queue entry, as workCompleted cleared it, so it is
    // cancelled directly.
    if (queue && mCurrentEntry)
        queue->cancel(mCurrentEntry.get());
    else if (mFetching)
        mCurrentAction->cancel(queue.get());
    releaseCurrent();
}

void ContentManagerImpl::releaseCurrent()
{
    mCurrentAction = nullptr;
    mCurrentEntry = nullptr;
    mCurrentNode = nullptr;
    mFetching = false;
}

void ContentManagerImpl::queue(ContentAction* action, ClickableInfonode* node, bool front)
{
    ZUtils::CBackgroundWorkQueue queue;
    if (!queue)
        return;
    // The action and its node are kept before the queue can report the end.
    mCurrentAction = action;
    mCurrentNode = node;
    mCancelling = false;
    mFetching = false;
    ZUtils::Ptr<ZUtils::WorkHandle> entry;
    const ZUtils::Result result = front ? queue->submitAfter(action, nullptr, entry.put(), this)
                                        : queue->submit(action, nullptr, entry.put(), this);
    // A refused submit stops the manager even while loading, unlike an action that fails after it
    // was accepted.
    if (ZUtils::failed(result)) {
        releaseCurrent();
        mState = kFailed;
        reportFailure(result);
        return;
    }
    // The action may have ended during the submit and released the slot; its entry is then not
    // kept.
    if (mCurrentAction.get() == action)
        mCurrentEntry = entry;
}

void ContentManagerImpl::retryLater(ZUtils::Result result)
{
    // A wait of 0 means none was served yet and gives the first delay; otherwise it doubles up to
    // the cap, so 4 s becomes 8 s if the cap allows.
    const float backOff =
        mCurrentBackOff > 0.0f ? std::min(mCurrentBackOff * 2.0f, kLongestRetrySeconds) : kFirstRetrySeconds;
    Z_LOG_WARNING(kContentCategory, "The content server failed (0x%08x); the content is asked for again in %.0f s",
                  static_cast<unsigned>(result), backOff);
    mRetries.push_back({mCurrentAction, mCurrentNode, backOff, backOff});
    releaseCurrent();
}

bool ContentManagerImpl::queueDueRetry()
{
    for (auto retry = mRetries.begin(); retry != mRetries.end(); ++retry) {
        if (retry->in > 0.0f)
            continue;
        // Moved out and erased before queuing, because a callback during the submit may change
        // mRetries and invalidate the iterator.
        Retry due = std::move(*retry);
        mRetries.erase(retry);
        queue(due.action.get(), due.node.get(), false);
        // Restores the wait this action has served, so that a later server failure doubles it.
        mCurrentBackOff = due.backOff;
        return true;
    }
    return false;
}

void ContentManagerImpl::forgetRetries()
{
    mRetries.clear();
    mCurrentBackOff = 0.0f;
}

void ContentManagerImpl::reportFailure(ZUtils::Result result)
{
    if (mAccount)
        mAccount->reportError(result, 0);
}

bool ContentManagerImpl::userInterfaceIsFading()
{
    // The user interface is asked for once: without one nothing ever fades, and
    // every later tick would report the missing class again.
    if (!mUserInterfaceSought) {
        mUserInterfaceSought = true;
        mUserInterface.create(kHalvoranUIClass);
    }
    // The menu's fade level is above 0 while it is visible or fading out.
    return mUserInterface && mUserInterface->isMenuVisible();
}

bool ContentManagerImpl::queueNextAction()
{
    // Snapshots: queuing may run the action at once and change the list.
    const std::vector<ZUtils::Ptr<ClickableInfonode>> nodes = mNodes;
    // The luxury pass is reached only when no node in the snapshot has a required action queued.
    for (const ZUtils::Ptr<ClickableInfonode>& node : nodes) {
        ZUtils::Ptr<LoadAction> action;
        if (ZUtils::succeeded(node->popRequiredAction(action.put()))) {
            queue(action.get(), node.get(), false);
            return true;
        }
    }
    // Luxury content pauses while the menu shows; a later tick asks again.
    if (userInterfaceIsFading())
        return false;
    for (const ZUtils::Ptr<ClickableInfonode>& node : nodes) {
        ZUtils::Ptr<LoadAction> action;
        if (ZUtils::succeeded(node->popLuxuryAction(action.put()))) {
            queue(action.get(), node.get(), false);
            return true;
        }
    }
    return false;
}

ZUtils::Result ContentManagerImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    // Countdowns run even while another action holds the slot. A wait of 1 s with ticks of 0.25 s
    // is due on the fourth tick.
    for (Retry& retry : mRetries)
        retry.in -= seconds;
    if (mFetching) {
        // The action waits for its files on the download lanes, out of the queue.
        ZUtils::Ptr<FileWait> wait;
        // The same action is submitted again with its node once its files have settled, or at once
        // if it has no FileWait to ask.
        if (ZUtils::failed(wait.query(mCurrentAction.get())) || wait->filesSettled())
            queue(mCurrentAction.get(), mCurrentNode.get(), false);
        return ZUtils::kSuccess;
    }
    if (mState == kFailed || mCurrentAction)
        return ZUtils::kSuccess;
    if (mState == kLoading) {
        // A due retry goes ahead of actions not yet started.
        if (!queueDueRetry())
            queueNextAction();
    } else if (mState == kUnloading) {
        ZUtils::Ptr<UnloadClickableInfonodeAction> unload;
        if (ZUtils::succeeded(unload.create(kUnloadClickableInfonodeActionClass))) {
            unload->setName(kRootInfonode);
            // No node is passed, so the completed unload leaves no undo behind.
            queue(unload.get(), nullptr, true);
        }
    }
    return ZUtils::kSuccess;
}

void ContentManagerImpl::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::Result result)
{
    // This is a success code, so it must be tested first: otherwise the unfinished action would be
    // released and its undo kept. Action and node stay in the slot for the resubmit.
    if (result == kContentFetching) {
        mCurrentEntry = nullptr;
        mFetching = true;
        return;
    }
    // Only loading retries; during an unload the same result falls through and stops the manager.
    if (result == kContentServerFailed && mState == kLoading) {
        retryLater(result);
        return;
    }
    if (ZUtils::failed(result) && mState == kLoading) {
        // Only this action's content is lost: the others still load.
        Z_LOG_ERROR(kContentCategory, "A content action failed (0x%08x); the rest of the content goes on loading",
                    static_cast<unsigned>(result));
        reportFailure(result);
        releaseCurrent();
        mCurrentBackOff = 0.0f;
        return;
    }
    // Loading failures have returned by now, so this is chiefly a failed unload, which stops the
    // manager.
    if (ZUtils::failed(result)) {
        mState = kFailed;
        reportFailure(result);
        releaseCurrent();
        return;
    }
    // The root's reader was queued without a node, so no undo is kept for it here.
    if (mCurrentNode) {
        ZUtils::Ptr<LoadAction> finished;
        if (mCurrentAction && ZUtils::succeeded(finished.query(mCurrentAction.get())))
            mCurrentNode->pushUnloadAction(finished.get());
    }
    releaseCurrent();
    mCurrentBackOff = 0.0f;
    // One action unloads the whole tree from the root, so its completion ends the unloading, and
    // nodes still registered are dropped.
    if (mState == kUnloading) {
        Z_LOG_INFO(kContentCategory, "Finished unloading infospace");
        mNodes.clear();
        mNodesByName.clear();
        mState = kIdle;
    }
}

void ContentManagerImpl::workCancelled(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    // cancelCurrent releases the slot itself; only a cancel from elsewhere counts as a failure.
    if (mCancelling)
        return;
    mCurrentAction = nullptr;
    mCurrentEntry = nullptr;
    mState = kFailed;
    reportFailure(kContentCancelledElsewhere);
}

} // namespace HV
