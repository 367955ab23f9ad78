// The log category of the I/O library, for raising errors.
#pragma once

#include <stdint.h>

#include "zutils/LogSite.h"

namespace ZIO {

// The identifier of the "io" log category.
inline uint32_t ioCategory()
{
    static ZUtils::LogCategory category("io");
    return category.id();
}

} // namespace ZIO
