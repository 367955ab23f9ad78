// The null texture: one opaque white texel that stands in for a sampler entry without a
// texture. One instance serves the process; it makes its device objects on the device
// it is first drawn on and again when it is drawn on another device.
#pragma once

#include "zdraw/Resources.h"
#include "zrender/RenderManager.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

class NullTexture final : public ZUtils::Implement<Texture> {
public:
    // The process's null texture (made on first need).
    static NullTexture* instance();
    ~NullTexture() override;

    ZUtils::Result setFilter(uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getFilter(uint32_t&, uint32_t&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setAnisotropy(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getAnisotropy() override { return 1; }
    ZUtils::Result setWrap(uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getWrap(uint32_t&, uint32_t&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setBorderColor(const ZDraw::Vec4f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getBorderColor(ZDraw::Vec4f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out) override;
    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override;
    ZUtils::Result recreate(RenderContext* context) override;
    ZUtils::Result setUnorderedAccess(bool) override { return ZUtils::kNotImplemented; }
    bool getUnorderedAccess() override { return false; }

private:
    // Makes the one-texel texture on `device` and binds it to the sampler.
    ZUtils::Result build(ZDraw::Renderer* device);

    ZUtils::Ptr<ZDraw::Sampler> mSampler;
    ZUtils::Ptr<ZDraw::RenderTexture> mTexture;
    // Listed once it has a sampler, so that a draw device that gave up its objects
    // has the texel made again.
    ZUtils::Ptr<RenderManager> mManager;
};

} // namespace ZRender
