/*
 * Computes a body's rotation at a date from six linear terms and stores those terms with the
 * transform, each setter marking the object as modified.
 */
#include "IAUIAGOrbitOrientationImpl.h"

#include "SkyFrame.h"
#include "StoredFields.h"
#include "zio/StoredVersion.h"

namespace HV {

ZUtils::Result IAUIAGOrbitOrientationImpl::setTransform(ZScene::Transform* transform)
{
    mTransform = transform;
    markModified(static_cast<IAUIAGOrbitOrientation*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result IAUIAGOrbitOrientationImpl::getOrientation(double julianDay, ZMath::Quat4f& out)
{
    const J2000Time time(julianDay);
    // At Julian day 2488070, 36525 days after J2000.0, centuries is 1 and days is 36525: the right
    // ascension is mAlpha + mAlphaT, and W is mW + 36525 * mWD.
    out = bodyOrientation(mAlpha + mAlphaT * time.centuries, mDelta + mDeltaT * time.centuries, mW + mWD * time.days);
    return ZUtils::kSuccess;
}

ZUtils::Result IAUIAGOrbitOrientationImpl::set(float& field, float value)
{
    field = value;
    markModified(static_cast<IAUIAGOrbitOrientation*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result IAUIAGOrbitOrientationImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // The same calls serve reading and writing, so the names must stay as they are for stored data
    // to be found again.
    codeTransform(codec, mTransform);
    codec->codeFloat("rightAscensionConstantTerm_", &mAlpha);
    codec->codeFloat("rightAscensionTTerm_", &mAlphaT);
    codec->codeFloat("declinationConstantTerm_", &mDelta);
    codec->codeFloat("declinationTTerm_", &mDeltaT);
    codec->codeFloat("wConstantTerm_", &mW);
    codec->codeFloat("wDTerm_", &mWD);
    return ZUtils::kSuccess;
}

} // namespace HV
