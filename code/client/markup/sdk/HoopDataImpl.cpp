/*
 * Copies the hoop's points and centre in and out, refusing an index of 8 or more; a refused
 * getPoint leaves `out` as it was.
 */
#include "HoopDataImpl.h"

namespace HV {

ZUtils::Result HoopDataImpl::setPoint(uint32_t index, const ZMath::Vec3<float>& point)
{
    if (index >= kPoints)
        return ZUtils::kFailure;
    mPoints[index] = point;
    return ZUtils::kSuccess;
}

ZUtils::Result HoopDataImpl::getPoint(uint32_t index, ZMath::Vec3<float>& out)
{
    if (index >= kPoints)
        return ZUtils::kFailure;
    out = mPoints[index];
    return ZUtils::kSuccess;
}

ZUtils::Result HoopDataImpl::getCentre(ZMath::Vec3<float>& out)
{
    out = mCentre;
    return ZUtils::kSuccess;
}

} // namespace HV
