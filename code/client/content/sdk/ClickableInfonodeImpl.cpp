/*
 * Holds one node's load actions until they are taken and turns finished ones into the actions that
 * undo them. A load action enters at the back of its deque and leaves at the front, while undo
 * actions are pushed and popped at the same end of a vector. A pop moves its reference out to the
 * caller, so the node keeps nothing of what it has handed over.
 */
#include "ClickableInfonodeImpl.h"

namespace HV {

ClickableInfonodeImpl::~ClickableInfonodeImpl()
{
    // The unload, luxury and required actions go before the clickable.
    mUnloadActions.clear();
    mLuxuryActions.clear();
    mRequiredActions.clear();
    mClickable = nullptr;
}

ZUtils::Result ClickableInfonodeImpl::add(std::deque<ZUtils::Ptr<LoadAction>>& queue, LoadAction* action)
{
    if (!action)
        return ZUtils::kFailure;
    queue.emplace_back(action);
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableInfonodeImpl::popFront(std::deque<ZUtils::Ptr<LoadAction>>& queue, LoadAction** out)
{
    if (queue.empty())
        return ZUtils::kFailure;
    *out = queue.front().detach();
    // The detach has already emptied this entry, so removing it does not release the caller's
    // action.
    queue.pop_front();
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableInfonodeImpl::addRequiredAction(LoadAction* action)
{
    return add(mRequiredActions, action);
}
ZUtils::Result ClickableInfonodeImpl::addLuxuryAction(LoadAction* action)
{
    return add(mLuxuryActions, action);
}
ZUtils::Result ClickableInfonodeImpl::popRequiredAction(LoadAction** out)
{
    return popFront(mRequiredActions, out);
}
ZUtils::Result ClickableInfonodeImpl::popLuxuryAction(LoadAction** out)
{
    return popFront(mLuxuryActions, out);
}

ZUtils::Result ClickableInfonodeImpl::pushUnloadAction(LoadAction* finished)
{
    ZUtils::Ptr<UnloadAction> undo;
    // A null action, a failed creation or a null undo leaves the stack as it was.
    if (finished && ZUtils::succeeded(finished->createUnloadAction(undo.put())) && undo)
        mUnloadActions.push_back(std::move(undo));
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableInfonodeImpl::popUnloadAction(UnloadAction** out)
{
    if (mUnloadActions.empty())
        return ZUtils::kFailure;
    *out = mUnloadActions.back().detach();
    // After A and then B have loaded, the undo of B leaves first and that of A second.
    mUnloadActions.pop_back();
    return ZUtils::kSuccess;
}

} // namespace HV
