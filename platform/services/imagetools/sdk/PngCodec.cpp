/*
 * Decodes PNG bytes from memory into an image and encodes an image into a byte vector, through
 * libpng. Decoding takes two independent passes: decodeHeader reports size and format, and
 * decodeInto starts again from the first byte to fill an image's rows. The writer puts the
 * format's class id in a text chunk, and the reader uses it to tell apart formats that PNG stores
 * alike, such as R8 and L8. libpng errors leave through onError's long jump to the setjmp of the
 * running phase, which returns false, and the public methods turn that into a raised error.
 */
#include "PngCodec.h"

#include <png.h>

#include <cstring>

#include "ImageToolsCategory.h"
#include "PixelFormatImpl.h"

namespace ZImageTools {

namespace {

constexpr const char* kFormatKey = "ZImageTools.PixelFormat";

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void readFromMemory(png_structp png, png_bytep out, size_t count)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Position never exceeds size, so this subtraction cannot wrap, while position + count could.
    // png_error does not return, so memcpy is reached only with enough bytes left.
    if (count > reader->size - reader->position)
        png_error(png, "the data end early");
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
}

void writeToVector(png_structp png, png_bytep data, size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void flushNothing(png_structp) {}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    Z_LOG_ERROR("imagetools", "PNG: %s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// A read or write struct and its info, destroyed together.
struct PngHandles {
    explicit PngHandles(bool reading)
        : reading(reading), png(reading ? png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning)
                                        : png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning)),
          info(png ? png_create_info_struct(png) : nullptr)
    {}
    ~PngHandles()
    {
        if (reading)
            png_destroy_read_struct(&png, &info, nullptr);
        else
            png_destroy_write_struct(&png, &info);
    }
    bool reading;
    png_structp png;
    png_infop info;
};

// The stored class id when it names a format of the decoded layout.
ZUtils::UUID storedFormat(png_structp png, png_infop info, const ZUtils::UUID& decoded)
{
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(texts[i].key, kFormatKey) != 0 || !texts[i].text)
            continue;
        ZUtils::UUID stored;
        if (ZUtils::failed(stored.decode(texts[i].text)))
            continue;
        const PixelFormatDesc* a = findPixelFormat(stored);
        const PixelFormatDesc* b = findPixelFormat(decoded);
        // The id is taken only if the decoded bytes already have that format's shape: L8 data may
        // be relabelled R8, but not R16. BGRA8 has the shape of RGBA8 but another channel order,
        // and the rows are decoded as RGBA, so that id is passed over.
        if (a && b && a->kind == b->kind && a->components == b->components && a->bytesPerPixel == b->bytesPerPixel &&
            a->layout != ChannelLayout::BGRA)
            return stored;
    }
    return decoded;
}

// Sets up the transforms to a layout of ours after png_read_info; the format
// decoded, or the nil id when the layout is none of ours.
ZUtils::UUID setUpTransforms(png_structp png, png_infop info)
{
    int colourType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    // Grey with alpha would leave two channels, which no case below takes; widened to RGB it has
    // four. An 8-bit palette image with transparency also ends at four, as RGBA8.
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA ||
        (colourType == PNG_COLOR_TYPE_GRAY && png_get_valid(png, info, PNG_INFO_tRNS)))
        png_set_gray_to_rgb(png);
    if (depth == 16)
        png_set_swap(png);
    png_set_interlace_handling(png);
    // Channels and depth are asked for after this call, since only then do they describe the
    // transformed rows and not the file's own layout.
    png_read_update_info(png, info);
    int channels = png_get_channels(png, info);
    bool wide = png_get_bit_depth(png, info) == 16;
    switch (channels) {
    case 1:
        return wide ? kFormatL16 : kFormatL8;
    case 3:
        return wide ? kFormatRGB16 : kFormatRGB8;
    case 4:
        return wide ? kFormatRGBA16 : kFormatRGBA8;
    default:
        return {};
    }
}

// Starts reading: the header and transforms; false on a libpng failure.
bool beginRead(PngHandles& h, MemoryReader& reader, ZUtils::UUID& format)
{
    // The jump target must be set before the first libpng call that can fail. It holds only while
    // this function is running, so readRows and writeAll set their own.
    if (setjmp(png_jmpbuf(h.png)))
        return false;
    png_set_read_fn(h.png, &reader, readFromMemory);
    png_set_user_limits(h.png, kMaxStoredExtent, kMaxStoredExtent);
    png_set_chunk_malloc_max(h.png, 8u << 20);
    png_read_info(h.png, h.info);
    format = storedFormat(h.png, h.info, setUpTransforms(h.png, h.info));
    return true;
}

bool readRows(PngHandles& h, Image* image)
{
    if (setjmp(png_jmpbuf(h.png)))
        return false;
    int passes = png_set_interlace_handling(h.png);
    uint8_t* data = image->getData();
    uint32_t pitch = image->getPitch();
    uint32_t height = image->getHeight();
    // An interlaced image takes several passes over the same rows, each adding texels to what the
    // earlier ones left, so the memory must keep its contents in between. Other images take one
    // pass.
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < height; ++y)
            png_read_row(h.png, data + size_t(y) * pitch, nullptr);
    return true;
}

bool writeAll(PngHandles& h, Image* image, const PixelFormatDesc& desc, const char* formatText,
              std::vector<uint8_t>& bytes)
{
    if (setjmp(png_jmpbuf(h.png)))
        return false;
    int colourType = desc.components == 1   ? PNG_COLOR_TYPE_GRAY
                     : desc.components == 3 ? PNG_COLOR_TYPE_RGB
                                            : PNG_COLOR_TYPE_RGB_ALPHA;
    int depth = desc.kind == ComponentKind::Unorm16 ? 16 : 8;
    png_set_write_fn(h.png, &bytes, writeToVector, flushNothing);
    png_set_IHDR(h.png, h.info, image->getWidth(), image->getHeight(), depth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>(kFormatKey);
    text.text = const_cast<char*>(formatText);
    text.text_length = std::strlen(formatText);
    // Set before png_write_info so that the chunk is written ahead of the image data, where
    // png_read_info has already met it when storedFormat looks.
    png_set_text(h.png, h.info, &text, 1);
    png_write_info(h.png, h.info);
    if (depth == 16)
        png_set_swap(h.png);
    if (desc.layout == ChannelLayout::BGRA)
        png_set_bgr(h.png);
    for (uint32_t y = 0; y < image->getHeight(); ++y)
        png_write_row(h.png, image->getData() + size_t(y) * image->getPitch());
    png_write_end(h.png, nullptr);
    return true;
}

// Whether every chunk after the signature lies inside the bytes: libpng allocates a
// chunk's declared length before it finds that the data end sooner, which can be
// hundreds of megabytes for a few bytes of input.
bool chunksInside(const std::vector<uint8_t>& bytes)
{
    // Each chunk: its data length (big-endian), type, data and CRC.
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length =
            uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        // The loop condition keeps this subtraction from wrapping, and the test keeps `at` within
        // the bytes after the step. An IHDR with 13 bytes of data moves `at` from 8 to 33.
        if (length > bytes.size() - at - 12)
            return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0)
            return true;
        at += 12 + size_t(length);
    }
    // Without an IEND the chunks must end exactly at the last byte; 1 to 11 bytes left over fail.
    return at == bytes.size();
}

} // namespace

ZUtils::Result PngSource::decodeHeader(const std::vector<uint8_t>& bytes, DecodedHeader& header)
{
    PngHandles h(true);
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    ZUtils::UUID format;
    // The order counts: h.info is null if either struct could not be made, the signature test
    // needs 8 bytes, and chunksInside has to pass before libpng allocates for a chunk. A nil
    // format means a channel count that setUpTransforms does not take.
    if (!h.info || bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) || !chunksInside(bytes) ||
        !beginRead(h, reader, format) || format == ZUtils::UUID())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Not a PNG image of a layout taken", gImageToolsCategory.id());
    header.width = png_get_image_width(h.png, h.info);
    header.height = png_get_image_height(h.png, h.info);
    header.format = format;
    return ZUtils::kSuccess;
}

ZUtils::Result PngSource::decodeInto(const std::vector<uint8_t>& bytes, Image* image)
{
    PngHandles h(true);
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    ZUtils::UUID format;
    // The image must have room for full decoded rows in the format and size decodeHeader gives,
    // since readRows goes by the image's own pitch and height and compares neither with the file.
    if (!h.info || !beginRead(h, reader, format) || !readRows(h, image))
        return ZUtils::raiseError(ZUtils::kInvalidData, "A PNG image could not be decoded", gImageToolsCategory.id());
    return ZUtils::kSuccess;
}

ZUtils::Result PngDestination::encode(Image* image, const ZUtils::UUID& format, std::vector<uint8_t>& bytes)
{
    const PixelFormatDesc* desc = findPixelFormat(format);
    // The layout is tested as well because D16 is Unorm16 too: the kind alone would let it through
    // as grey.
    if (!desc || (desc->kind != ComponentKind::Unorm8 && desc->kind != ComponentKind::Unorm16) ||
        desc->layout == ChannelLayout::Depth || !extentAllowed(image->getWidth(), image->getHeight()))
        return ZUtils::raiseError(ZUtils::kFailure, "PNG cannot store the image's format", gImageToolsCategory.id());
    PngHandles h(false);
    char text[ZUtils::UUID::kTextLength + 1];
    format.encode(text);
    if (!h.info || !writeAll(h, image, *desc, text, bytes))
        return ZUtils::raiseError(ZUtils::kFailure, "A PNG image could not be encoded", gImageToolsCategory.id());
    return ZUtils::kSuccess;
}

} // namespace ZImageTools
