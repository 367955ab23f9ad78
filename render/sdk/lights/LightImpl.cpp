#include "LightImpl.h"

#include "RenderLog.h"
#include "zdraw/Renderer.h"
#include "zio/StoredVersion.h"
#include "zmath/Vector.h"

namespace ZRender {

namespace {

constexpr uint32_t kPointKind = 2;
constexpr uint32_t kSpotKind = 4;

bool sameVector(const float stored[3], float x, float y, float z)
{
    return stored[0] == x && stored[1] == y && stored[2] == z;
}

void storeVector(float stored[3], float x, float y, float z)
{
    stored[0] = x;
    stored[1] = y;
    stored[2] = z;
}

void loadVector(const float stored[3], float& x, float& y, float& z)
{
    x = stored[0];
    y = stored[1];
    z = stored[2];
}

ZUtils::Result codeVector(ZIO::Codec* codec, const char* name, float value[3])
{
    ZMath::Vec3<float> vector(value[0], value[1], value[2]);
    ZUtils::Result result = codec->codeVec3f(name, &vector);
    if (ZUtils::succeeded(result))
        storeVector(value, vector.x, vector.y, vector.z);
    return result;
}

ZUtils::Result codeFlag(ZIO::Codec* codec, const char* name, uint8_t& flag)
{
    bool value = flag != 0;
    ZUtils::Result result = codec->codeBool(name, &value);
    if (ZUtils::succeeded(result))
        flag = value ? 1 : 0;
    return result;
}

} // namespace

template <class Interface>
ZUtils::Result LightBase<Interface>::getDrawLight(ZDraw::Renderer* device, ZDraw::Light** out)
{
    *out = nullptr;
    if (!mDrawLight) {
        if (!device)
            return ZUtils::kFailure;
        ZUtils::Result result = makeDrawLight(device);
        if (ZUtils::failed(result))
            return result;
        if (!mDrawLight)
            return ZUtils::kFailure;
    }
    mDrawLight->addRef();
    *out = mDrawLight.get();
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::createDrawLight(ZDraw::Renderer* device, uint32_t kind)
{
    ZUtils::Ptr<ZDraw::Light> light;
    ZUtils::Result result = device->createLight(kind, light.put());
    if (ZUtils::failed(result))
        return result;
    if (!light)
        return ZUtils::kFailure;
    light->setPosition(mPosition[0], mPosition[1], mPosition[2]);
    mDrawLight = std::move(light);
    return ZUtils::kSuccess;
}

template <class Interface>
void LightBase<Interface>::applyAttenuation()
{
    Attenuation factors = attenuationOf(mIntensityO, mIntensityR, mRange);
    mDrawLight->setAttenuation(factors.constant, factors.linear, factors.quadratic);
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setPosition(float x, float y, float z)
{
    if (sameVector(mPosition, x, y, z))
        return ZUtils::kSuccess;
    storeVector(mPosition, x, y, z);
    if (mDrawLight)
        mDrawLight->setPosition(x, y, z);
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::getPosition(float& x, float& y, float& z)
{
    loadVector(mPosition, x, y, z);
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setEnabled(uint8_t enabled)
{
    if (enabled == mEnabled)
        return ZUtils::kSuccess;
    mEnabled = enabled;
    if (mDrawLight)
        mDrawLight->setEnabled(enabled != 0);
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::getColor(float& red, float& green, float& blue)
{
    loadVector(mColor, red, green, blue);
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setColor(float red, float green, float blue)
{
    if (sameVector(mColor, red, green, blue))
        return ZUtils::kSuccess;
    storeVector(mColor, red, green, blue);
    if (mDrawLight)
        mDrawLight->setColor(red, green, blue);
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setRange(float range)
{
    if (range == mRange)
        return ZUtils::kSuccess;
    mRange = range;
    if (mDrawLight) {
        applyAttenuation();
        mDrawLight->setRange(range);
    }
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setIntensityR(float intensity)
{
    if (intensity == mIntensityR)
        return ZUtils::kSuccess;
    mIntensityR = intensity;
    if (mDrawLight)
        applyAttenuation();
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setIntensityO(float intensity)
{
    if (intensity == mIntensityO)
        return ZUtils::kSuccess;
    mIntensityO = intensity;
    if (mDrawLight)
        applyAttenuation();
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setShadows(uint8_t shadows)
{
    mShadows = shadows;
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::persistHead(ZIO::Codec* codec)
{
    ZUtils::Result result = codeVector(codec, "position", mPosition);
    if (ZUtils::succeeded(result))
        result = codeVector(codec, "color", mColor);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("range", &mRange);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("intensityO", &mIntensityO);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("intensityR", &mIntensityR);
    return result;
}

template <class Interface>
ZUtils::Result LightBase<Interface>::persistTail(ZIO::Codec* codec)
{
    ZUtils::Result result = codeFlag(codec, "enabled", mEnabled);
    if (ZUtils::succeeded(result))
        result = codeFlag(codec, "shadows", mShadows);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

template class LightBase<Light>;
template class LightBase<SpotLight>;

ZUtils::Result PointLightImpl::setDirection(float, float, float)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result PointLightImpl::getDirection(float&, float&, float&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result PointLightImpl::makeDrawLight(ZDraw::Renderer* device)
{
    ZUtils::Result result = createDrawLight(device, kPointKind);
    if (ZUtils::failed(result))
        return result;
    mDrawLight->setRange(mRange);
    mDrawLight->setColor(mColor[0], mColor[1], mColor[2]);
    applyAttenuation();
    mDrawLight->setEnabled(mEnabled != 0);
    return ZUtils::kSuccess;
}

ZUtils::Result PointLightImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = persistHead(codec);
    return ZUtils::failed(result) ? result : persistTail(codec);
}

ZUtils::Result SpotLightImpl::setDirection(float x, float y, float z)
{
    storeVector(mDirection, x, y, z);
    if (mDrawLight)
        mDrawLight->setDirection(x, y, z);
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::getDirection(float& x, float& y, float& z)
{
    loadVector(mDirection, x, y, z);
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::setMinAngle(float angle)
{
    mMinAngle = angle;
    if (mDrawLight)
        mDrawLight->setSpotInnerAngle(angle);
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::setMaxAngle(float angle)
{
    mMaxAngle = angle;
    if (mDrawLight)
        mDrawLight->setSpotOuterAngle(angle);
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::setFrontClip(float distance)
{
    // The device light has no front clip: the value is for the light's shaders and
    // light matrices.
    mFrontClip = distance;
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::makeDrawLight(ZDraw::Renderer* device)
{
    ZUtils::Result result = createDrawLight(device, kSpotKind);
    if (ZUtils::failed(result))
        return result;
    mDrawLight->setDirection(mDirection[0], mDirection[1], mDirection[2]);
    mDrawLight->setRange(mRange);
    mDrawLight->setColor(mColor[0], mColor[1], mColor[2]);
    applyAttenuation();
    mDrawLight->setSpotInnerAngle(mMinAngle);
    mDrawLight->setSpotOuterAngle(mMaxAngle);
    mDrawLight->setEnabled(mEnabled != 0);
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = persistHead(codec);
    // The stored form names both angles "minAngle": the minimum angle first, then
    // the maximum angle.
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("minAngle", &mMinAngle);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("minAngle", &mMaxAngle);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("frontClip", &mFrontClip);
    return ZUtils::failed(result) ? result : persistTail(codec);
}

} // namespace ZRender
