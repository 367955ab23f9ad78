// The driver's sampler: filters, address modes, border colour and anisotropy of the
// texture it reads. GL keeps these with the texture object, so every change (and a new
// texture) sets them on the kept texture at once.
#pragma once

#include <stdint.h>

#include <array>

#include "OGLResource.h"
#include "OGLTextures.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class OGLSamplerIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLSamplerIdentity, ZUtils::Unknown, "{1BC3FC46-F553-11D9-93F5-0003C923BD89}");
    // The texture read, or null.
    virtual OGLTextureIdentity* texture() const = 0;
};

class OGLSampler : public ZUtils::Implement<Sampler, OGLSamplerIdentity>, public OGLResource {
public:
    explicit OGLSampler(OGLDevice* device);
    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    // A texture of another device or driver is refused (the sampler then reads none).
    ZUtils::Result setTexture(TextureBase* texture) override;
    ZUtils::Result getTexture(TextureBase** texture) override;
    ZUtils::Result setFilter(uint32_t minification, uint32_t magnification) override;
    ZUtils::Result getFilter(uint32_t& minification, uint32_t& magnification) override;
    ZUtils::Result setMaxAnisotropy(uint32_t anisotropy) override;
    uint32_t getMaxAnisotropy() override { return mAnisotropy; }
    ZUtils::Result setAddressMode(uint32_t u, uint32_t v, uint32_t w) override;
    ZUtils::Result getAddressMode(uint32_t& u, uint32_t& v, uint32_t& w) override;
    ZUtils::Result setBorderColor(float red, float green, float blue, float alpha) override;
    ZUtils::Result getBorderColor(float& red, float& green, float& blue, float& alpha) override;

    OGLTextureIdentity* texture() const override { return mTexture.get(); }

private:
    void applyParameters();

    ZUtils::Ptr<OGLTextureIdentity> mTexture;
    uint32_t mMinFilter = 5;
    uint32_t mMagFilter = 1;
    std::array<uint32_t, 3> mAddress{2, 2, 2};
    std::array<float, 4> mBorder{0, 0, 0, 0};
    uint32_t mAnisotropy = 1;
};

} // namespace ZDraw
