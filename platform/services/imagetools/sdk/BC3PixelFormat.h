// The BC3 (DXT5) pixel format: 4 x 4 texels in a 16-byte block, a byte a texel.
#pragma once

#include "PixelFormatImpl.h"
#include "zimagetools/ImageTools.h"

namespace ZImageTools {

class BC3PixelFormat : public PixelFormatBase<BlockPixelFormat, BlockCodec> {
public:
    uint32_t getComponentCount() override { return 4; }
    bool hasAlpha() override { return true; }
    ZUtils::Result getClassId(ZUtils::UUID& classId) override;
    uint32_t getBitsPerPixel() override { return 8; }
    uint32_t getLayoutIndex() override { return 0; }
    Texel readPixel(Image* image, uint32_t x, uint32_t y) override;
    void writePixel(Image* image, uint32_t x, uint32_t y, const Texel& texel) override;
    ZUtils::Result createImage(uint32_t width, uint32_t height, Image** image) override;
    ZUtils::Result createVolumeImageOver(uint32_t width, uint32_t height, uint32_t depth, uint32_t rowPitch,
                                         uint32_t depthPitch, void* memory, Image** image) override;
    ZUtils::Result createPixelStream(Image* image, uint32_t offset, PixelStream** stream) override;

    uint32_t getBlockBytes() override;
    void encodeBlock(const Texel* texels, uint8_t* block) override;
    void decodeBlock(const uint8_t* block, Texel* texels) override;
    ZUtils::Result compress(Image* source, Image* destination) override;

private:
    // The block holding texel (x, y) of an image of this format, or null outside it.
    uint8_t* blockAddress(Image* image, uint32_t x, uint32_t y);
};

} // namespace ZImageTools
