/*
 * Reads and writes JPEG images in memory through libjpeg, one scanline at a time. libjpeg reports
 * a fatal error by calling onError, which jumps back to the setjmp of the helper then running, and
 * that helper returns false. readHeader, readRows and writeRows therefore hold the libjpeg calls
 * that can fail, while the Decompressor or Compressor belongs to the caller and cleans up after a
 * jump. Decoding needs readHeader before readRows on the same Decompressor.
 */
#include "JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "ImageToolsCategory.h"
#include "PixelFormatImpl.h"

namespace ZImageTools {

namespace {

// The manager must stay the first member: onError gets only a pointer to it and casts that back to
// the whole trap.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return. The jump target is valid only while the
// function that called setjmp is still running, which is why each helper sets its own.
[[noreturn]] void onError(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    Z_LOG_ERROR("imagetools", "JPEG: %s", text);
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

// Swallows warnings and trace messages, so damage that libjpeg can patch over does not fail the
// decoding.
void onMessage(j_common_ptr, int) {}

struct Decompressor {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    // The handlers are set before the libjpeg object is created, since creation can already fail.
    // info points into trap, so a Decompressor must not be copied or moved.
    Decompressor()
    {
        info.err = jpeg_std_error(&trap.manager);
        trap.manager.error_exit = onError;
        trap.manager.emit_message = onMessage;
    }
    // Also valid if jpeg_create_decompress never ran: info starts zeroed, and libjpeg then finds
    // nothing to release.
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

// Reads the header; false on a libjpeg failure.
bool readHeader(Decompressor& d, const std::vector<uint8_t>& bytes)
{
    if (setjmp(d.trap.jump))
        return false;
    jpeg_create_decompress(&d.info);
    // Asks libjpeg to stay within 512 MiB. The memory manager exists only after the create call.
    d.info.mem->max_memory_to_use = 512L << 20;
    // The bytes are read in place, not copied, so they must outlive the Decompressor.
    jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.info, TRUE);
    // Takes effect only between reading the header and starting decompression. Colour images come
    // out as RGB even when stored as YCbCr.
    d.info.out_color_space = d.info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    return true;
}

bool readRows(Decompressor& d, Image* image)
{
    if (setjmp(d.trap.jump))
        return false;
    jpeg_start_decompress(&d.info);
    // The output size is known only after the start call. The test keeps the scanlines, written
    // straight into the image below, within its rows.
    if (d.info.output_width != image->getWidth() || d.info.output_height != image->getHeight())
        return false;
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = image->getData() + size_t(d.info.output_scanline) * image->getPitch();
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

struct Compressor {
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    // Null with size 0 makes jpeg_mem_dest allocate the buffer with malloc, hence the free in the
    // destructor.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Compressor()
    {
        info.err = jpeg_std_error(&trap.manager);
        trap.manager.error_exit = onError;
        trap.manager.emit_message = onMessage;
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
};

// The row buffer comes from the caller because a longjmp out of this function would not run the
// destructor of a vector made here.
bool writeRows(Compressor& c, Image* image, const PixelFormatDesc& desc, int quality, std::vector<uint8_t>& row)
{
    if (setjmp(c.trap.jump))
        return false;
    jpeg_create_compress(&c.info);
    jpeg_mem_dest(&c.info, &c.buffer, &c.size);
    c.info.image_width = image->getWidth();
    c.info.image_height = image->getHeight();
    c.info.input_components = desc.components == 1 ? 1 : 3;
    c.info.in_color_space = desc.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality then
    // adjusts the default tables.
    jpeg_set_defaults(&c.info);
    jpeg_set_quality(&c.info, quality, TRUE);
    jpeg_start_compress(&c.info, TRUE);
    while (c.info.next_scanline < c.info.image_height) {
        const uint8_t* from = image->getData() + size_t(c.info.next_scanline) * image->getPitch();
        for (uint32_t x = 0; x < c.info.image_width; ++x)
            for (int k = 0; k < c.info.input_components; ++k) {
                // For BGRA, k = 0, 1, 2 reads channels 2, 1, 0 and so yields RGB. Stepping by
                // desc.components skips an alpha channel.
                int channel = desc.layout == ChannelLayout::BGRA ? 2 - k : k;
                row[size_t(x) * c.info.input_components + k] = from[size_t(x) * desc.components + channel];
            }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&c.info, &pointer, 1);
    }
    jpeg_finish_compress(&c.info);
    return true;
}

} // namespace

ZUtils::Result JpegSource::decodeHeader(const std::vector<uint8_t>& bytes, DecodedHeader& header)
{
    Decompressor d;
    // num_components means something only after readHeader has succeeded. Four-component images
    // are refused here.
    if (bytes.size() < 3 || !readHeader(d, bytes) || (d.info.num_components != 1 && d.info.num_components != 3))
        return ZUtils::raiseError(ZUtils::kInvalidData, "Not a JPEG image of a layout taken", gImageToolsCategory.id());
    header.width = d.info.image_width;
    header.height = d.info.image_height;
    header.format = d.info.num_components == 1 ? kFormatL8 : kFormatRGB8;
    return ZUtils::kSuccess;
}

ZUtils::Result JpegSource::decodeInto(const std::vector<uint8_t>& bytes, Image* image)
{
    Decompressor d;
    if (!readHeader(d, bytes) || !readRows(d, image))
        return ZUtils::raiseError(ZUtils::kInvalidData, "A JPEG image could not be decoded", gImageToolsCategory.id());
    return ZUtils::kSuccess;
}

ZUtils::Result JpegDestination::encode(Image* image, const ZUtils::UUID& format, std::vector<uint8_t>& bytes)
{
    const PixelFormatDesc* desc = findPixelFormat(format);
    if (!desc || desc->kind != ComponentKind::Unorm8 || !extentAllowed(image->getWidth(), image->getHeight()))
        return ZUtils::raiseError(ZUtils::kFailure, "JPEG cannot store the image's format", gImageToolsCategory.id());
    Compressor c;
    std::vector<uint8_t> row(size_t(image->getWidth()) * 3);
    // Qualities of 96 and above are all written as 95.
    int quality = static_cast<int>(std::min<uint32_t>(getQuality(), 95));
    if (!writeRows(c, image, *desc, quality, row))
        return ZUtils::raiseError(ZUtils::kFailure, "A JPEG image could not be encoded", gImageToolsCategory.id());
    // Copied out because the Compressor frees its buffer; buffer and size are final only after
    // jpeg_finish_compress.
    bytes.assign(c.buffer, c.buffer + c.size);
    return ZUtils::kSuccess;
}

} // namespace ZImageTools
