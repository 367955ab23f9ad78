// An image source that keeps the levels it has read: a texture that loads a level
// again (a base level moved coarser and then finer) copies it from memory instead of
// decoding the stored image again. It reads a level in steps like the source it wraps.
#pragma once

#include <stdint.h>

#include <vector>

#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

class CacheSource final : public ZUtils::Implement<ZImageTools::Source, ZImageTools::MultiSource> {
public:
    explicit CacheSource(ZImageTools::Source* wrapped);

    // Source
    uint32_t getWidth() override { return mWidth; }
    uint32_t getHeight() override { return mHeight; }
    uint32_t getImageCount() override { return mLevelCount; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat** format) override;
    ZUtils::Result read(ZImageTools::Image* image, uint32_t level, uint32_t rows) override;
    bool isReady() override;
    uint32_t getSourceFlags() override { return mFlags; }

    // MultiSource
    uint32_t getFaceCount() override { return uint32_t(mFaces.size()); }
    uint32_t getFaceWidth(uint32_t face) override { return mMulti ? mMulti->getFaceWidth(face) : 0; }
    uint32_t getFaceHeight(uint32_t face) override { return mMulti ? mMulti->getFaceHeight(face) : 0; }
    uint32_t getFaceLevelCount(uint32_t face) override { return mMulti ? mMulti->getFaceLevelCount(face) : 0; }
    ZUtils::Result getFacePixelFormat(uint32_t face, ZImageTools::PixelFormat** format) override;
    ZUtils::Result read(ZImageTools::Image* image, uint32_t face, uint32_t level, uint32_t rows) override;
    bool isFaceReady(uint32_t face) override { return mMulti && mMulti->isFaceReady(face); }

private:
    ZUtils::Result readWrapped(ZImageTools::Image* image, uint32_t face, uint32_t level, uint32_t rows);

    ZUtils::Ptr<ZImageTools::Source> mSource;
    ZUtils::Ptr<ZImageTools::MultiSource> mMulti;
    // Per face, the images of the levels from the lowest cached one on.
    std::vector<std::vector<ZUtils::Ptr<ZImageTools::Image>>> mFaces;
    int32_t mLowest = -1;
    int32_t mReading = -1;
    uint32_t mWidth;
    uint32_t mHeight;
    uint32_t mLevelCount;
    uint32_t mFlags;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
};

} // namespace ZRender
