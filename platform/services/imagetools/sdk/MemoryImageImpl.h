// The memory image: texels of its own (set a format, a size, then allocate), or a
// view over memory the caller keeps.
#pragma once

#include <vector>

#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZImageTools {

class MemoryImageImpl : public ZUtils::Implement<Image> {
public:
    ZUtils::Result setSize(uint32_t width, uint32_t height) override;
    uint32_t getWidth() override { return mWidth; }
    uint32_t getHeight() override { return mHeight; }
    uint32_t getDepth() override { return mDepth; }
    uint32_t getPitch() override { return mPitch; }
    uint32_t getDepthPitch() override { return mDepthPitch; }
    ZUtils::Result setPixelFormat(PixelFormat* format) override;
    ZUtils::Result getPixelFormat(PixelFormat** format) override;
    uint8_t* getData() override { return mData; }
    ZUtils::Result copyScaled(Image* source, const Rect& sourceRect, const Rect& destinationRect, bool filter) override;
    ZUtils::Result allocate() override;

    // Makes this image a view over `memory` (not owned).
    ZUtils::Result wrap(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth, uint32_t rowPitch,
                        uint32_t depthPitch, uint8_t* memory);

private:
    // An unscaled copy between images of one format, row by row; false (nothing done)
    // for any other.
    bool copyRows(Image* source, PixelFormat* sourceFormat, const Rect& from, const Rect& to);

    ZUtils::Ptr<PixelFormat> mFormat;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint32_t mDepth = 1;
    uint32_t mPitch = 0;
    uint32_t mDepthPitch = 0;
    uint8_t* mData = nullptr;
    std::vector<uint8_t> mOwned;
};

// A memory image of the format with zeroed texels of its own, or one over the caller's
// memory: what a pixel format's createImage and createVolumeImageOver give.
ZUtils::Result makeMemoryImage(PixelFormat* format, uint32_t width, uint32_t height, Image** image);
ZUtils::Result wrapMemoryImage(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth, uint32_t rowPitch,
                               uint32_t depthPitch, void* memory, Image** image);

// The largest texel store a memory image allocates (1 GiB).
inline constexpr uint64_t kMaxImageBytes = uint64_t(1) << 30;

} // namespace ZImageTools
