// "script" ("run"): runs script files in the database console, each compiled on its
// own and run through its main, or all directly in one binding with -x; without a
// script it opens the interactive script console inside the database console.
#pragma once

#include "zeditcommand/EditCommandBase.h"
#include "zshell/Option.h"
#include "zutils/Ptr.h"

namespace ZScripting {

inline constexpr ZUtils::UUID kScriptCommandClass = ZUtils::UUID::literal("{5C5AB401-0CDA-11DB-8F00-000FEA25C2F5}");

class ScriptCommand final : public ZStore::EditCommandBase {
public:
    ScriptCommand();
    ZUtils::Result run(ZStore::EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::BoolOption> mAppending;
    ZUtils::Ptr<ZShell::StringListOption> mArguments;
};

} // namespace ZScripting
