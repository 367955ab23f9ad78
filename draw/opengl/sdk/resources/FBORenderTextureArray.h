// A texture array the device draws into: every element's mip levels are allocated at
// creation over one GL_TEXTURE_2D_ARRAY, each (level, element) offered as a buffer that
// a render target attaches. A sampler bound to it reads all elements (a sampler2DArray
// in GLSL). Texels come from drawing, so elements cannot be locked; they can be read
// back one at a time.
#pragma once

#include <stdint.h>

#include <vector>

#include "OGLTargets.h"
#include "OGLTextures.h"

namespace ZDraw {

class FBORenderTextureArray : public OGLTextureOf<RenderTextureArray, GL_TEXTURE_2D_ARRAY> {
public:
    FBORenderTextureArray(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height,
                          uint32_t levels, uint32_t count);
    ZUtils::Result deriveTexture(uint32_t levels, TextureBase** texture) override;
    ZUtils::Result lockLevel(uint32_t, uint32_t, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t, uint32_t, bool) override;
    ZUtils::Result readLevel(uint32_t level, uint32_t element, Image** image) override;
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override;
    ZUtils::Result getLevelBuffer(uint32_t level, uint32_t element, Buffer** buffer) override;
    uint32_t count() const { return mCount; }
    // Arrays have no fixed-function enable: binding is all.
    void bind() override;
    void disable() override {}

private:
    uint32_t mWidth;
    uint32_t mHeight;
    uint32_t mCount;
    // Element-major: the buffer of (level, element) at element x levels + level.
    std::vector<ZUtils::Ptr<FBOTextureBuffer>> mBuffers;
};

} // namespace ZDraw
