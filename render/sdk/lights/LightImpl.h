// The render lights (classes "ZRender::CPointLight" and "ZRender::CSpotLight"). Both
// keep their parameters and mirror each change onto their device light once it has
// been made; stored form version 1.
#pragma once

#include <stdint.h>

#include <array>

#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Light.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

// The parameters and operations both lights share. Interface is Light or SpotLight.
template <class Interface>
class LightBase : public ZUtils::ImplementAggregatable<Interface, ZIO::Persistent> {
public:
    explicit LightBase(ZUtils::Unknown* outer) : ZUtils::ImplementAggregatable<Interface, ZIO::Persistent>(outer) {}

    ZUtils::Result getDrawLight(ZDraw::Renderer* device, ZDraw::Light** out) override;
    ZUtils::Result setPosition(float x, float y, float z) override;
    ZUtils::Result getPosition(float& x, float& y, float& z) override;
    uint8_t isEnabled() override { return mEnabled; }
    ZUtils::Result setEnabled(uint8_t enabled) override;
    ZUtils::Result getColor(float& red, float& green, float& blue) override;
    ZUtils::Result setColor(float red, float green, float blue) override;
    float getRange() override { return mRange; }
    ZUtils::Result setRange(float range) override;
    float getIntensityR() override { return mIntensityR; }
    float getIntensityO() override { return mIntensityO; }
    ZUtils::Result setIntensityR(float intensity) override;
    ZUtils::Result setIntensityO(float intensity) override;
    ZUtils::Result setShadows(uint8_t shadows) override;
    uint8_t getShadows() override { return mShadows; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    static constexpr uint32_t kVersion = 1;
    using Vector3 = std::array<float, 3>;

    // Makes the device light of `kind` and copies the shared parameters onto it.
    virtual ZUtils::Result makeDrawLight(ZDraw::Renderer* device) = 0;
    // Makes the device light of `kind` with the parameters every light has.
    ZUtils::Result createDrawLight(ZDraw::Renderer* device, uint32_t kind);
    void applyAttenuation();
    // Keeps a changed value and, when there is a device light, brings it in step.
    template <class T, class Apply>
    ZUtils::Result change(T& field, T value, Apply&& apply)
    {
        if (value == field)
            return ZUtils::kSuccess;
        field = value;
        if (mDrawLight)
            apply(*mDrawLight);
        return ZUtils::kSuccess;
    }
    ZUtils::Result persistHead(ZIO::Codec* codec);
    ZUtils::Result persistTail(ZIO::Codec* codec);

    Vector3 mPosition = {0.0f, 0.0f, 0.0f};
    Vector3 mColor = {1.0f, 1.0f, 1.0f};
    float mRange = 10.0f;
    float mIntensityO = 2.5f;
    float mIntensityR = 0.5f;
    uint8_t mEnabled = 1;
    uint8_t mShadows = 0;
    ZUtils::Ptr<ZDraw::Light> mDrawLight;
};

class PointLightImpl final : public LightBase<Light> {
public:
    using LightBase::LightBase;

    ZUtils::Result setDirection(float x, float y, float z) override;
    ZUtils::Result getDirection(float& x, float& y, float& z) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CPointLight::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ZUtils::Result makeDrawLight(ZDraw::Renderer* device) override;
};

class SpotLightImpl final : public LightBase<SpotLight> {
public:
    using LightBase::LightBase;

    ZUtils::Result setDirection(float x, float y, float z) override;
    ZUtils::Result getDirection(float& x, float& y, float& z) override;
    float getMinAngle() override { return mMinAngle; }
    float getMaxAngle() override { return mMaxAngle; }
    ZUtils::Result setMinAngle(float angle) override;
    ZUtils::Result setMaxAngle(float angle) override;
    ZUtils::Result setFrontClip(float distance) override;
    float getFrontClip() override { return mFrontClip; }
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSpotLight::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ZUtils::Result makeDrawLight(ZDraw::Renderer* device) override;

    Vector3 mDirection = {0.0f, 0.0f, 1.0f};
    float mMinAngle = 0.17453292f;
    float mMaxAngle = 0.2617994f;
    float mFrontClip = 0.5f;
};

} // namespace ZRender
