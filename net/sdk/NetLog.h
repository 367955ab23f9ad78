// The log category of the networking library.
#pragma once

#include <stdint.h>

#include <string>

#include "zutils/LogSite.h"

namespace ZNet {

// The identifier of the "network" log category.
inline uint32_t netCategory()
{
    static ZUtils::LogCategory category("network");
    return category.id();
}

// The system's text for an errno value.
std::string systemErrorText(int error);

} // namespace ZNet
