// The log category of the input library.
#pragma once

#include "zutils/LogSite.h"

namespace ZInput {

inline ZUtils::LogCategory& inputLog()
{
    static ZUtils::LogCategory sInput("input");
    return sInput;
}

} // namespace ZInput
