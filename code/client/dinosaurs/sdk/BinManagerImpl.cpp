/*
 * Keeps objects in a map from bin index to a list of plain pointers, so that a search visits just
 * the bins its square touches instead of the whole herd.
 */
#include "BinManagerImpl.h"

#include <algorithm>

namespace HV {

int32_t BinManagerImpl::getBin(const ZMath::Vec3<float>* position)
{
    // The origin lies in row 90 and column 30, which gives 90 * 60 + 30 = 5430.
    return row(position->z) * kColumns + column(position->x);
}

ZUtils::Result BinManagerImpl::addToBin(ZUtils::Unknown* object, int32_t bin)
{
    mBins[bin].push_back(object);
    return ZUtils::kSuccess;
}

ZUtils::Result BinManagerImpl::removeFromBin(ZUtils::Unknown* object, int32_t bin)
{
    // Looked up with find, not [], so a remove that misses makes no empty bin.
    auto found = mBins.find(bin);
    if (found == mBins.end())
        return ZUtils::kFailure;
    std::vector<ZUtils::Unknown*>& objects = found->second;
    auto at = std::find(objects.begin(), objects.end(), object);
    if (at == objects.end())
        return ZUtils::kFailure;
    objects.erase(at);
    return ZUtils::kSuccess;
}

ZUtils::Result BinManagerImpl::query(const ZMath::Vec3<float>* position, float radius, ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    forEachNear(*position, radius, [&](ZUtils::Unknown* object) { collector->add(1, &object); });
    *out = collector.detach();
    return ZUtils::kSuccess;
}

} // namespace HV
