/*
 * Works out the boxes, copies and stored forms of the point and spot lights. Both lights follow
 * the same pattern: clone copies the input links and then the light's values, and persist codes a
 * shared head and a shared tail. The spot light adds its cone to each of these steps. The boxes
 * are derived from the range, and for the spot light from its maximum angle as well.
 */
#include "LightNodes.h"

#include <cmath>

#include "zio/StoredVersion.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"

namespace ZScene {

namespace {

constexpr float kRightAngle = 1.5707964f;

} // namespace

// ---- point light

ZUtils::Result LightImpl::getDirection(float& x, float& y, float& z)
{
    const ZMath::Vec3<float>& d = worldMatrix().direction();
    x = d.x;
    y = d.y;
    z = d.z;
    return ZUtils::kSuccess;
}

void LightImpl::placeDrawLight()
{
    // Only the position is passed on, since a point light shines alike in every direction.
    const ZMath::Vec3<float>& p = worldMatrix().position();
    mDrawLight->setPosition(p.x, p.y, p.z);
}

ZMath::Box3f LightImpl::localBox() const
{
    return ZMath::Box3f(-mRange, -mRange, -mRange, mRange, mRange, mRange);
}

ZMath::Box3f LightImpl::worldBox() const
{
    const ZMath::Vec3<float>& p = worldMatrix().position();
    // Built from the position alone, because turning localBox by the matrix would widen it. With
    // range 5 at x = 10, x runs from 5 to 15; a scale in the matrix does not change that.
    return ZMath::Box3f(p.x - mRange, p.y - mRange, p.z - mRange, p.x + mRange, p.y + mRange, p.z + mRange);
}

ZUtils::Result LightImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<LightImpl>(context, CLight::kCLSID, static_cast<ZRender::Light*>(this), copy,
                                [&](LightImpl& other, ZRender::Light* made) {
                                    other.mInput.cloneFrom(&other, mInput, context);
                                    copyTo(made);
                                    return ZUtils::kSuccess;
                                });
}

ZUtils::Result LightImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result = persistHead(codec, version);
    return ZUtils::succeeded(result) ? persistTail(codec) : result;
}

// ---- spot light

// The cone from the light along +z up to the range, with half-width range * tan(maximum
// angle), which holds the cone whether the angle is taken as the half or the whole
// opening. From a right angle on no such cone box exists: the box of the whole reach.
ZMath::Box3f SpotLightImpl::localBox() const
{
    // Past a right angle the tangent is negative and would turn the box inside out. The negated
    // test also sends a NaN angle here.
    if (!(mMaxAngle < kRightAngle))
        return ZMath::Box3f(-mRange, -mRange, -mRange, mRange, mRange, mRange);
    // With range 10 and a maximum angle of 0.785, w is about 10.
    float w = mRange * std::tan(mMaxAngle);
    return ZMath::Box3f(-w, -w, 0.0f, w, w, mRange);
}

ZUtils::Result SpotLightImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<SpotLightImpl>(context, CSpotLight::kCLSID, static_cast<ZRender::SpotLight*>(this), copy,
                                    [&](SpotLightImpl& other, ZRender::SpotLight* made) {
                                        other.mInput.cloneFrom(&other, mInput, context);
                                        copyTo(made);
                                        // The cone's values are set after the shared copy; a new
                                        // cone value needs its own line here.
                                        made->setMinAngle(mMinAngle);
                                        made->setMaxAngle(mMaxAngle);
                                        made->setFrontClip(mFrontClip);
                                        return ZUtils::kSuccess;
                                    });
}

ZUtils::Result SpotLightImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result = persistHead(codec, version);
    // The cone lies between head and tail in the stored form, so this order must hold for reading
    // and writing alike. The first failure ends the work and is returned.
    if (ZUtils::succeeded(result))
        result = persistCone(codec);
    return ZUtils::succeeded(result) ? persistTail(codec) : result;
}

} // namespace ZScene
