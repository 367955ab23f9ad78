#include "SimpleOrbitImpl.h"

#include <math.h>

#include "StoredFields.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

constexpr float kDaysPerYear = 365.25f;
constexpr float kTwoPi = 6.2831855f;

} // namespace

// The point (radius, 0, 0) turned about Y by the phase of the date within the period,
// counted from Julian day 0: from +X towards -Z.
ZUtils::Result SimpleOrbitImpl::getPosition(double julianDay, ZMath::Vec3<float>& out)
{
    const float days = mPeriod * kDaysPerYear;
    if (days == 0.0f)
        return ZUtils::kFailure;
    const float phase = static_cast<float>(fmod(julianDay, static_cast<double>(days)));
    const float angle = phase / days * kTwoPi;
    out = ZMath::Vec3<float>(mRadius * cosf(angle), 0.0f, -mRadius * sinf(angle));
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleOrbitImpl::persist(ZIO::Codec* codec, uint32_t)
{
    codeTransform(codec, mTransform);
    codec->codeFloat("radius_", &mRadius);
    codec->codeFloat("period_", &mPeriod);
    return ZUtils::kSuccess;
}

} // namespace HV
