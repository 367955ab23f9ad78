/*
 * Gives block-compressed images the same texel-by-texel interface as other formats. Reading or
 * writing a texel finds its block through blockAddress and decodes all of it; a write then encodes
 * the whole block again, which is lossy. compress fills an image block by block, encoding each
 * block once, and so suits whole images better than repeated writePixel calls. The creating
 * methods take only sizes of whole blocks, which lets the addressing do without partial blocks at
 * the edges.
 */
#include "BC3PixelFormat.h"

#include <algorithm>
#include <cmath>

#include "BC3Codec.h"
#include "ImageToolsCategory.h"
#include "MemoryImageImpl.h"
#include "PixelFormatImpl.h"
#include "PixelStreamImpl.h"

namespace ZImageTools {

namespace {

bool wholeBlocks(uint32_t width, uint32_t height)
{
    // A width or height of 0 passes this test too.
    return width % 4 == 0 && height % 4 == 0;
}

ZUtils::Result notWholeBlocks()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "A block-compressed image needs a size of whole 4 x 4 blocks",
                              gImageToolsCategory.id());
}

} // namespace

ZUtils::Result BC3PixelFormat::getClassId(ZUtils::UUID& classId)
{
    classId = kFormatDXT5;
    return ZUtils::kSuccess;
}

uint32_t BC3PixelFormat::getBlockBytes()
{
    return kBC3BlockBytes;
}

void BC3PixelFormat::encodeBlock(const Texel* texels, uint8_t* block)
{
    uint8_t rgba[4 * kBlockTexels];
    for (uint32_t i = 0; i < kBlockTexels; ++i) {
        rgba[4 * i] = unitToByte(texels[i].r);
        rgba[4 * i + 1] = unitToByte(texels[i].g);
        rgba[4 * i + 2] = unitToByte(texels[i].b);
        rgba[4 * i + 3] = unitToByte(texels[i].a);
    }
    encodeBC3Block(rgba, block);
}

void BC3PixelFormat::decodeBlock(const uint8_t* block, Texel* texels)
{
    uint8_t rgba[4 * kBlockTexels];
    decodeBC3Block(block, rgba);
    for (uint32_t i = 0; i < kBlockTexels; ++i)
        texels[i] = {rgba[4 * i] / 255.0f, rgba[4 * i + 1] / 255.0f, rgba[4 * i + 2] / 255.0f,
                     rgba[4 * i + 3] / 255.0f};
}

uint8_t* BC3PixelFormat::blockAddress(Image* image, uint32_t x, uint32_t y)
{
    if (!image || x >= image->getWidth() || y >= image->getHeight() || !image->getData())
        return nullptr;
    // A row of blocks covers four texel rows, hence four pitches. With a pitch of 256, texel (9,
    // 6) is in block column 2 of block row 1, at 1 * 4 * 256 + 2 * 16 = 1056. The casts to size_t
    // keep the products from wrapping at 32 bits where size_t is wider.
    return image->getData() + size_t(y / 4) * 4 * image->getPitch() + size_t(x / 4) * kBC3BlockBytes;
}

Texel BC3PixelFormat::readPixel(Image* image, uint32_t x, uint32_t y)
{
    const uint8_t* block = blockAddress(image, x, y);
    if (!block)
        return {};
    Texel texels[kBlockTexels];
    decodeBlock(block, texels);
    // Position inside the block, row by row: texel (9, 6) is entry 2 * 4 + 1 = 9. Outside the
    // image the result is the default texel, opaque black.
    return texels[(y % 4) * 4 + x % 4];
}

void BC3PixelFormat::writePixel(Image* image, uint32_t x, uint32_t y, const Texel& texel)
{
    uint8_t* block = blockAddress(image, x, y);
    if (!block)
        return;
    // The other fifteen texels are decoded and encoded along with the new one. They can change
    // slightly, because the new texel may move the endpoints they share.
    Texel texels[kBlockTexels];
    decodeBlock(block, texels);
    texels[(y % 4) * 4 + x % 4] = texel;
    encodeBlock(texels, block);
}

ZUtils::Result BC3PixelFormat::compress(Image* source, Image* destination)
{
    // The null tests come first because the later conditions call through both pointers. Formats
    // are compared as objects, which works because there is one object per format; the cast picks
    // the PixelFormat base so that like pointers are compared.
    ZUtils::Ptr<PixelFormat> sourceFormat, destinationFormat;
    if (!source || !destination || ZUtils::failed(source->getPixelFormat(sourceFormat.put())) ||
        ZUtils::failed(destination->getPixelFormat(destinationFormat.put())) ||
        destinationFormat.get() != static_cast<PixelFormat*>(this) || source->getWidth() != destination->getWidth() ||
        source->getHeight() != destination->getHeight() || !destination->getData())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Cannot compress into an image of another format or size",
                                  gImageToolsCategory.id());
    Texel texels[kBlockTexels];
    for (uint32_t y = 0; y < destination->getHeight(); y += 4)
        for (uint32_t x = 0; x < destination->getWidth(); x += 4) {
            // Index i runs along the rows of the block: i = 6 reads the texel at x + 2, y + 1.
            for (uint32_t i = 0; i < kBlockTexels; ++i)
                texels[i] = sourceFormat->readPixel(source, x + i % 4, y + i / 4);
            // blockAddress cannot return null here: the loop bounds keep (x, y) inside the
            // destination, and its data was checked above.
            encodeBlock(texels, blockAddress(destination, x, y));
        }
    return ZUtils::kSuccess;
}

ZUtils::Result BC3PixelFormat::createVolumeImageOver(uint32_t width, uint32_t height, uint32_t depth, uint32_t rowPitch,
                                                     uint32_t depthPitch, void* memory, Image** image)
{
    *image = nullptr;
    // The output is already null at this point, so a refused size hands out no image. The depth is
    // not tested, since blocks extend over width and height only.
    if (!wholeBlocks(width, height))
        return notWholeBlocks();
    return wrapMemoryImage(this, width, height, depth, rowPitch, depthPitch, memory, image);
}

ZUtils::Result BC3PixelFormat::createImage(uint32_t width, uint32_t height, Image** image)
{
    *image = nullptr;
    if (!wholeBlocks(width, height))
        return notWholeBlocks();
    return makeMemoryImage(this, width, height, image);
}

ZUtils::Result BC3PixelFormat::createPixelStream(Image* image, uint32_t offset, PixelStream** stream)
{
    return makePixelStream(this, image, offset, stream);
}

} // namespace ZImageTools
