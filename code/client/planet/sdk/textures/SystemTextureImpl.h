// The planet texture whose texels live in a memory image, made at the first lock and
// kept for the texture's life. Only its size, pixel format and filter modes are
// stored.
#pragma once

#include <stdint.h>

#include "planet/Texture.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class SystemTextureImpl : public ZUtils::ImplementAggregatable<Texture, ZIO::Persistent> {
public:
    explicit SystemTextureImpl(ZUtils::Unknown* outer = nullptr);
    ~SystemTextureImpl() override;

    ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) override;
    ZUtils::Result initialise(uint32_t width, uint32_t height, ZImageTools::PixelFormat* format) override;
    ZUtils::Result setFilterMode(int32_t selector, int32_t mode) override;
    int32_t getFilterMode(int32_t selector) override;
    bool isVideoMemory() override { return false; }
    std::pair<uint32_t, uint32_t> getSize() override { return {mWidth, mHeight}; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat** format) override;
    // 0x80000000 (nothing handed out) when no memory image can be made.
    ZUtils::Result lock(ZImageTools::Image** image) override;
    ZUtils::Result unlock(ZImageTools::Image*) override { return ZUtils::kSuccess; }
    ZUtils::Result getDrawTexture(ZDraw::Texture**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getDrawSampler(ZDraw::Sampler**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result readBack(ZImageTools::Image*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setHeightRange(int64_t minimum, int64_t maximum) override;
    ZUtils::Result getHeightRange(int64_t* minimum, int64_t* maximum) override;
    ZUtils::Result setChunkKey(const ChunkKey& key) override;
    const ChunkKey* getChunkKey() override { return &mKey; }
    ZUtils::Result setFlags(uint32_t flags) override;
    uint32_t getFlags() override { return mFlags; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // width x height x bits per pixel / 8 in 32-bit arithmetic; 0 without a format.
    uint32_t byteSize();
    void dropImage();

    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    int32_t mFilterModes[2] = {1, 1};
    int64_t mMinimum = 0;
    int64_t mMaximum = 0;
    ChunkKey mKey;
    uint32_t mFlags = 0;
    ZUtils::Ptr<ZImageTools::Image> mImage;
    uint32_t mSystemBytes = 0;
};

} // namespace HV
