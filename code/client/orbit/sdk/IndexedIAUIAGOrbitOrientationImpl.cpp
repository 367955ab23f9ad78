/*
 * Answers the rotation of one of the built-in bodies, chosen by a stored index that is looked up
 * anew for every date.
 */
#include "IndexedIAUIAGOrbitOrientationImpl.h"

#include "IndexedRotationModels.h"
#include "SkyFrame.h"
#include "StoredFields.h"
#include "zio/StoredVersion.h"

namespace HV {

ZUtils::Result IndexedIAUIAGOrbitOrientationImpl::setTransform(ZScene::Transform* transform)
{
    mTransform = transform;
    markModified(static_cast<IndexedIAUIAGOrbitOrientation*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result IndexedIAUIAGOrbitOrientationImpl::getOrientation(double julianDay, ZMath::Quat4f& out)
{
    const J2000Time time(julianDay);
    // The angles go into a local model first, so a refused index leaves out untouched.
    PoleAndMeridian model;
    if (!indexedRotationModel(mIndex, time.days, time.centuries, model))
        return ZUtils::kFailure;
    out = bodyOrientation(model.alpha0, model.delta0, model.w);
    return ZUtils::kSuccess;
}

ZUtils::Result IndexedIAUIAGOrbitOrientationImpl::setIndex(int32_t index)
{
    // Stored without a range check: setIndex(12) succeeds, and getOrientation then answers
    // kFailure.
    mIndex = index;
    markModified(static_cast<IndexedIAUIAGOrbitOrientation*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result IndexedIAUIAGOrbitOrientationImpl::persist(ZIO::Codec* codec, uint32_t)
{
    codeTransform(codec, mTransform);
    // Stored as a size: -1 travels as the largest size and comes back as -1.
    size_t index = static_cast<size_t>(static_cast<int64_t>(mIndex));
    // The local starts as the current index, which is what gets written; only a reading codec's
    // value is copied back, cut to 32 bits.
    codec->codeSizeT("index_", &index);
    if (codec->isReading())
        mIndex = static_cast<int32_t>(index);
    return ZUtils::kSuccess;
}

} // namespace HV
