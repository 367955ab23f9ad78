/*
 * Keeps two cones for one light: set 0 in the fields inherited from the base, set 1 in mSecond.
 * The indexed getters and setters both reach a value through coneValue, which picks the field. The
 * box is computed from set 0 alone, while cloning and storing carry both sets.
 */
#include "HVSpotLightImpl.h"

#include <cmath>

#include "zio/StoredVersion.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"

namespace HV {

namespace {

// In radians. At this full angle the half angle is 90 degrees, where the tangent has no finite
// value.
constexpr float kStraightAngle = 3.1415927f;

} // namespace

// For set 1 the member pointer is applied to mSecond. For set 0 it serves only as a key, because
// those values are not held in a Cone: set 0 with maxAngle gives the address of mMaxAngle, and set
// 2 gives null.
float* HVSpotLightImpl::coneValue(uint32_t set, float Cone::*value)
{
    if (set == 1)
        return &(mSecond.*value);
    if (set != 0)
        return nullptr;
    if (value == &Cone::range)
        return &mRange;
    if (value == &Cone::minAngle)
        return &mMinAngle;
    // Whatever is not matched above ends up as the front clip, so a field added to Cone needs its
    // own test before this line.
    return value == &Cone::maxAngle ? &mMaxAngle : &mFrontClip;
}

ZUtils::Result HVSpotLightImpl::store(uint32_t set, float Cone::*value, float stored)
{
    float* kept = coneValue(set, value);
    if (!kept)
        return ZUtils::kInvalidData;
    *kept = stored;
    return ZUtils::kSuccess;
}

// The cone from the light along +z up to the range of set 0, with half-width range *
// tan(half the maximum angle). From a straight angle on no such cone box exists: the box
// of the whole reach.
ZMath::Box3f HVSpotLightImpl::localBox() const
{
    float range = mRange;
    // Written as a negated comparison so that an angle that is not a number also takes this
    // branch.
    if (!(mMaxAngle < kStraightAngle))
        return ZMath::Box3f(-range, -range, -range, range, range, range);
    // With range 10 and a maximum angle of 90 degrees, tan(45 degrees) is 1, so b is 10 and the
    // box spans -10 to 10 in x and y and 0 to 10 in z.
    float b = std::tan(mMaxAngle * 0.5f) * range;
    return ZMath::Box3f(-b, -b, 0.0f, b, b, range);
}

ZUtils::Result HVSpotLightImpl::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    return ZScene::cloneWith<HVSpotLightImpl>(context, kHVSpotLightClass, static_cast<HVSpotLight*>(this), copy,
                                              [&](HVSpotLightImpl& other, HVSpotLight* made) {
                                                  other.mInput.cloneFrom(&other, mInput, context);
                                                  made->setColor(mColor.x, mColor.y, mColor.z);
                                                  made->setIntensityR(mIntensityR);
                                                  made->setIntensityO(mIntensityO);
                                                  made->setEnabled(mEnabled ? 1 : 0);
                                                  made->setShadows(mShadows ? 1 : 0);
                                                  // The copy's indexed setters only store, so these
                                                  // writes report no change.
                                                  for (uint32_t set = 0; set < 2; ++set) {
                                                      made->setConeRange(set, getConeRange(set));
                                                      made->setConeMinAngle(set, getConeMinAngle(set));
                                                      made->setConeMaxAngle(set, getConeMaxAngle(set));
                                                      made->setConeFrontClip(set, getConeFrontClip(set));
                                                  }
                                                  return ZUtils::kSuccess;
                                              });
}

// Both cone sets under the same names, set 0 first: the codec keeps fields in order.
ZUtils::Result HVSpotLightImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Any version but the current one is refused before a field is touched.
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("color", &mColor);
    if (ZUtils::succeeded(result))
        result = persistIntensities(codec);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("range", &mRange);
    if (ZUtils::succeeded(result))
        result = persistCone(codec);
    // This name was already used for set 0, so only its position tells the two apart; moving the
    // line would mix up the cones.
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("range", &mSecond.range);
    if (ZUtils::succeeded(result))
        result = persistCone(codec, mSecond.minAngle, mSecond.maxAngle, mSecond.frontClip);
    // The first failure skips all later steps and is the result returned.
    return ZUtils::succeeded(result) ? persistTail(codec) : result;
}

} // namespace HV
