/*
 * Keeps the list of attract shots and lets a caller pick one at random: getRandomIndex gives an
 * index for getShot, and the 0 it gives for an empty list is refused there with kInvalidData.
 */
#include "AttractDataImpl.h"

#include "zutils/Random.h"

namespace HV {

ZUtils::Result AttractDataImpl::addShot(AttractShot* shot)
{
    return mShots.add(shot) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result AttractDataImpl::removeShot(AttractShot* shot)
{
    return mShots.remove(shot) ? ZUtils::kSuccess : ZUtils::kFailure;
}

uint32_t AttractDataImpl::getRandomIndex()
{
    ZUtils::CStrongRandomGenerator random;
    if (mShots.empty() || !random)
        return 0;
    // In double precision a float below 1 times the count stays below the count.
    return static_cast<uint32_t>(static_cast<double>(mShots.size()) * static_cast<double>(random->nextFloat()));
}

ZUtils::Result AttractDataImpl::getShot(uint32_t index, AttractShot** out)
{
    if (index >= mShots.size())
        return ZUtils::kInvalidData;
    *out = ZUtils::Ptr<AttractShot>(mShots.at(index)).detach();
    return ZUtils::kSuccess;
}

} // namespace HV
