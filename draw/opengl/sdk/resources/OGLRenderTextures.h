// Textures the device can draw into: every mip level (of every face, for a cube) is
// allocated at creation and offered as a buffer that a render target attaches. Their
// texels come from drawing, so levels cannot be locked; they can be read back.
#pragma once

#include <stdint.h>

#include <array>
#include <vector>

#include "OGLTargets.h"
#include "OGLTextures.h"

namespace ZDraw {

class FBORenderTexture : public OGLFlatTexture {
public:
    FBORenderTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t width, uint32_t height, uint32_t levels);
    ZUtils::Result deriveTexture(uint32_t levels, TextureBase** texture) override;
    ZUtils::Result lockLevel(uint32_t, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t, bool) override;
    ZUtils::Result copyFrom(TextureBase* source) override { return copyLevelsFrom(source, mWidth, mHeight); }
    ZUtils::Result getLevelBuffer(uint32_t level, Buffer** buffer) override;

private:
    std::vector<ZUtils::Ptr<FBOTextureBuffer>> mBuffers;
};

class FBOCubeRenderTexture : public OGLCubeTextureBase {
public:
    FBOCubeRenderTexture(OGLDevice* device, const GLPixelFormatRow& row, uint32_t edge, uint32_t levels);
    ZUtils::Result deriveTexture(uint32_t levels, TextureBase** texture) override;
    ZUtils::Result lockLevel(uint32_t, uint32_t, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t, uint32_t, bool) override;
    ZUtils::Result getLevelBuffer(uint32_t face, uint32_t level, Buffer** buffer) override;

private:
    std::array<std::vector<ZUtils::Ptr<FBOTextureBuffer>>, 6> mBuffers;
};

} // namespace ZDraw
