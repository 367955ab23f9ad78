// The stored form of the invertible zone: "attrs", "parent", "simulationRadius",
// "overlaps", the node list's group "nodes", then the keyed attributes, the attribute
// mappings and the overlap propagation list.
#include "InvertibleZoneImpl.h"

namespace HV {

ZUtils::Result InvertibleZoneImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    if (!codec->isReading())
        mNodes.relink();
    return persistZone(codec, [&] { return mNodes.persist(codec, version); });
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
