#include "ActionManagerImpl.h"

#include <algorithm>

#include "zsdescriptions/StudioServices.h"
#include "EntryManagerImpl.h"

namespace ZStudioHost {

ZUtils::Result CompoundActionImpl::undo()
{
    for (auto action = mActions.rbegin(); action != mActions.rend(); ++action) {
        const ZUtils::Result result = (*action)->undo();
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundActionImpl::redo()
{
    for (ZUtils::Ptr<ZStudio::Action>& action : mActions) {
        const ZUtils::Result result = action->redo();
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundActionImpl::setText(const char* text)
{
    mText = text ? text : "";
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundActionImpl::setFlag(int32_t flag)
{
    mFlag = flag;
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundActionImpl::addAction(ZStudio::Action* action)
{
    if (!action)
        return ZUtils::kFailure;
    mActions.emplace_back(action);
    return ZUtils::kSuccess;
}

void ActionManagerImpl::changed()
{
    if (mListener)
        mListener();
}

ZUtils::Result ActionManagerImpl::beginCompound(ZStudio::CompoundAction* action)
{
    if (!action || std::any_of(mOpen.begin(), mOpen.end(), [action](const auto& open) { return open.get() == action; }))
        return ZUtils::kFailure;
    mOpen.emplace_back(action);
    mMergeable = false;
    return ZUtils::kSuccess;
}

ZUtils::Result ActionManagerImpl::commitCompound(ZStudio::CompoundAction* action)
{
    if (mOpen.empty() || mOpen.back().get() != action)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZStudio::CompoundAction> closed = mOpen.back();
    mOpen.pop_back();
    if (closed->getActionCount() == 0)
        return ZUtils::kSuccess;
    const ZUtils::Result result = addAction(closed.get());
    mMergeable = false;
    return result;
}

ZUtils::Result ActionManagerImpl::cancelCompound(ZStudio::CompoundAction* action, int32_t flag)
{
    if (mOpen.empty() || mOpen.back().get() != action)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZStudio::CompoundAction> closed = mOpen.back();
    mOpen.pop_back();
    mMergeable = false;
    const ZUtils::Result result = flag ? closed->undo() : ZUtils::kSuccess;
    changed();
    return result;
}

ZUtils::Result ActionManagerImpl::addAction(ZStudio::Action* action)
{
    if (!action)
        return ZUtils::kFailure;
    if (!mOpen.empty()) {
        ZStudio::CompoundAction* inner = mOpen.back().get();
        auto* own = dynamic_cast<CompoundActionImpl*>(inner);
        if (mMergeable && own && own->last() && own->last()->mergeWith(action))
            return ZUtils::kSuccess;
        mMergeable = mBracketOpen;
        return inner->addAction(action);
    }
    // A new step drops the undone ones.
    mSteps.resize(mDone);
    if (mMergeable && !mSteps.empty() && mSteps.back()->mergeWith(action)) {
        changed();
        return ZUtils::kSuccess;
    }
    mSteps.emplace_back(action);
    mDone = mSteps.size();
    mMergeable = mBracketOpen;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result ActionManagerImpl::changeBracket(int32_t open)
{
    mBracketOpen = open != 0;
    // A new bracket starts a new step; closing one ends merging into the last.
    mMergeable = false;
    return ZUtils::kSuccess;
}

ZUtils::Result ActionManagerImpl::undo()
{
    if (!canUndo())
        return ZUtils::kFailure;
    mMergeable = false;
    --mDone;
    const ZUtils::Result result = mSteps[mDone]->undo();
    changed();
    return result;
}

ZUtils::Result ActionManagerImpl::redo()
{
    if (!canRedo())
        return ZUtils::kFailure;
    mMergeable = false;
    const ZUtils::Result result = mSteps[mDone]->redo();
    ++mDone;
    changed();
    return result;
}

const char* ActionManagerImpl::getUndoText()
{
    return canUndo() ? mSteps[mDone - 1]->getDescription() : "";
}

const char* ActionManagerImpl::getRedoText()
{
    return canRedo() ? mSteps[mDone]->getDescription() : "";
}

ZUtils::Result ActionManagerImpl::clear()
{
    mSteps.clear();
    mOpen.clear();
    mDone = 0;
    mMergeable = false;
    mBracketOpen = false;
    changed();
    return ZUtils::kSuccess;
}

ActionManagerImpl* hostActions()
{
    ZUtils::Ptr<ZStudio::ActionManager> manager(ZStudio::kActionManagerClass);
    return static_cast<ActionManagerImpl*>(manager.get());
}

ValueChangeAction::ValueChangeAction(ZStudio::Entry* entry, ZStudio::Value* value, ZStudio::Variant* before,
                                     ZStudio::Variant* after)
    : mEntry(entry), mValue(value), mBefore(ZStudio::newVariant()), mAfter(ZStudio::newVariant())
{
    if (mBefore && before)
        mBefore->assign(before);
    if (mAfter && after)
        mAfter->assign(after);
    ZUtils::Ptr<ZStudio::ControlDesc> description;
    const char* label = nullptr;
    if (mValue && ZUtils::succeeded(mValue->getDesc(description.put())) && description)
        label = description->getLabel();
    mText = std::string("Change ") + (label && *label ? label : "value");
}

bool ValueChangeAction::mergeWith(ZStudio::Action* other)
{
    // Plug-ins' actions may answer any id: only the host's value changes merge.
    auto* next = dynamic_cast<ValueChangeAction*>(other);
    if (!next || next->mValue.get() != mValue.get() || next->mEntry.get() != mEntry.get())
        return false;
    mAfter->assign(next->mAfter.get());
    return true;
}

ZUtils::Result ValueChangeAction::apply(ZStudio::Variant* variant)
{
    if (!mValue || !variant)
        return ZUtils::kFailure;
    const ZUtils::Result result = mValue->setValue(variant);
    if (ZUtils::failed(result))
        return result;
    if (EntryManagerImpl* entries = hostEntries()) {
        if (auto* entry = dynamic_cast<EntryImpl*>(mEntry.get()))
            entry->markModified();
        entries->notifyChanged(mEntry.get());
    }
    return result;
}

ZUtils::Result ValueChangeServiceImpl::requestChange(ZStudio::Entry* entry, ZStudio::Value* value,
                                                     ZStudio::Variant* variant)
{
    if (!value || !variant)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZStudio::Variant> before;
    value->getValue(before.put());
    ZUtils::Ptr<ValueChangeAction> action = ZUtils::make<ValueChangeAction>(entry, value, before.get(), variant);
    const ZUtils::Result result = action->redo();
    if (ZUtils::failed(result))
        return result;
    // A change the value adjusted records what it kept; one it kept nothing of, nothing.
    ZUtils::Ptr<ZStudio::Variant> after;
    if (ZUtils::succeeded(value->getValue(after.put())) && after) {
        if (before && after->equals(before.get()))
            return result;
        action = ZUtils::make<ValueChangeAction>(entry, value, before.get(), after.get());
    }
    hostActions()->addAction(action.get());
    return result;
}

} // namespace ZStudioHost
