// The one way a persist refuses a stored version it cannot code:
//
//     if (version != kVersion)
//         return ZIO::refuseStoredVersion();
#pragma once

#include "zutils/LogSite.h"
#include "zutils/Result.h"

namespace ZIO {

// ZUtils::kFailure, raised as "Version not supported" in the "io" log category.
inline ZUtils::Result refuseStoredVersion()
{
    static ZUtils::LogCategory io("io");
    return ZUtils::raiseError(ZUtils::kFailure, "Version not supported", io.id());
}

} // namespace ZIO
