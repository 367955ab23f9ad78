// The stored form of the invertible zone: "attrs", "parent", "simulationRadius",
// "overlaps", the node list's group "nodes", then the keyed attributes, the attribute
// mappings and the overlap propagation list.
#include "InvertibleZoneImpl.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

constexpr uint32_t kZoneVersion = 2;

} // namespace

ZUtils::Result InvertibleZoneImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CInvertibleZone::kCLSID, kZoneVersion);
}

ZUtils::Result InvertibleZoneImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kZoneVersion)
        return ZUtils::kFailure;
    if (!codec->isReading())
        mNodes.relink();
    ZUtils::Result result = persistZoneHead(codec);
    if (ZUtils::succeeded(result))
        result = mNodes.persist(codec, version);
    if (ZUtils::succeeded(result))
        result = persistZoneTables(codec);
    return result;
}

ZUtils::Result InvertibleZoneImpl::onLoaded()
{
    zoneLoaded();
    mNodes.loaded();
    mRoot = mNodes.entries().empty() ? nullptr : mNodes.entries().front()->node;
    mActivations = 0;
    return ZUtils::kSuccess;
}

} // namespace HV
