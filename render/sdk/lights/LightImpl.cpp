/*
 * Holds the settings of point and spot lights and mirrors them into a device light that is made
 * when first asked for. Setters store the value and pass it on to the device light; whatever was
 * set before that light existed is applied when it is created. The shared base does the common
 * settings, and each light type supplies its device kind and any extra fields. Storing runs in a
 * fixed order of head, the type's own fields, then tail, with the same code for reading and
 * writing.
 */
#include "LightImpl.h"

#include "RenderLog.h"
#include "zdraw/Renderer.h"
#include "zio/StoredVersion.h"
#include "zmath/Vector.h"

namespace ZRender {

namespace {

constexpr uint32_t kPointKind = 2;
constexpr uint32_t kSpotKind = 4;

void loadVector(const std::array<float, 3>& stored, float& x, float& y, float& z)
{
    x = stored[0];
    y = stored[1];
    z = stored[2];
}

// The codec works on a temporary vector, which is copied back only on success, so a failed read
// leaves the old value whole.
ZUtils::Result codeVector(ZIO::Codec* codec, const char* name, std::array<float, 3>& value)
{
    ZMath::Vec3<float> vector(value[0], value[1], value[2]);
    ZUtils::Result result = codec->codeVec3f(name, &vector);
    if (ZUtils::succeeded(result))
        value = {vector.x, vector.y, vector.z};
    return result;
}

// Turns the byte into a bool and back, so a flag of 2 becomes 1 after a successful call, even when
// writing.
ZUtils::Result codeFlag(ZIO::Codec* codec, const char* name, uint8_t& flag)
{
    bool value = flag != 0;
    ZUtils::Result result = codec->codeBool(name, &value);
    if (ZUtils::succeeded(result))
        flag = value ? 1 : 0;
    return result;
}

} // namespace

// The device is used just for the first creation; later calls return the light already made and
// may pass null. The caller gets its own reference and must release it. On failure `*out` is null.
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
        // Guards against a makeDrawLight that reports success without having set the light.
        if (!mDrawLight)
            return ZUtils::kFailure;
    }
    mDrawLight->addRef();
    *out = mDrawLight.get();
    return ZUtils::kSuccess;
}

// Builds the light in a local pointer and stores it only after creation has worked, so a failure
// leaves mDrawLight unchanged. A type's extra settings are applied by its own makeDrawLight after
// this returns.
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
    light->setRange(mRange);
    light->setColor(mColor[0], mColor[1], mColor[2]);
    light->setEnabled(mEnabled != 0);
    // Has to come before applyAttenuation, which works on mDrawLight and not on the local pointer.
    mDrawLight = std::move(light);
    applyAttenuation();
    return ZUtils::kSuccess;
}

// Needs an existing device light. The factors come from both intensities and the range together,
// so the setters of all three run this again.
template <class Interface>
void LightBase<Interface>::applyAttenuation()
{
    Attenuation factors = attenuationOf(mIntensityO, mIntensityR, mRange);
    mDrawLight->setAttenuation(factors.constant, factors.linear, factors.quadratic);
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setPosition(float x, float y, float z)
{
    return change(mPosition, {x, y, z}, [&](ZDraw::Light& light) { light.setPosition(x, y, z); });
}

template <class Interface>
ZUtils::Result LightBase<Interface>::getPosition(float& x, float& y, float& z)
{
    loadVector(mPosition, x, y, z);
    return ZUtils::kSuccess;
}

// The byte is stored as given; the device light gets it as a bool, with any nonzero value as on.
template <class Interface>
ZUtils::Result LightBase<Interface>::setEnabled(uint8_t enabled)
{
    return change(mEnabled, enabled, [&](ZDraw::Light& light) { light.setEnabled(enabled != 0); });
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
    return change(mColor, {red, green, blue}, [&](ZDraw::Light& light) { light.setColor(red, green, blue); });
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setRange(float range)
{
    // applyAttenuation reads mRange and not the argument, so this depends on the new range being
    // stored before the callback runs.
    return change(mRange, range, [&](ZDraw::Light& light) {
        applyAttenuation();
        light.setRange(range);
    });
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setIntensityR(float intensity)
{
    return change(mIntensityR, intensity, [this](ZDraw::Light&) { applyAttenuation(); });
}

template <class Interface>
ZUtils::Result LightBase<Interface>::setIntensityO(float intensity)
{
    return change(mIntensityO, intensity, [this](ZDraw::Light&) { applyAttenuation(); });
}

// Only stored: the device light is not told about shadows.
template <class Interface>
ZUtils::Result LightBase<Interface>::setShadows(uint8_t shadows)
{
    mShadows = shadows;
    return ZUtils::kSuccess;
}

// The order of these calls is the order of the stored fields, so moving one changes the stored
// form. The first failure skips the rest and is returned.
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

// Kept apart from persistHead so that a light type can code its own fields between the two. Any
// success code comes back as kSuccess.
template <class Interface>
ZUtils::Result LightBase<Interface>::persistTail(ZIO::Codec* codec)
{
    ZUtils::Result result = codeFlag(codec, "enabled", mEnabled);
    if (ZUtils::succeeded(result))
        result = codeFlag(codec, "shadows", mShadows);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// The template bodies are in this source file, so other sources can link only against the
// instances made here. A light with another interface needs a line of its own.
template class LightBase<Light>;
template class LightBase<SpotLight>;

ZUtils::Result PointLightImpl::setDirection(float, float, float)
{
    return ZUtils::kNotImplemented;
}

// The three outputs are left untouched, so callers must check the result before they use them.
ZUtils::Result PointLightImpl::getDirection(float&, float&, float&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result PointLightImpl::makeDrawLight(ZDraw::Renderer* device)
{
    return createDrawLight(device, kPointKind);
}

ZUtils::Result PointLightImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Checked before any field is coded, so a refused version changes nothing in the light.
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = persistHead(codec);
    return ZUtils::failed(result) ? result : persistTail(codec);
}

// The vector is stored and passed on as given, without being normalised. If there is no device
// light yet, makeDrawLight applies it later.
ZUtils::Result SpotLightImpl::setDirection(float x, float y, float z)
{
    mDirection = {x, y, z};
    if (mDrawLight)
        mDrawLight->setDirection(x, y, z);
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::getDirection(float& x, float& y, float& z)
{
    loadVector(mDirection, x, y, z);
    return ZUtils::kSuccess;
}

// The minimum angle is the device light's inner angle and the maximum its outer one. Neither
// setter compares the two or limits the value.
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

// The base call has to succeed first, as it sets mDrawLight, which the spot settings below are
// applied to. The front clip is not among them.
ZUtils::Result SpotLightImpl::makeDrawLight(ZDraw::Renderer* device)
{
    ZUtils::Result result = createDrawLight(device, kSpotKind);
    if (ZUtils::failed(result))
        return result;
    mDrawLight->setDirection(mDirection[0], mDirection[1], mDirection[2]);
    mDrawLight->setSpotInnerAngle(mMinAngle);
    mDrawLight->setSpotOuterAngle(mMaxAngle);
    return ZUtils::kSuccess;
}

// The two angles and the front clip lie between the shared head and tail, so a stored spot light
// differs from a point light before the flags, and the two forms cannot be read for each other.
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
