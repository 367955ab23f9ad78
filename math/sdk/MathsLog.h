// The log category of the maths library, for raising errors.
#pragma once

#include <stdint.h>

#include "zutils/LogSite.h"

namespace ZMath {

// The identifier of the "maths" log category.
inline uint32_t mathsCategory()
{
    static ZUtils::LogCategory category("maths");
    return category.id();
}

} // namespace ZMath
