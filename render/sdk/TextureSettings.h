// The sampler settings every render-layer texture keeps: filters, anisotropy, wrap
// modes, border colour and the shader-writable flag, with the operations the texture
// classes share on them.
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"
#include "zutils/Ptr.h"

namespace ZDraw {
class Renderer;
class Sampler;
} // namespace ZDraw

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

    // Gives every setting to the sampler; the first failure is returned.
    ZUtils::Result applyTo(ZDraw::Sampler* sampler) const;
    // A new sampler on the device with the settings applied.
    ZUtils::Result makeSampler(ZDraw::Renderer* device, ZUtils::Ptr<ZDraw::Sampler>& sampler) const;
};

} // namespace ZRender
