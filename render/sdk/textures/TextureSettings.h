// The sampler settings every render-layer texture keeps: filters, anisotropy, wrap
// modes, border colour and the shader-writable flag, with the operations the texture
// classes share on them.
#pragma once

#include <stdint.h>

#include "ShaderSupport.h"
#include "zdraw/DrawTypes.h"
#include "zdraw/Resources.h"
#include "zrender/Texture.h"
#include "zutils/Ptr.h"

namespace ZDraw {
class Renderer;
class Sampler;
} // namespace ZDraw

namespace ZIO {
class Codec;
}

namespace ZRender {

struct TextureSettings {
    uint16_t minFilter = 5;
    uint16_t magFilter = 1;
    uint32_t anisotropy = 1;
    uint16_t wrapX = 2;
    uint16_t wrapY = 2;
    ZDraw::Vec4f borderColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool unorderedAccess = false;

    // Each setter stores the value and, when the sampler exists, passes it on and
    // returns the sampler's result.
    ZUtils::Result setFilter(uint32_t minification, uint32_t magnification, ZDraw::Sampler* sampler);
    ZUtils::Result setAnisotropy(uint32_t value, ZDraw::Sampler* sampler);
    ZUtils::Result setWrap(uint32_t x, uint32_t y, ZDraw::Sampler* sampler);
    ZUtils::Result setBorderColor(const ZDraw::Vec4f& color, ZDraw::Sampler* sampler);
    ZUtils::Result getFilter(uint32_t& minification, uint32_t& magnification) const;
    ZUtils::Result getWrap(uint32_t& x, uint32_t& y) const;

    // Codes "minFilter", "magFilter", "anisotropy", "wrapX" and "wrapY".
    ZUtils::Result codeFilterAndWrap(ZIO::Codec* codec);

    // Gives every setting to the sampler; the first failure is returned.
    ZUtils::Result applyTo(ZDraw::Sampler* sampler) const;
    // A new sampler on the device with the settings applied.
    ZUtils::Result makeSampler(ZDraw::Renderer* device, ZUtils::Ptr<ZDraw::Sampler>& sampler) const;
};

// A new sampler on the device, with no settings given; kFailure without a device.
ZUtils::Result newSampler(ZDraw::Renderer* device, ZUtils::Ptr<ZDraw::Sampler>& sampler);
// Whether a texture's sampler is of no use on the device: made on another one, or on one
// that has gone since (false without a sampler or a device).
bool samplerOfAnotherDevice(ZDraw::Sampler* sampler, ZDraw::Renderer* device);
// The draw device a texture remakes its device objects on: the render context's, else
// the sampler's; null with neither.
ZUtils::Ptr<ZDraw::Renderer> drawDeviceOf(RenderContext* context, ZDraw::Sampler* sampler);
// A new pixel format of the class (null when there is none); always kSuccess.
ZUtils::Result newPixelFormat(const ZUtils::UUID& formatId, ZImageTools::PixelFormat** out);

// The sampler-setting operations of ZRender::Texture, shared by the texture classes:
// Base is the class's implementation base (it derives from exactly one Texture).
template <class Base>
class SampledTexture : public Base {
public:
    using Base::Base;

    ZUtils::Result setFilter(uint32_t minification, uint32_t magnification) override
    {
        ZRender::markModified(static_cast<Texture*>(this));
        return mSettings.setFilter(minification, magnification, mSampler.get());
    }
    ZUtils::Result getFilter(uint32_t& minification, uint32_t& magnification) override
    {
        return mSettings.getFilter(minification, magnification);
    }
    ZUtils::Result setAnisotropy(uint32_t anisotropy) override
    {
        ZRender::markModified(static_cast<Texture*>(this));
        return mSettings.setAnisotropy(anisotropy, mSampler.get());
    }
    uint32_t getAnisotropy() override { return mSettings.anisotropy; }
    ZUtils::Result setWrap(uint32_t x, uint32_t y) override
    {
        ZRender::markModified(static_cast<Texture*>(this));
        return mSettings.setWrap(x, y, mSampler.get());
    }
    ZUtils::Result getWrap(uint32_t& x, uint32_t& y) override { return mSettings.getWrap(x, y); }
    ZUtils::Result setBorderColor(const ZDraw::Vec4f& color) override
    {
        ZRender::markModified(static_cast<Texture*>(this));
        return mSettings.setBorderColor(color, mSampler.get());
    }
    ZUtils::Result getBorderColor(ZDraw::Vec4f& color) override
    {
        color = mSettings.borderColor;
        return ZUtils::kSuccess;
    }
    bool getUnorderedAccess() override { return mSettings.unorderedAccess; }

protected:
    TextureSettings mSettings;
    ZUtils::Ptr<ZDraw::Sampler> mSampler;
};

} // namespace ZRender
