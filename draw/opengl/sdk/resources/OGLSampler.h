// The driver's sampler: filters, address modes, border colour and anisotropy of the
// texture it reads. GL keeps these with the texture object, so every change (and a new
// texture) sets them on the kept texture at once.
#pragma once

#include <stdint.h>

#include "OGLResource.h"
#include "OGLTextures.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/SamplerFields.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class OGLSamplerIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLSamplerIdentity, ZUtils::Unknown, "{1BC3FC46-F553-11D9-93F5-0003C923BD89}");
    // The texture read, or null.
    virtual OGLTextureIdentity* texture() const = 0;
};

class OGLSampler : public SamplerFields<ZUtils::Implement<Sampler, OGLSamplerIdentity>>, public OGLResource {
public:
    explicit OGLSampler(OGLDevice* device);

    // The driver's own sampler behind an interface, or null for a foreign one.
    static ZUtils::Ptr<OGLSampler> fromForeign(ZUtils::Unknown* object)
    {
        return ownObject<OGLSampler, OGLSamplerIdentity>(object);
    }

    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    // A texture of another device or driver is refused (the sampler then reads none).
    ZUtils::Result setTexture(TextureBase* texture) override;
    ZUtils::Result getTexture(TextureBase** texture) override;

    OGLTextureIdentity* texture() const override { return mTexture.get(); }

protected:
    // Between 1 and the device's maximum.
    uint32_t keptAnisotropy(uint32_t asked) override;
    void samplerChanged() override { applyParameters(); }

private:
    void applyParameters();

    ZUtils::Ptr<OGLTextureIdentity> mTexture;
};

} // namespace ZDraw
