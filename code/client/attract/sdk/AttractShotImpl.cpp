/*
 * Keeps the shot's location count and locations and codes them, after the plan fields, to and from
 * storage. The setters call modified() once the new value is in place. persist uses the same calls
 * in the same order for reading and writing, so that order is part of the stored format.
 */
#include "AttractShotImpl.h"

#include "attract/AttractClasses.h"
#include "zio/StoredVersion.h"

namespace HV {

// Counts 0 to 3 are taken; 4 fails, and the old count stays without a modified() call.
ZUtils::Result AttractShotImpl::setActiveLocationCount(uint32_t count)
{
    if (count > kLocations)
        return ZUtils::kFailure;
    mActiveLocations = count;
    modified();
    return ZUtils::kSuccess;
}

// The index is not checked: the numbered wrappers pass 0 to 2.
ZUtils::Result AttractShotImpl::setLocation(uint32_t index, const ZMath::Vec2<float>& location)
{
    mLocations[index] = location;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotImpl::getLocation(uint32_t index, ZMath::Vec2<float>& out)
{
    out = mLocations[index];
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CAttractShot::kCLSID, kVersion);
}

ZUtils::Result AttractShotImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version == 0 || version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codePlanFields(codec);
    // The codec wants a size_t, so a local carries the current count when writing and is copied
    // back only after a successful read.
    size_t active = mActiveLocations;
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("activeLocationCount", &active);
    // The stored count is kept as it stands; the daylight test uses at most three.
    if (ZUtils::succeeded(result) && codec->isReading())
        mActiveLocations = static_cast<uint32_t>(active);
    static const char* const kNames[kLocations] = {"location1", "location2", "location3"};
    for (uint32_t i = 0; i < kLocations && ZUtils::succeeded(result); ++i)
        result = codec->codeVec2f(kNames[i], &mLocations[i]);
    // Version 2 kept a flag that nothing reads any more.
    if (ZUtils::succeeded(result) && version == 2) {
        bool enabled = true;
        result = codec->codeBool("enabled", &enabled);
    }
    return result;
}

} // namespace HV
