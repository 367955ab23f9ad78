// Console commands that move or remove data: "copyuri" (from one URI to another,
// importing into a clip when the destination is one), "delete" (objects of the output
// database by name or id) and "dropdb" (databases off the console's input list).
#pragma once

#include "zeditcommand/EditCommandBase.h"
#include "zshell/Option.h"
#include "zutils/Ptr.h"

namespace ZStore {

class CopyURICommand final : public EditCommandBase {
public:
    CopyURICommand();
    // A failed byte copy fails the command and removes the destination it created.
    ZUtils::Result run(EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::BoolOption> mForce;
};

class DeleteCommand final : public EditCommandBase {
public:
    DeleteCommand();
    ZUtils::Result run(EditContext* context) override;
};

class DropDBCommand final : public EditCommandBase {
public:
    DropDBCommand();
    ZUtils::Result run(EditContext* context) override;
};

} // namespace ZStore
