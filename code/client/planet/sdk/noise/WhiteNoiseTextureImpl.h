// The white-noise texture. The same seed, extent and format give the same texels,
// provided nothing else draws from the foundation's pseudo-random generator while a
// texture is being filled.
#pragma once

#include "planet/WhiteNoiseTexture.h"
#include "zdraw/Resources.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class WhiteNoiseTextureImpl : public ZUtils::Implement<WhiteNoiseTexture> {
public:
    WhiteNoiseTextureImpl();

    ZUtils::Result setFilter(uint32_t minification, uint32_t magnification) override;
    ZUtils::Result getFilter(uint32_t& minification, uint32_t& magnification) override;
    ZUtils::Result setAnisotropy(uint32_t anisotropy) override;
    uint32_t getAnisotropy() override;
    ZUtils::Result setWrap(uint32_t x, uint32_t y) override;
    ZUtils::Result getWrap(uint32_t& x, uint32_t& y) override;
    ZUtils::Result setBorderColor(const ZDraw::Vec4f& color) override;
    ZUtils::Result getBorderColor(ZDraw::Vec4f& color) override;
    // Always a newly made sampler over a newly filled texture.
    ZUtils::Result getDrawTexture(ZDraw::Renderer* device, ZRender::RenderContext* context,
                                  ZDraw::Sampler** out) override;
    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override;
    // Makes the device objects again at once.
    ZUtils::Result recreate(ZRender::RenderContext* context) override;
    // Not supported: kNotImplemented.
    ZUtils::Result setUnorderedAccess(bool on) override;
    bool getUnorderedAccess() override;

    void setSeed(int32_t seed) override;
    ZUtils::Result setFormat(const ZUtils::UUID& formatClass) override;
    void setExtent(uint32_t x, uint32_t y, uint32_t z) override;
    void setExtent2D(uint32_t x, uint32_t y) override;
    ZUtils::Result setDimension(uint8_t dimension) override;
    ZUtils::Result getSampler(ZDraw::Sampler** out) override;
    ZUtils::Result getDeviceTexture(ZDraw::TextureBase** out) override;

    // The extent as stored (z becomes 1 once a texture below three dimensions is filled).
    void getExtent(uint32_t& x, uint32_t& y, uint32_t& z) const;

private:
    void dropDeviceObjects();
    ZUtils::Result makeDeviceTexture();
    ZUtils::Result fill();
    // The rows of one slice: 1 for a texture of one dimension.
    uint32_t planeHeight() const;

    int32_t mSeed = 1;
    uint32_t mExtent[3] = {64, 64, 64};
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    uint8_t mDimension = 3;
    ZUtils::Ptr<ZDraw::TextureBase> mTexture;
    ZUtils::Ptr<ZDraw::Sampler> mSampler;
    uint16_t mFilter[2] = {ZDraw::kFilterLinearMipLinear, ZDraw::kFilterLinear};
    uint32_t mAnisotropy = 1;
    uint16_t mWrap[2] = {ZDraw::kAddressWrap, ZDraw::kAddressWrap};
    ZDraw::Vec4f mBorderColor{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace HV
