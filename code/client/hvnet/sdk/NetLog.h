// The log categories of the application networking: "network" (addresses and sockets)
// and "netstream" (message streams).
#pragma once

#include <stdint.h>

#include "zutils/LogSite.h"

namespace HVNet {

inline uint32_t networkCategory()
{
    static ZUtils::LogCategory category("network");
    return category.id();
}

inline uint32_t netstreamCategory()
{
    static ZUtils::LogCategory category("netstream");
    return category.id();
}

} // namespace HVNet
