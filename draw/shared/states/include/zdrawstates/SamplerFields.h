// The fields every driver's sampler keeps: minification and magnification filters,
// address modes, border colour and anisotropy, with their values at creation. A driver's
// sampler derives from it over its own interfaces, says which anisotropy it keeps for a
// value asked for, and is told after every change so it can bring its API's sampler
// state in step.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"

namespace ZDraw {

template <class Base>
class SamplerFields : public Base {
public:
    ZUtils::Result setFilter(uint32_t minification, uint32_t magnification) override
    {
        mMinification = minification;
        mMagnification = magnification;
        samplerChanged();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getFilter(uint32_t& minification, uint32_t& magnification) override
    {
        minification = mMinification;
        magnification = mMagnification;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setMaxAnisotropy(uint32_t anisotropy) override
    {
        mAnisotropy = keptAnisotropy(anisotropy);
        samplerChanged();
        return ZUtils::kSuccess;
    }
    uint32_t getMaxAnisotropy() override { return mAnisotropy; }
    ZUtils::Result setAddressMode(uint32_t u, uint32_t v, uint32_t w) override
    {
        mAddress[0] = u;
        mAddress[1] = v;
        mAddress[2] = w;
        samplerChanged();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getAddressMode(uint32_t& u, uint32_t& v, uint32_t& w) override
    {
        u = mAddress[0];
        v = mAddress[1];
        w = mAddress[2];
        return ZUtils::kSuccess;
    }
    ZUtils::Result setBorderColor(float red, float green, float blue, float alpha) override
    {
        mBorder[0] = red;
        mBorder[1] = green;
        mBorder[2] = blue;
        mBorder[3] = alpha;
        samplerChanged();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getBorderColor(float& red, float& green, float& blue, float& alpha) override
    {
        red = mBorder[0];
        green = mBorder[1];
        blue = mBorder[2];
        alpha = mBorder[3];
        return ZUtils::kSuccess;
    }

protected:
    // The anisotropy kept when `asked` is set (the driver's limits applied).
    virtual uint32_t keptAnisotropy(uint32_t asked) = 0;
    // After every change of a field.
    virtual void samplerChanged() {}

    uint32_t minification() const { return mMinification; }
    uint32_t magnification() const { return mMagnification; }
    // U, V and W.
    const uint32_t* addressModes() const { return mAddress; }
    // Red, green, blue and alpha.
    const float* borderColor() const { return mBorder; }
    uint32_t anisotropy() const { return mAnisotropy; }

private:
    uint32_t mMinification = kFilterLinearMipLinear;
    uint32_t mMagnification = kFilterLinear;
    uint32_t mAddress[3] = {kAddressWrap, kAddressWrap, kAddressWrap};
    float mBorder[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint32_t mAnisotropy = 1;
};

} // namespace ZDraw
