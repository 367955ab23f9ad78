// Console commands that print tables about the connected databases: "list" (stored
// objects found by a query), "listclip" (clips with MIME type and size) and
// "listregistries" (the class registries each database records).
#pragma once

#include <stdint.h>

#include "zeditcommand/EditCommandBase.h"
#include "zshell/Option.h"
#include "zutils/Ptr.h"

namespace ZStore {

class ListCommand final : public EditCommandBase {
public:
    ListCommand();
    ZUtils::Result run(EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::BoolOption> mByName;
    ZUtils::Ptr<ZShell::BoolOption> mByClass;
    ZUtils::Ptr<ZShell::BoolOption> mByOid;
};

class ListClipCommand final : public EditCommandBase {
public:
    ListClipCommand();
    ZUtils::Result run(EditContext* context) override;
};

class ListRegistriesCommand final : public EditCommandBase {
public:
    ListRegistriesCommand();
    ZUtils::Result run(EditContext* context) override;
};

} // namespace ZStore
