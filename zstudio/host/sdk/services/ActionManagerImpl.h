// The host's undo history: the action manager, its compound action and the value
// change that the property pages make through the value-change service.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostArchive.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZStudioHost {

// Stored in the project archive with its text and its actions (version 1).
class CompoundActionImpl final : public ZUtils::Implement<ZStudio::CompoundAction, ZStudio::Persistable> {
public:
    static constexpr uint32_t kVersion = 1;

    const char* getDescription() override { return mText.c_str(); }
    // Last to first; the first failure ends it and redoes what was undone, so the
    // step is left done.
    ZUtils::Result undo() override;
    // First to last; the first failure ends it and undoes what was redone.
    ZUtils::Result redo() override;
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 0; }
    ZUtils::Result setText(const char* text) override;
    ZUtils::Result setFlag(int32_t flag) override { return ZUtils::setMember(mFlag, flag); }
    ZUtils::Result addAction(ZStudio::Action* action) override;
    uint32_t getActionCount() override { return static_cast<uint32_t>(mActions.size()); }
    // The last action, which a following one may merge into; null when empty.
    ZStudio::Action* last() { return mActions.empty() ? nullptr : mActions.back().get(); }
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;
    // Whether every action in it can be stored.
    bool isStorable();

private:
    std::string mText;
    int32_t mFlag = 0;
    std::vector<ZUtils::Ptr<ZStudio::Action>> mActions;
};

class ActionManagerImpl final : public ZUtils::Implement<ZStudio::ActionManager> {
public:
    ZUtils::Result beginCompound(ZStudio::CompoundAction* action) override;
    ZUtils::Result commitCompound(ZStudio::CompoundAction* action) override;
    ZUtils::Result cancelCompound(ZStudio::CompoundAction* action, int32_t flag) override;
    ZUtils::Result addAction(ZStudio::Action* action) override;
    ZUtils::Result changeBracket(int32_t open) override;
    bool canUndo() override { return mOpen.empty() && mDone > 0; }
    bool canRedo() override { return mOpen.empty() && mDone < mSteps.size(); }
    // A step whose undo or redo fails stays where it was in the history.
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;
    const char* getUndoText() override;
    const char* getRedoText() override;
    ZUtils::Result clear() override;

    uint32_t stepCount() const { return static_cast<uint32_t>(mSteps.size()); }
    // The steps the project archive keeps: the run of storable steps around the
    // present position (a step that cannot be stored ends the history there, as
    // undoing past it would skip a change), and how many of them are done.
    std::vector<ZUtils::Ptr<ZStudio::Action>> storableSteps(size_t* done) const;
    // Replaces the history by restored steps, the first `done` of them done.
    void restore(std::vector<ZUtils::Ptr<ZStudio::Action>> steps, size_t done);
    // The present position is the one the database was saved (or opened) at; until it
    // is marked, and once the steps up to it were dropped or changed, no position is.
    // The listener hears of it (the window's "*" mark follows).
    void markSaved()
    {
        mSaved = mDone;
        changed();
    }
    bool atSaved() const { return mOpen.empty() && mSaved == mDone; }
    // Called after every change of the history (the window's menus follow it).
    void setListener(std::function<void()> listener) { mListener = std::move(listener); }

    // A change, already done, that a page's rule made to follow another (a bound moved
    // along): it joins the step of the value change being recorded, else the step last
    // done; while the history is undone or redone it records nothing (the step replays
    // it itself).
    ZUtils::Result addFollower(ZStudio::Action* done);
    // Bracket one value change: the followers told meanwhile join the step it recorded,
    // or make one of their own when it recorded none.
    void beginValueChange() { ++mChanging; }
    void endValueChange(bool recorded);
    // A page's rule refusing the value change under way: `restore` sets the value back
    // once it has announced the change and before the change is recorded (a change set
    // back records nothing); outside a value change, once the host's event loop is back.
    void refuseValueChange(std::function<void()> restore);
    // Runs the restores of the refusals told during the change.
    void settleRefusals();
    // Whether a step is being undone or redone (its values are set as they were).
    bool replaying() const { return mReplaying; }

private:
    void changed();
    // Adds the done action to the step last done (a compound of both when needed).
    void joinLastStep(ZStudio::Action* action);

    std::vector<ZUtils::Ptr<ZStudio::Action>> mSteps;
    // Steps below this index are done; those above were undone.
    size_t mDone = 0;
    // The position marked saved; kNoPosition when none is.
    static constexpr size_t kNoPosition = static_cast<size_t>(-1);
    size_t mSaved = 0;
    std::vector<ZUtils::Ptr<ZStudio::CompoundAction>> mOpen;
    bool mBracketOpen = false;
    // Whether the last recorded step may absorb the next one (only inside a bracket).
    bool mMergeable = false;
    std::function<void()> mListener;
    uint32_t mChanging = 0;
    bool mReplaying = false;
    std::vector<ZUtils::Ptr<ZStudio::Action>> mFollowers;
    std::vector<std::function<void()>> mRefusals;
};

// The host's action manager (one per process).
ActionManagerImpl* hostActions();

// A change of one value of an entry: the entry and the value counted (the value reaches
// its object through the entry at each call, so a deleted object only makes undo
// fail), the value before and after. Successive changes of the same value merge.
class ValueChangeAction final : public ZUtils::Implement<ZStudio::Action> {
public:
    ValueChangeAction(ZStudio::Entry* entry, ZStudio::Value* value, ZStudio::Variant* before, ZStudio::Variant* after);
    const char* getDescription() override { return mText.c_str(); }
    ZUtils::Result undo() override { return apply(mBefore.get()); }
    ZUtils::Result redo() override { return apply(mAfter.get()); }
    bool mergeWith(ZStudio::Action* other) override;
    // The value as the change left it, when the value adjusted what it was given.
    void keepAfter(ZStudio::Variant* after) { mAfter->assign(after); }
    int32_t getId() override { return 1; }

private:
    ZUtils::Result apply(ZStudio::Variant* variant);

    ZUtils::Ptr<ZStudio::Entry> mEntry;
    ZUtils::Ptr<ZStudio::Value> mValue;
    ZUtils::Ptr<ZStudio::Variant> mBefore;
    ZUtils::Ptr<ZStudio::Variant> mAfter;
    std::string mText;
};

// Sets the value as the user asked and records the change (inside the open compound,
// when one is open); refused changes record nothing.
class ValueChangeServiceImpl final : public ZUtils::Implement<ZStudio::ValueChangeService> {
public:
    ZUtils::Result requestChange(ZStudio::Entry* entry, ZStudio::Value* value, ZStudio::Variant* variant) override;
};

} // namespace ZStudioHost
