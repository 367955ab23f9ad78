// The version field every stored object of the plan runtime codes first.
#pragma once

#include <cstdint>

#include "zio/Persistent.h"
#include "zutils/Result.h"

namespace ZShowPlan {

// Codes "version" as `known` and fails on any other version read.
inline ZUtils::Result persistVersion(ZIO::Codec* codec, uint32_t known)
{
    uint32_t version = known;
    ZUtils::Result result = codec->codeUInt32("version", &version);
    if (ZUtils::succeeded(result) && version != known)
        return ZUtils::kFailure;
    return result;
}

} // namespace ZShowPlan
