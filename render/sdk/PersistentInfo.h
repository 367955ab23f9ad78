// What a stored class of the render layer answers to getPersistentInfo.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"

namespace ZRender {

// Fills `info` with the class id the object is made from again when read and the
// version of the stored form this build writes.
inline ZUtils::Result fillPersistentInfo(ZIO::PersistentInfo* info, const ZUtils::UUID& clsid, uint32_t version)
{
    info->clsid = clsid;
    info->version = version;
    return ZUtils::kSuccess;
}

} // namespace ZRender
