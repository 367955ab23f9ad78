// What the stored forms of the scene's classes share: the class id and version they
// are written under, and the failure a persist call raises for a version it cannot read.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zscenehelp/SceneLog.h"

namespace ZScene {

// Fills `info` for a getPersistentInfo call.
inline ZUtils::Result describeStoredForm(ZIO::PersistentInfo* info, const ZUtils::UUID& clsid, uint32_t version)
{
    info->clsid = clsid;
    info->version = version;
    return ZUtils::kSuccess;
}

inline ZUtils::Result versionRefused()
{
    return ZUtils::raiseError(ZUtils::kFailure, "Version not supported", ioCategory().id());
}

} // namespace ZScene
