// The image tools: pixel formats made by class id, images (memory images and images
// over foreign memory), and image sources and destinations reached through the URI
// manager by MIME type ("image/png", "image/jpeg", "image/j2k").
//
//     ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
//     ZUtils::Ptr<ZImageTools::Image> image;
//     format->createImage(256, 256, image.put());
//     format->writePixel(image.get(), 3, 4, ZImageTools::Texel{1, 0, 0, 1});
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZImageTools {

class Image;
class PixelStream;

// One texel as four floats (red, green, blue, alpha; luminance and single-channel
// formats read back as (v, v, v, 1) and (v, 0, 0, 1)).
struct Texel {
    float r = 0, g = 0, b = 0, a = 1;
};

// A rectangle of texels: left, top, right and bottom (right and bottom excluded).
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A texel layout. One object per format: equal formats are the very same object.
class PixelFormat : public ZUtils::Unknown {
public:
    Z_INTERFACE(PixelFormat, ZUtils::Unknown, "{0E051BE3-C694-11D8-808F-000102AC7283}");

    virtual uint32_t getComponentCount() = 0;
    virtual bool hasAlpha() = 0;
    // The class id the format was made from (what files store).
    virtual ZUtils::Result getClassId(ZUtils::UUID& classId) = 0;
    virtual uint32_t getBitsPerPixel() = 0;
    // The kind of the components: 0 unsigned normalised integers, 1 16-bit floats,
    // 2 32-bit floats, 3 depth (and stencil).
    virtual uint32_t getLayoutIndex() = 0;
    // The texel at (x, y) as a 32-bit colour word, alpha in the top byte, then red,
    // green, blue (the value of a ZMath::Color4b).
    virtual uint32_t getPixel(Image* image, uint32_t x, uint32_t y) = 0;
    virtual void setPixel(Image* image, uint32_t x, uint32_t y, uint32_t colour) = 0;
    virtual Texel readPixel(Image* image, uint32_t x, uint32_t y) = 0;
    virtual void writePixel(Image* image, uint32_t x, uint32_t y, const Texel& texel) = 0;
    // An image over the caller's memory (not owned; it must outlive the image).
    virtual ZUtils::Result createImageOver(uint32_t width, uint32_t height, uint32_t rowPitch, void* memory,
                                           Image** image) = 0;
    // A memory image of its own, texels zeroed.
    virtual ZUtils::Result createImage(uint32_t width, uint32_t height, Image** image) = 0;
    virtual ZUtils::Result createVolumeImageOver(uint32_t width, uint32_t height, uint32_t depth, uint32_t rowPitch,
                                                 uint32_t depthPitch, void* memory, Image** image) = 0;
    // A stream over the image's texels (row by row) from texel `offset`.
    virtual ZUtils::Result createPixelStream(Image* image, uint32_t offset, PixelStream** stream) = 0;
};

// Texels of an image as four floats, in row order from a position.
class PixelStream : public ZUtils::Unknown {
public:
    Z_INTERFACE(PixelStream, ZUtils::Unknown, "{3C6F1B52-8E0A-4D7B-9A61-5E2F0C1D7A02}");

    // Reads up to `count` texels and moves on; the number read (fewer at the end).
    virtual uint32_t read(Texel* texels, uint32_t count) = 0;
    // Writes up to `count` texels and moves on; the number written.
    virtual uint32_t write(const Texel* texels, uint32_t count) = 0;
    // Moves to texel (x, y); kFailure outside the image.
    virtual ZUtils::Result moveTo(uint32_t x, uint32_t y) = 0;
};

// Answered also by the formats of block-compressed layouts.
class BlockPixelFormat : public ZUtils::Unknown {
public:
    Z_INTERFACE(BlockPixelFormat, ZUtils::Unknown, "{308D1736-92DD-11DC-8658-001BFC65C205}");
};

// The blocks of a block-compressed format (BC3 / DXT5: 16 bytes for 4 x 4 texels).
// Its images have widths and heights that are multiples of 4 and a byte a texel: block
// (bx, by) lies at getData() + 4 * by * getPitch() + getBlockBytes() * bx. Reading a
// texel expands its block; writing one compresses its block again.
class BlockCodec : public ZUtils::Unknown {
public:
    Z_INTERFACE(BlockCodec, ZUtils::Unknown, "{71F16384-7538-4DA0-8A87-418865361AB5}");

    virtual uint32_t getBlockBytes() = 0;
    // The 16 texels of a block, row by row, into one block; and back.
    virtual void encodeBlock(const Texel* texels, uint8_t* block) = 0;
    virtual void decodeBlock(const uint8_t* block, Texel* texels) = 0;
    // Compresses every block of `source` (any format) into `destination`, an image of
    // this format and the same size; kInvalidData otherwise.
    virtual ZUtils::Result compress(Image* source, Image* destination) = 0;
};

// Texels of one pixel format: texel (x, y) lies at getData() + y * getPitch() +
// x * bytes a texel.
class Image : public ZUtils::Unknown {
public:
    Z_INTERFACE(Image, ZUtils::Unknown, "{0E051BE5-C694-11D8-808F-000102AC7283}");

    // Sets the size before allocate; kFailure once texels exist.
    virtual ZUtils::Result setSize(uint32_t width, uint32_t height) = 0;
    virtual uint32_t getWidth() = 0;
    virtual uint32_t getHeight() = 0;
    virtual uint32_t getDepth() = 0;
    virtual uint32_t getPitch() = 0;
    virtual uint32_t getDepthPitch() = 0;
    virtual ZUtils::Result setPixelFormat(PixelFormat* format) = 0;
    // The format with a reference for the caller.
    virtual ZUtils::Result getPixelFormat(PixelFormat** format) = 0;
    virtual uint8_t* getData() = 0;
    // Fills the destination rectangle of this image from the source rectangle of
    // `source`, resized (nearest texel, or bilinear with `filter`).
    virtual ZUtils::Result copyScaled(Image* source, const Rect& sourceRect, const Rect& destinationRect,
                                      bool filter) = 0;
    // Allocates zeroed texels for the format and size set.
    virtual ZUtils::Result allocate() = 0;
};

// A stored image read into an image.
class Source : public ZUtils::Unknown {
public:
    Z_INTERFACE(Source, ZUtils::Unknown, "{0E051BE6-C694-11D8-808F-000102AC7283}");

    virtual uint32_t getWidth() = 0;
    virtual uint32_t getHeight() = 0;
    virtual uint32_t getImageCount() = 0;
    // The stored format, with a reference; kInvalidData before the source is ready.
    virtual ZUtils::Result getPixelFormat(PixelFormat** format) = 0;
    // Reads the next `rows` rows (0: all that remain) of the level into the image,
    // from its top-left texel on. The image has the source's format and at least the
    // level's size; its texels beyond the level are left as they are. kWorkNotFinished
    // while rows remain (call again with the same image), kSuccess once the last row
    // is in, a failure otherwise (which ends the read).
    virtual ZUtils::Result read(Image* image, uint32_t level, uint32_t rows) = 0;
    virtual bool isReady() = 0;
    virtual uint32_t getSourceFlags() = 0;
};

// Source flag: six faces an image (a cube map).
inline constexpr uint32_t kSourceCubeMap = 2;

// A source of several faces (the six of a cube map: +x, -x, +y, -y, +z, -z), each
// read like a source of its own.
class MultiSource : public ZUtils::Unknown {
public:
    Z_INTERFACE(MultiSource, ZUtils::Unknown, "{E3488E5C-F7D2-11DB-88F9-00508DE5EA5D}");

    virtual uint32_t getFaceCount() = 0;
    // Of one face; 0 for a face that is not there.
    virtual uint32_t getFaceWidth(uint32_t face) = 0;
    virtual uint32_t getFaceHeight(uint32_t face) = 0;
    virtual uint32_t getFaceLevelCount(uint32_t face) = 0;
    // The face's format with a reference; kInvalidData when the face is not ready.
    virtual ZUtils::Result getFacePixelFormat(uint32_t face, PixelFormat** format) = 0;
    // Source::read of the face.
    virtual ZUtils::Result read(Image* image, uint32_t face, uint32_t level, uint32_t rows) = 0;
    virtual bool isFaceReady(uint32_t face) = 0;
};

// Puts a cube map together from six sources of square faces of one size and format.
class CubeFaces : public ZUtils::Unknown {
public:
    Z_INTERFACE(CubeFaces, ZUtils::Unknown, "{89AD05DF-93F4-410E-9F0D-BEE51904A1F3}");

    static constexpr uint32_t kFaceCount = 6;
    // kFailure for a face past the sixth.
    virtual ZUtils::Result setFace(uint32_t face, Source* source) = 0;
};

// The cube-map source (Source, MultiSource and CubeFaces), made by class id. It is
// ready once all six faces are ready, square, and of one size and format; as a
// plain Source it is its first face.
inline constexpr ZUtils::UUID kCLSIDCubeSource = ZUtils::UUID::literal("{3C57DAA1-EB23-49AF-B963-74A6FFE7ADC1}");

// Writes an image into its media object.
class Destination : public ZUtils::Unknown {
public:
    Z_INTERFACE(Destination, ZUtils::Unknown, "{0E051BE7-C694-11D8-808F-000102AC7283}");

    virtual ZUtils::Result write(Image* image) = 0;
};

// The quality an encoder aims at, answered by every destination of the component:
// 1 (smallest) to 100. For J2K 100 is lossless (the default) and anything less is
// lossy; JPEG takes it as its quality; PNG is always lossless and keeps it only.
class CompressionSettings : public ZUtils::Unknown {
public:
    Z_INTERFACE(CompressionSettings, ZUtils::Unknown, "{3C6F1B52-8E0A-4D7B-9A61-5E2F0C1D7A01}");

    virtual ZUtils::Result setQuality(uint32_t quality) = 0;
    virtual uint32_t getQuality() = 0;
};

inline constexpr uint32_t kLosslessQuality = 100;

// The memory image, made by class id: set a format, a size, then allocate.
inline constexpr ZUtils::UUID kCLSIDImage = ZUtils::UUID::literal("{C76256AD-C90D-11D8-808F-000102AC7283}");

// Pixel-format class ids.
inline constexpr ZUtils::UUID kFormatL8 = ZUtils::UUID::literal("{0E051BF5-C694-11D8-808F-000102AC7283}");
inline constexpr ZUtils::UUID kFormatR8 = ZUtils::UUID::literal("{428C92E8-AECE-11E0-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kFormatRGB8 = ZUtils::UUID::literal("{0E051BEE-C694-11D8-808F-000102AC7283}");
inline constexpr ZUtils::UUID kFormatRGBA8 = ZUtils::UUID::literal("{0E051BEF-C694-11D8-808F-000102AC7283}");
// 32-bit colour words with alpha, in memory blue, green, red, alpha.
inline constexpr ZUtils::UUID kFormatBGRA8 = ZUtils::UUID::literal("{0E051BEB-C694-11D8-808F-000102AC7283}");
inline constexpr ZUtils::UUID kFormatL16 = ZUtils::UUID::literal("{F80C4428-6656-11DA-8CCC-00FF90B54E33}");
inline constexpr ZUtils::UUID kFormatR16 = ZUtils::UUID::literal("{428C92EA-AECE-11E0-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kFormatRGB16 = ZUtils::UUID::literal("{2021CD48-6657-11DA-8CCC-00FF90B54E33}");
inline constexpr ZUtils::UUID kFormatRGBA16 = ZUtils::UUID::literal("{B78A47AC-E96E-11D9-8F00-000FEAE922AD}");
inline constexpr ZUtils::UUID kFormatR16F = ZUtils::UUID::literal("{9D8F595E-B04D-11DA-8F00-000FEAE922AD}");
inline constexpr ZUtils::UUID kFormatRGBA16F = ZUtils::UUID::literal("{256D5361-17A2-11D9-B851-0050DADF7A2A}");
inline constexpr ZUtils::UUID kFormatRGBA32F = ZUtils::UUID::literal("{256D5363-17A2-11D9-B851-0050DADF7A2A}");
// Depth: 16-bit unsigned normalised, 24-bit depth with 8-bit stencil, 32-bit float.
inline constexpr ZUtils::UUID kFormatD16 = ZUtils::UUID::literal("{256D5364-17A2-11D9-B851-0050DADF7A2A}");
inline constexpr ZUtils::UUID kFormatD24S8 = ZUtils::UUID::literal("{256D5365-17A2-11D9-B851-0050DADF7A2A}");
inline constexpr ZUtils::UUID kFormatD32F = ZUtils::UUID::literal("{256D5366-17A2-11D9-B851-0050DADF7A2A}");
// Four 32-bit unsigned integers a texel (read as their values): one texel holds one
// 16-byte block of a block-compressed format.
inline constexpr ZUtils::UUID kFormatRGBA32UI = ZUtils::UUID::literal("{46CF3A85-69CA-11E0-A771-90FBA6984601}");
// Block-compressed colour with alpha (BC3 / DXT5), answering BlockPixelFormat and BlockCodec.
inline constexpr ZUtils::UUID kFormatDXT5 = ZUtils::UUID::literal("{D773725A-FDF3-11D9-93F5-0003C923BD89}");

// The largest width or height taken from stored data.
inline constexpr uint32_t kMaxStoredExtent = 16384;

} // namespace ZImageTools
