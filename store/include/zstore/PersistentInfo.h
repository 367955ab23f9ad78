// What a stored class answers to getPersistentInfo, in one call:
//
//     ZUtils::Result TextImpl::getPersistentInfo(ZIO::PersistentInfo* info)
//     {
//         return ZStore::describePersistent(info, CText::kCLSID, kVersion);
//     }
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZStore {

// Fills in the class the object is made from again when read and the version of the
// stored form it writes; kSuccess.
inline ZUtils::Result describePersistent(ZIO::PersistentInfo* info, const ZUtils::UUID& clsid, uint32_t version)
{
    info->clsid = clsid;
    info->version = version;
    return ZUtils::kSuccess;
}

} // namespace ZStore
