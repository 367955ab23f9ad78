// What a stored class says of its stored form: the class it is made from again when
// read and the version it writes (getPersistentInfo), and the one way a persist
// refuses a stored version it cannot code:
//
//     ZUtils::Result TextImpl::getPersistentInfo(ZIO::PersistentInfo* info)
//     {
//         return ZIO::describePersistent(info, CText::kCLSID, kVersion);
//     }
//     if (version != kVersion)
//         return ZIO::refuseStoredVersion();
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zutils/LogSite.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZIO {

// Fills in the class and the version of the stored form; kSuccess.
inline ZUtils::Result describePersistent(PersistentInfo* info, const ZUtils::UUID& clsid, uint32_t version)
{
    info->clsid = clsid;
    info->version = version;
    return ZUtils::kSuccess;
}

// ZUtils::kFailure, raised as "Version not supported" in the "io" log category.
inline ZUtils::Result refuseStoredVersion()
{
    static ZUtils::LogCategory io("io");
    return ZUtils::raiseError(ZUtils::kFailure, "Version not supported", io.id());
}

} // namespace ZIO
