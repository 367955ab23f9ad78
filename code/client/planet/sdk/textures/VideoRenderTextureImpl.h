// The planet texture whose texels live on the draw device of the Screen: a render
// texture of one level, made at first use, that shaders sample and the data creators
// draw into through its render target; once drawn, it may take the full mip chain made
// from its level, until it is drawn into or written again. Texels written on the processor go through a
// memory image from lock to unlock, and are uploaded when it is unlocked; without a
// draw device they stay in that image.
#pragma once

#include <stdint.h>

#include "DeviceTextures.h"
#include "TextureFields.h"
#include "planet/Texture.h"
#include "zscene/Node.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class VideoRenderTextureImpl
    : public TextureFieldsExt<ZUtils::ImplementAggregatable<Texture, VideoRenderTexture, ZScene::Cloneable>> {
public:
    explicit VideoRenderTextureImpl(ZUtils::Unknown* outer = nullptr);
    ~VideoRenderTextureImpl() override;

    ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) override;
    ZUtils::Result initialise(uint32_t width, uint32_t height, ZImageTools::PixelFormat* format) override;
    bool isVideoMemory() override { return true; }
    // A memory image of the texels (their current values once drawn); 0x80040301
    // while locked.
    ZUtils::Result lock(ZImageTools::Image** image) override;
    // Uploads the locked image (kept in memory, with the failure, without a device).
    ZUtils::Result unlock(ZImageTools::Image* image) override;
    // Fail while locked; made on the Screen's draw device at first use.
    ZUtils::Result getDrawTexture(ZDraw::TextureBase** texture) override;
    // Linear filtering unless the render filter mode is 0; clamped at the edges.
    ZUtils::Result getDrawSampler(ZDraw::Sampler** sampler) override;
    // The texels into an image of the texture's extent and format.
    ZUtils::Result readBack(ZImageTools::Image* image) override;

    // Over the texture's one level: a texture holding the mip chain goes back to its
    // first level.
    ZUtils::Result getRenderTarget(ZDraw::RenderTarget** target) override;
    ZUtils::Result makeMipChain() override;

    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

private:
    ZUtils::Result makeDrawTexture();
    ZUtils::Result readTexels(ZImageTools::Image** image);
    ZUtils::Result upload(ZImageTools::Image* texels);
    // Drops the draw texture with the render target over it.
    void dropDrawTexture();
    // Replaces a draw texture holding the mip chain by one of its first level alone.
    ZUtils::Result dropMipChain();

    ZUtils::Ptr<ZDraw::Renderer> mRenderer;
    CountedRenderTexture mTexture;
    ZUtils::Ptr<ZDraw::RenderTarget> mTarget;
    ZUtils::Ptr<ZImageTools::Image> mLocked;
    // The texels while there is no draw texture.
    ZUtils::Ptr<ZImageTools::Image> mTexels;
};

} // namespace HV
