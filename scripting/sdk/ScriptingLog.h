// The log category of the script language, under which every error of the library is raised.
#pragma once

#include "zutils/LogSite.h"

namespace ZScripting {

inline ZUtils::LogCategory& scriptingCategory()
{
    static ZUtils::LogCategory category("scripting");
    return category;
}

} // namespace ZScripting
