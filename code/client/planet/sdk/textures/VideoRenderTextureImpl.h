// The planet texture whose texels live on the draw device of the Screen: a render
// texture of one level, made at first use, that shaders sample and the data creators
// draw into through its render target. Texels written on the processor go through a
// memory image from lock to unlock, and are uploaded when it is unlocked; without a
// draw device they stay in that image.
#pragma once

#include <stdint.h>

#include "planet/Texture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class VideoRenderTextureImpl : public ZUtils::ImplementAggregatable<Texture, VideoRenderTexture> {
public:
    explicit VideoRenderTextureImpl(ZUtils::Unknown* outer = nullptr);
    ~VideoRenderTextureImpl() override;

    ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) override;
    ZUtils::Result initialise(uint32_t width, uint32_t height, ZImageTools::PixelFormat* format) override;
    ZUtils::Result setFilterMode(int32_t selector, int32_t mode) override;
    int32_t getFilterMode(int32_t selector) override;
    bool isVideoMemory() override { return true; }
    std::pair<uint32_t, uint32_t> getSize() override { return {mWidth, mHeight}; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat** format) override;
    // A memory image of the texels (their current values once drawn); 0x80040301
    // while locked.
    ZUtils::Result lock(ZImageTools::Image** image) override;
    // Uploads the locked image (kept in memory, with the failure, without a device).
    ZUtils::Result unlock(ZImageTools::Image* image) override;
    // Fail while locked; made on the Screen's draw device at first use.
    ZUtils::Result getDrawTexture(ZDraw::Texture** texture) override;
    // Linear filtering unless the render filter mode is 0; clamped at the edges.
    ZUtils::Result getDrawSampler(ZDraw::Sampler** sampler) override;
    // The texels into an image of the texture's extent and format.
    ZUtils::Result readBack(ZImageTools::Image* image) override;
    ZUtils::Result setHeightRange(int64_t minimum, int64_t maximum) override;
    ZUtils::Result getHeightRange(int64_t* minimum, int64_t* maximum) override;
    ZUtils::Result setChunkKey(const ChunkKey& key) override;
    const ChunkKey* getChunkKey() override { return &mKey; }
    ZUtils::Result setFlags(uint32_t flags) override;
    uint32_t getFlags() override { return mFlags; }

    ZUtils::Result getRenderTarget(ZDraw::RenderTarget** target) override;

private:
    ZUtils::Result makeDrawTexture();
    ZUtils::Result readTexels(ZImageTools::Image** image);
    ZUtils::Result upload(ZImageTools::Image* texels);
    uint32_t byteSize();
    void dropDrawTexture();

    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    int32_t mFilterModes[2] = {1, 1};
    int64_t mMinimum = 0;
    int64_t mMaximum = 0;
    ChunkKey mKey;
    uint32_t mFlags = 0;
    ZUtils::Ptr<ZDraw::Renderer> mRenderer;
    ZUtils::Ptr<ZDraw::RenderTexture> mTexture;
    ZUtils::Ptr<ZDraw::RenderTarget> mTarget;
    ZUtils::Ptr<ZImageTools::Image> mLocked;
    // The texels while there is no draw texture.
    ZUtils::Ptr<ZImageTools::Image> mTexels;
    uint32_t mVideoBytes = 0;
};

} // namespace HV
