// The host's undo and redo commands (kUndoCommandClass, kRedoCommandClass): running one
// undoes (redoes) the last step of the history; it is disabled while there is none.
#pragma once

#include "FixedCommand.h"

namespace ZStudioHost {

class HistoryCommand : public FixedCommand {
public:
    explicit HistoryCommand(bool redo)
        : FixedCommand(redo ? "zstudio:edit.redo" : "zstudio:edit.undo", redo ? "&Redo" : "&Undo"), mRedo(redo)
    {}
    bool isEnabled() override;
    // The history's result; kFailure with nothing to undo (redo).
    ZUtils::Result execute(ZMessage::Message* context) override;

private:
    bool mRedo;
};

class UndoCommand final : public HistoryCommand {
public:
    UndoCommand() : HistoryCommand(false) {}
};

class RedoCommand final : public HistoryCommand {
public:
    RedoCommand() : HistoryCommand(true) {}
};

} // namespace ZStudioHost
