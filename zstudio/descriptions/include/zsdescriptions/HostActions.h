// The editor host's undo history. An editor applies a change itself (Action::redo),
// then hands the action to the host's action manager, which keeps it for undo and
// redo. Changes that belong together are bracketed in a compound action:
//
//     ZUtils::Ptr<ZStudio::CompoundAction> step(ZStudio::kCompoundActionClass);
//     step->setText("Move Elements");
//     step->setFlag(1);
//     manager->beginCompound(step.get());
//     ... apply and add actions ...
//     ok ? manager->commitCompound(step.get()) : manager->cancelCompound(step.get(), 1);
//
// Cancelling undoes what was done inside the compound and keeps nothing. While a merge
// bracket is open (changeBracket(1) ... changeBracket(0)), an added action that the
// last one absorbs (Action::mergeWith) makes no step of its own: a slider drag is one
// step. An action keeps what it needs to repeat its change (counted entries, keys),
// never a raw pointer to an object that a deletion could free.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class Action : public ZUtils::Unknown {
public:
    Z_INTERFACE(Action, ZUtils::Unknown, "{548ADE14-4090-11D8-B8B8-000BDB994A6C}");
    // The change's name in the undo list, owned by the action.
    virtual const char* getDescription() = 0;
    virtual ZUtils::Result undo() = 0;
    virtual ZUtils::Result redo() = 0;
    // Whether this action absorbs the following one (which then makes no step).
    virtual bool mergeWith(Action* other) = 0;
    virtual int32_t getId() = 0;
};

class CompoundAction : public Action {
public:
    Z_INTERFACE(CompoundAction, Action, "{161C9BB3-4745-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result setText(const char* text) = 0;
    virtual ZUtils::Result setFlag(int32_t flag) = 0;
    // Appends an applied action (held); undone last to first.
    virtual ZUtils::Result addAction(Action* action) = 0;
    virtual uint32_t getActionCount() = 0;
};
inline constexpr ZUtils::UUID kCompoundActionClass = ZUtils::UUID::literal("{161C9BB4-4745-11D8-80D0-000D6104A52E}");

class ActionManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(ActionManager, ZUtils::Unknown, "{548ADE10-4090-11D8-B8B8-000BDB994A6C}");
    // Opens a compound action: the actions added until it is committed or cancelled
    // go into it (compounds nest).
    virtual ZUtils::Result beginCompound(CompoundAction* action) = 0;
    // Closes the innermost open compound, kept as one step unless it is empty.
    // kFailure when it is not the innermost one open.
    virtual ZUtils::Result commitCompound(CompoundAction* action) = 0;
    // Closes it undoing what was done inside (flag 1) or keeping it undone (0);
    // nothing is recorded.
    virtual ZUtils::Result cancelCompound(CompoundAction* action, int32_t flag) = 0;
    // Records an action already applied (its redo is not called).
    virtual ZUtils::Result addAction(Action* action) = 0;
    // 1 opens the merge bracket, 0 closes it.
    virtual ZUtils::Result changeBracket(int32_t open) = 0;
    virtual bool canUndo() = 0;
    virtual bool canRedo() = 0;
    // kFailure with nothing to undo (redo) or while a compound is open.
    virtual ZUtils::Result undo() = 0;
    virtual ZUtils::Result redo() = 0;
    // The description of the step that undo (redo) would take; empty when none.
    virtual const char* getUndoText() = 0;
    virtual const char* getRedoText() = 0;
    // Forgets every step (a database opened or closed).
    virtual ZUtils::Result clear() = 0;
    // Whether an undo or redo is being carried out (editors then leave the host's
    // object tree to the recorded steps).
    virtual bool isReplaying() { return false; }
};
inline constexpr ZUtils::UUID kActionManagerClass = ZUtils::UUID::literal("{548ADE11-4090-11D8-B8B8-000BDB994A6C}");
// The host's commands that undo and redo the last step (a Command each, made by class
// id: editor dialogs put them in their Edit menu).
inline constexpr ZUtils::UUID kUndoCommandClass = ZUtils::UUID::literal("{548ADE15-4090-11D8-B8B8-000BDB994A6C}");
inline constexpr ZUtils::UUID kRedoCommandClass = ZUtils::UUID::literal("{548ADE16-4090-11D8-B8B8-000BDB994A6C}");

} // namespace ZStudio
