// The host's undo and redo commands (kUndoCommandClass, kRedoCommandClass): running one
// undoes (redoes) the last step of the history; it is disabled while there is none.
#pragma once

#include "zsdescriptions/HostServices.h"
#include "zutils/Implement.h"

namespace ZStudioHost {

class HistoryCommand : public ZUtils::Implement<ZStudio::Command> {
public:
    explicit HistoryCommand(bool redo) : mRedo(redo) {}
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return mRedo ? "zstudio:edit.redo" : "zstudio:edit.undo"; }
    const char* getText() override { return mRedo ? "&Redo" : "&Undo"; }
    bool isEnabled() override;
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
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
