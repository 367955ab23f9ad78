// The values every driver's light keeps: kind, enabled flag, position, direction,
// colour, range, spot cone angles, attenuation and spot falloff, with the spot factors
// derived from range and angles. A driver's light derives from it over its own
// interfaces, fixes the fourth component of each vector, and is told after every
// change so it can bring its API's light in step.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"
#include "zdrawstates/LightGeometry.h"

namespace ZDraw {

// The fourth component of a light's vectors, when the light is made and when the
// vector is set.
struct LightVectorForm {
    float positionAtStart;
    float positionSet;
    float directionAtStart;
    float directionSet;
    float colorAtStart;
    float colorSet;
    float attenuationAtStart;
    float attenuationSet;
};

// What changed, for the driver.
enum class LightChange { kEnabled, kPlacement, kColor, kRange, kInnerAngle, kOuterAngle, kAttenuation, kFalloff };

template <class Base>
class LightFields : public Base {
public:
    LightFields(uint32_t kind, const LightVectorForm& form)
        : mForm(form), mKind(kind), mPosition(0.0f, 0.0f, 0.0f, form.positionAtStart),
          mDirection(0.0f, 0.0f, 1.0f, form.directionAtStart), mColor(1.0f, 1.0f, 1.0f, form.colorAtStart),
          mAttenuation(1.0f, 0.0f, 0.0f, form.attenuationAtStart)
    {
        mFactors = spotLightFactors(mRange, mInner, mOuter);
    }

    uint32_t getKind() override { return mKind; }
    ZUtils::Result setEnabled(bool enabled) override { return keep(mEnabled, enabled, LightChange::kEnabled); }
    bool isEnabled() override { return mEnabled; }
    ZUtils::Result setPosition(float x, float y, float z) override
    {
        return keep(mPosition, Vec4f(x, y, z, mForm.positionSet), LightChange::kPlacement);
    }
    ZUtils::Result getPosition(float& x, float& y, float& z) override { return giveXyz(mPosition, x, y, z); }
    ZUtils::Result setDirection(float x, float y, float z) override
    {
        return keep(mDirection, keptDirection(Vec4f(x, y, z, mForm.directionSet)), LightChange::kPlacement);
    }
    ZUtils::Result getDirection(float& x, float& y, float& z) override { return giveXyz(mDirection, x, y, z); }
    ZUtils::Result setColor(float red, float green, float blue) override
    {
        return keep(mColor, Vec4f(red, green, blue, mForm.colorSet), LightChange::kColor);
    }
    ZUtils::Result getColor(float& red, float& green, float& blue) override
    {
        return giveXyz(mColor, red, green, blue);
    }
    ZUtils::Result setRange(float range) override { return keep(mRange, range, LightChange::kRange); }
    float getRange() override { return mRange; }
    ZUtils::Result setSpotInnerAngle(float angle) override { return keep(mInner, angle, LightChange::kInnerAngle); }
    float getSpotInnerAngle() override { return mInner; }
    ZUtils::Result setSpotOuterAngle(float angle) override { return keep(mOuter, angle, LightChange::kOuterAngle); }
    float getSpotOuterAngle() override { return mOuter; }
    ZUtils::Result setAttenuation(float constant, float linear, float quadratic) override
    {
        return keep(mAttenuation, Vec4f(constant, linear, quadratic, mForm.attenuationSet), LightChange::kAttenuation);
    }
    ZUtils::Result getAttenuation(float& constant, float& linear, float& quadratic) override
    {
        return giveXyz(mAttenuation, constant, linear, quadratic);
    }
    ZUtils::Result setSpotFalloff(float falloff) override { return keep(mFalloff, falloff, LightChange::kFalloff); }
    float getSpotFalloff() override { return mFalloff; }

    const Vec4f& position() const { return mPosition; }
    const Vec4f& direction() const { return mDirection; }
    const Vec4f& color() const { return mColor; }
    // Constant, linear and quadratic factors.
    const Vec4f& attenuation() const { return mAttenuation; }
    // (range, range², cos(outer / 2), 1 / (cos(inner / 2) - cos(outer / 2))), with -2
    // as the third without a cone and 100000 as the fourth for equal angles.
    const Vec4f& factors() const { return mFactors; }

protected:
    // After every change of a value.
    virtual void lightChanged(LightChange) {}
    // The direction kept when one is set.
    virtual Vec4f keptDirection(const Vec4f& direction) { return direction; }

    uint32_t kind() const { return mKind; }
    bool enabled() const { return mEnabled; }
    float range() const { return mRange; }
    float innerAngle() const { return mInner; }
    float outerAngle() const { return mOuter; }
    float falloff() const { return mFalloff; }

private:
    // Keeps a set value and tells the driver; the spot factors follow range and angles.
    template <class T>
    ZUtils::Result keep(T& field, const T& value, LightChange change)
    {
        field = value;
        if (change == LightChange::kRange || change == LightChange::kInnerAngle || change == LightChange::kOuterAngle)
            mFactors = spotLightFactors(mRange, mInner, mOuter);
        lightChanged(change);
        return ZUtils::kSuccess;
    }

    LightVectorForm mForm;
    uint32_t mKind;
    bool mEnabled = true;
    Vec4f mPosition;
    Vec4f mDirection;
    Vec4f mColor;
    Vec4f mAttenuation;
    float mRange = 1000.0f;
    float mInner = 0.0f;
    float mOuter = 0.0f;
    float mFalloff = 0.5f;
    Vec4f mFactors;
};

} // namespace ZDraw
