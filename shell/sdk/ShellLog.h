// The log category of the application shell.
#pragma once

#include "zutils/LogSite.h"

namespace ZShell {

// "application": the option set's warnings and the application stub's failures.
inline constexpr const char* kShellCategoryName = "application";

// The category's identifier, asked of the process log once and kept.
inline ZUtils::LogCategory& shellCategory()
{
    static ZUtils::LogCategory category(kShellCategoryName);
    return category;
}

} // namespace ZShell
