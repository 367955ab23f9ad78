/*
 * Undo history kept as one list of already performed actions, split by mDone into done steps and
 * undone ones. Actions arrive through addAction, which merges them into the last step, puts them
 * into the innermost open compound or appends them as a new step. The value-change service feeds
 * that path: it performs the change, lets refusals set it back, records what remains and then
 * releases the follow-up changes that queued meanwhile. mMergeable is shared by nearly all of
 * these paths and is cleared wherever the next action must not be absorbed by the last.
 */
#include "ActionManagerImpl.h"

#include <algorithm>

#include <QTimer>

#include "EntryManagerImpl.h"
#include "ProjectArchive.h"
#include "zio/Persistent.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/LogSite.h"

namespace ZStudioHost {

ZUtils::Result CompoundActionImpl::undo()
{
    // With three actions and a failure at index 0, undone is 1, so indexes 1 and 2 are redone in
    // their first order; the failing action itself is left alone and must have changed nothing.
    for (size_t undone = mActions.size(); undone > 0; --undone) {
        const ZUtils::Result result = mActions[undone - 1]->undo();
        if (ZUtils::failed(result)) {
            // The step stays done whole: what it undid is done again.
            for (size_t i = undone; i < mActions.size(); ++i)
                mActions[i]->redo();
            return result;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundActionImpl::redo()
{
    for (size_t redone = 0; redone < mActions.size(); ++redone) {
        const ZUtils::Result result = mActions[redone]->redo();
        // A failure at index 2 undoes indexes 1 and 0, not 2.
        if (ZUtils::failed(result)) {
            // The step stays undone whole: what it redid is undone again.
            for (size_t i = redone; i > 0; --i)
                mActions[i - 1]->undo();
            return result;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundActionImpl::setText(const char* text)
{
    mText = text ? text : "";
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundActionImpl::addAction(ZStudio::Action* action)
{
    // The action is stored, not run: the caller has already performed it.
    if (!action)
        return ZUtils::kFailure;
    mActions.emplace_back(action);
    return ZUtils::kSuccess;
}

ZUtils::Result CompoundActionImpl::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    *classId = ZStudio::kCompoundActionClass;
    *version = kVersion;
    return ZUtils::kSuccess;
}

// One path both writes and reads, so the order of the calls is the stored format. When reading,
// size and count are overwritten by the archive's values. A failed read can leave null slots in
// mActions, so the compound is usable only after success.
ZUtils::Result CompoundActionImpl::persist(ZIO::Codec* archive, uint32_t version)
{
    if (archive->isReading() && version > kVersion) {
        Z_LOG_ERROR("zstudio", "Cannot restore compoundAction version '%u' expected version '%u' or earlier", version,
                    kVersion);
        return ZUtils::kFailure;
    }
    uint32_t size = static_cast<uint32_t>(mText.size());
    uint32_t count = static_cast<uint32_t>(mActions.size());
    ZUtils::Result result = codeCount(archive, "textSize", &size, 1);
    // The buffer must have its full length before codeData fills it in place.
    if (ZUtils::succeeded(result) && archive->isReading())
        mText.assign(size, '\0');
    if (ZUtils::succeeded(result) && size)
        result = archive->codeData("text", size, mText.data());
    if (ZUtils::succeeded(result))
        result = archive->codeInt32("flag", &mFlag);
    if (ZUtils::succeeded(result))
        result = codeCount(archive, "count", &count, kStoredBytes);
    if (ZUtils::succeeded(result) && archive->isReading())
        mActions.assign(count, nullptr);
    for (uint32_t i = 0; i < count && ZUtils::succeeded(result); ++i)
        result = codeAction(archive, mActions[i]);
    return result;
}

bool CompoundActionImpl::isStorable()
{
    return std::all_of(mActions.begin(), mActions.end(), [](const ZUtils::Ptr<ZStudio::Action>& action) {
        // The qualified name is needed: inside the class, plain isStorable finds the member
        // without parameters. An empty compound counts as storable.
        return ZStudioHost::isStorable(action.get());
    });
}

void ActionManagerImpl::changed()
{
    if (mListener)
        mListener();
}

ZUtils::Result ActionManagerImpl::beginCompound(ZStudio::CompoundAction* action)
{
    // Opening a compound twice would make it contain itself once committed.
    if (!action || std::any_of(mOpen.begin(), mOpen.end(), [action](const auto& open) { return open.get() == action; }))
        return ZUtils::kFailure;
    mOpen.emplace_back(action);
    mMergeable = false;
    return ZUtils::kSuccess;
}

ZUtils::Result ActionManagerImpl::commitCompound(ZStudio::CompoundAction* action)
{
    // Compounds close strictly innermost first; another one is refused and stays open.
    if (mOpen.empty() || mOpen.back().get() != action)
        return ZUtils::kFailure;
    // This reference keeps the compound alive once it is popped.
    ZUtils::Ptr<ZStudio::CompoundAction> closed = mOpen.back();
    mOpen.pop_back();
    // An empty compound leaves no step and so does not drop the undone steps either.
    if (closed->getActionCount() == 0)
        return ZUtils::kSuccess;
    // With the compound popped, addAction puts it into the enclosing compound or, if none is open,
    // into the history.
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
    // A zero flag forgets the actions but leaves their changes standing. The compound is closed
    // even when its undo fails.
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
        // Inside a bracket the next action may merge into this one; outside, each action stays
        // separate.
        mMergeable = mBracketOpen;
        return inner->addAction(action);
    }
    // A new step drops the undone ones (a saved position among them is gone).
    if (mSaved != kNoPosition && mSaved > mDone)
        mSaved = kNoPosition;
    // With five steps and three done, steps 3 and 4 go. A saved position of 5 is lost with them,
    // while one of 2 remains valid.
    mSteps.resize(mDone);
    if (mMergeable && !mSteps.empty() && mSteps.back()->mergeWith(action)) {
        // The last step changed: the state after it is no longer the saved one.
        if (mSaved == mDone)
            mSaved = kNoPosition;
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
    // A plain flag, not a count: brackets do not nest, and one close ends them.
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
    // The copy keeps the step alive should its own undo change the history. For the same reason
    // the failure branch checks that the step still stands at mDone before counting it as done
    // again.
    const ZUtils::Ptr<ZStudio::Action> step = mSteps[mDone];
    mReplaying = true;
    const ZUtils::Result result = step->undo();
    mReplaying = false;
    // A step that could not be undone is still done.
    if (ZUtils::failed(result) && mDone < mSteps.size() && mSteps[mDone].get() == step.get())
        ++mDone;
    changed();
    return result;
}

ZUtils::Result ActionManagerImpl::redo()
{
    if (!canRedo())
        return ZUtils::kFailure;
    mMergeable = false;
    mReplaying = true;
    // mDone is both the number of done steps and the index of the first undone one.
    const ZUtils::Result result = mSteps[mDone]->redo();
    mReplaying = false;
    // A step that could not be redone is still undone.
    if (ZUtils::succeeded(result))
        ++mDone;
    changed();
    return result;
}

ZUtils::Result ActionManagerImpl::addFollower(ZStudio::Action* done)
{
    if (!done)
        return ZUtils::kFailure;
    if (mReplaying)
        return ZUtils::kSuccess;
    // The step of the value change does not exist yet; joining now would attach the follower to
    // the step before it.
    if (mChanging > 0) {
        mFollowers.emplace_back(done);
        return ZUtils::kSuccess;
    }
    joinLastStep(done);
    return ZUtils::kSuccess;
}

void ActionManagerImpl::endValueChange(bool recorded)
{
    // Only the outermost end releases the followers, and its `recorded` is the one that counts. An
    // end without a begin is ignored.
    if (mChanging == 0 || --mChanging > 0)
        return;
    std::vector<ZUtils::Ptr<ZStudio::Action>> followers = std::move(mFollowers);
    mFollowers.clear();
    for (const ZUtils::Ptr<ZStudio::Action>& follower : followers) {
        if (recorded)
            joinLastStep(follower.get());
        else
            addAction(follower.get());
        // Once the first follower has made a step, the others join it: three followers of an
        // unrecorded change give one step, not three.
        recorded = true;
    }
}

void ActionManagerImpl::refuseValueChange(std::function<void()> restore)
{
    if (mChanging > 0)
        mRefusals.push_back(std::move(restore));
    else
        QTimer::singleShot(0, std::move(restore));
}

void ActionManagerImpl::settleRefusals()
{
    // The list is emptied first because a restore may set values and cause new refusals, which
    // then wait for the next call.
    std::vector<std::function<void()>> refusals = std::move(mRefusals);
    mRefusals.clear();
    for (const std::function<void()>& restore : refusals)
        restore();
}

void ActionManagerImpl::joinLastStep(ZStudio::Action* action)
{
    // With a compound open the action belongs in there, and without a done step there is nothing
    // to join.
    if (!mOpen.empty() || mDone == 0) {
        addAction(action);
        return;
    }
    ZUtils::Ptr<ZStudio::Action> last = mSteps[mDone - 1];
    auto* compound = dynamic_cast<CompoundActionImpl*>(last.get());
    if (!compound) {
        ZUtils::Ptr<CompoundActionImpl> both = ZUtils::make<CompoundActionImpl>();
        if (!both) {
            addAction(action);
            return;
        }
        both->setText(last->getDescription());
        both->addAction(last.get());
        // The compound takes the old step's place, so mDone and the number of steps stay the same.
        // It carries that step's text, so the undo menu reads as before.
        mSteps[mDone - 1] = ZUtils::Ptr<ZStudio::Action>(static_cast<ZStudio::CompoundAction*>(both.get()));
        compound = both.get();
    }
    compound->addAction(action);
    // The state after this step now includes the joined action, so it no longer matches what was
    // saved.
    if (mSaved == mDone)
        mSaved = kNoPosition;
    mMergeable = false;
    changed();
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
    // Cleared where the file was saved, the empty history stands there still; cleared
    // with unsaved changes, no position of it is the saved one.
    mSaved = atSaved() ? 0 : kNoPosition;
    // mSaved had to be settled before this, since atSaved reads mOpen and mDone.
    mSteps.clear();
    mOpen.clear();
    mDone = 0;
    mMergeable = false;
    mBracketOpen = false;
    changed();
    return ZUtils::kSuccess;
}

std::vector<ZUtils::Ptr<ZStudio::Action>> ActionManagerImpl::storableSteps(size_t* done) const
{
    // Example: of six steps four are done, and step 1 cannot be stored. The run goes back to step
    // 2 and on to the end, giving steps 2 to 5 with *done = 2.
    size_t first = mDone;
    while (first > 0 && isStorable(mSteps[first - 1].get()))
        --first;
    size_t end = mDone;
    while (end < mSteps.size() && isStorable(mSteps[end].get()))
        ++end;
    *done = mDone - first;
    return {mSteps.begin() + static_cast<std::ptrdiff_t>(first), mSteps.begin() + static_cast<std::ptrdiff_t>(end)};
}

void ActionManagerImpl::restore(std::vector<ZUtils::Ptr<ZStudio::Action>> steps, size_t done)
{
    mSteps = std::move(steps);
    mOpen.clear();
    // A stored count beyond the restored steps is cut to their number, as undo indexes mSteps with
    // it.
    mDone = std::min(done, mSteps.size());
    mSaved = kNoPosition;
    mMergeable = false;
    mBracketOpen = false;
    changed();
}

ActionManagerImpl* hostActions()
{
    ZUtils::Ptr<ZStudio::ActionManager> manager(ZStudio::kActionManagerClass);
    // The returned pointer is not counted; it relies on the manager living on as the process's
    // single instance, and the cast on that class being implemented by ActionManagerImpl.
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
    // A missing or empty label gives "Change value".
    mText = std::string("Change ") + (label && *label ? label : "value");
}

bool ValueChangeAction::mergeWith(ZStudio::Action* other)
{
    // Plug-ins' actions may answer any id: only the host's value changes merge.
    auto* next = dynamic_cast<ValueChangeAction*>(other);
    if (!next || next->mValue.get() != mValue.get() || next->mEntry.get() != mEntry.get())
        return false;
    // mBefore stays, so 1 to 2 followed by 2 to 5 becomes a single change from 1 to 5.
    mAfter->assign(next->mAfter.get());
    return true;
}

ZUtils::Result ValueChangeAction::apply(ZStudio::Variant* variant)
{
    if (!mValue || !variant)
        return ZUtils::kFailure;
    const ZUtils::Result result = mValue->setValue(variant);
    // A refused value neither marks the entry modified nor notifies anyone.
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
    // What the page's rules move along with the value belongs to its step.
    ActionManagerImpl* actions = hostActions();
    // Each path out of here must call endValueChange once, or later followers would stay queued.
    actions->beginValueChange();
    const ZUtils::Result result = action->redo();
    // Refusals are settled before the value is read back, so that a change set back compares equal
    // to `before` and is not recorded.
    actions->settleRefusals();
    if (ZUtils::failed(result)) {
        actions->endValueChange(false);
        return result;
    }
    // A change the value adjusted records what it kept; one it kept nothing of, nothing.
    ZUtils::Ptr<ZStudio::Variant> after;
    if (ZUtils::succeeded(value->getValue(after.put())) && after) {
        // If a value of 3 limited to 10 is asked for 12, the step records 3 to 10; asked for 12
        // again, it stays 10 and records nothing. Without a readable `before` the change is
        // recorded regardless.
        if (before && after->equals(before.get())) {
            actions->endValueChange(false);
            return result;
        }
        action->keepAfter(after.get());
    }
    // The step must be added before the bracket ends, because the queued followers join whichever
    // step was done last.
    actions->addAction(action.get());
    actions->endValueChange(true);
    return result;
}

} // namespace ZStudioHost
