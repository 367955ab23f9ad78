// The log category of reflection, under which every error of the library is raised.
#pragma once

#include "zutils/LogSite.h"

namespace ZReflection {

inline ZUtils::LogCategory& reflectionCategory()
{
    static ZUtils::LogCategory category("reflection");
    return category;
}

} // namespace ZReflection
