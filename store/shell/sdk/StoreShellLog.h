// The log category of the store shell classes.
#pragma once

#include "zutils/LogSite.h"

namespace ZShell {

inline ZUtils::LogCategory& storeShellCategory()
{
    static ZUtils::LogCategory category("shell");
    return category;
}

} // namespace ZShell
