// The host's save-project command (kSaveProjectCommandClass): writes the open database
// and the project archive beside it, as File > Save does, and marks the history saved;
// kFailure, with the reason in the status bar, when no database is open or the save
// fails (a timeline diagram runs its plan only once this succeeded).
#pragma once

#include "FixedCommand.h"
#include "zmessage/Message.h"

namespace ZStudioHost {

class SaveProjectCommand final : public FixedCommand {
public:
    SaveProjectCommand() : FixedCommand("zstudio:host:saveProject", "Save Project") {}
    ZUtils::Result execute(ZMessage::Message* context) override;
};

} // namespace ZStudioHost
