/*
 * Collects posted callbacks and invokes them in posting order when dispatch runs, either by a
 * direct call or from the poll callback that stays registered for the object's lifetime.
 */
#include "CallbackQueueImpl.h"

#include "MessageCategory.h"
#include "zsys23.h"

namespace ZMessage {

CallbackQueueImpl::CallbackQueueImpl()
{
    ZIF_AddPollCallback(&CallbackQueueImpl::pollCallback, this);
}

CallbackQueueImpl::~CallbackQueueImpl()
{
    ZIF_RemovePollCallback(&CallbackQueueImpl::pollCallback, this);
}

int CallbackQueueImpl::pollCallback(void* self)
{
    static_cast<CallbackQueueImpl*>(self)->dispatch();
    return 0;
}

ZUtils::Result CallbackQueueImpl::post(Callback* callback)
{
    if (!callback)
        return ZUtils::raiseError(ZUtils::kFailure, "CallbackQueue::post without a callback", gMessageCategory.id());
    mPending.emplace_back(callback);
    return ZUtils::kSuccess;
}

uint32_t CallbackQueueImpl::dispatch()
{
    if (mPending.empty())
        return 0;
    // Whatever is posted while these run waits for the next dispatch.
    std::vector<ZUtils::Ptr<Callback>> round;
    round.swap(mPending);
    for (ZUtils::Ptr<Callback>& callback : round) {
        callback->invoke();
        // Each reference is dropped right after its callback has run, before the next one starts;
        // the vector keeps its length, so the count returned below is still right.
        callback = nullptr;
    }
    return static_cast<uint32_t>(round.size());
}

} // namespace ZMessage
