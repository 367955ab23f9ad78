// Console commands that act on whole databases: "inputdb" (opens databases and keeps
// them open for the console) and "garbagecollect" (deletes the objects of the output
// database that its first two objects do not reach).
#pragma once

#include "zeditcommand/EditCommandBase.h"

namespace ZStore {

class InputDBCommand final : public EditCommandBase {
public:
    InputDBCommand();
    // Stops at the first word that is not found or is no database.
    ZUtils::Result run(EditContext* context) override;
};

class GCCommand final : public EditCommandBase {
public:
    GCCommand();
    // Lists and deletes the dead objects, then saves: the save's result.
    ZUtils::Result run(EditContext* context) override;
};

} // namespace ZStore
