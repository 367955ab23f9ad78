// A render-layer texture of pseudo-random texels: on first demand it makes a one-,
// two- or three-dimensional device texture on the Screen's draw device, fills it from
// the foundation's seeded pseudo-random generator (four draws per texel: red, green,
// blue, alpha) and hands out a sampler bound to it. Nothing of it is stored.
//
//     ZUtils::Ptr<HV::WhiteNoiseTexture> noise(HV::kWhiteNoiseTextureClass);
//     noise->setDimension(2);
//     noise->setExtent2D(16, 8);
//     ZUtils::Ptr<ZDraw::Sampler> sampler;
//     noise->getSampler(sampler.put());
#pragma once

#include <stdint.h>

#include "zrender/Texture.h"
#include "zutils/UUID.h"

namespace ZDraw {
class TextureBase;
}

namespace HV {

class WhiteNoiseTexture : public ZRender::Texture {
public:
    Z_INTERFACE(WhiteNoiseTexture, ZRender::Texture, "{AC5F9966-B6B5-11DB-88F9-00508DE5EA5D}");

    // Each of the seed, format and extent setters drops the device objects made so far.
    virtual void setSeed(int32_t seed) = 0;
    // kInvalidData (raised) when no pixel format of the class can be made.
    virtual ZUtils::Result setFormat(const ZUtils::UUID& formatClass) = 0;
    virtual void setExtent(uint32_t x, uint32_t y, uint32_t z) = 0;
    virtual void setExtent2D(uint32_t x, uint32_t y) = 0;
    // 1, 2 or 3, taking effect when the device objects are next made; kInvalidData
    // (raised) above 3.
    virtual ZUtils::Result setDimension(uint8_t dimension) = 0;
    virtual ZUtils::Result getSampler(ZDraw::Sampler** out) = 0;
    // The filled device texture: a ZDraw::Texture, or a ZDraw::VolumeTexture for
    // dimension 3.
    virtual ZUtils::Result getDeviceTexture(ZDraw::TextureBase** out) = 0;
};

inline constexpr ZUtils::UUID kWhiteNoiseTextureClass = ZUtils::UUID::literal("{AC5F9967-B6B5-11DB-88F9-00508DE5EA5D}");

} // namespace HV
