/*
 * Converts between JPEG 2000 code streams held in a byte vector and the rows of an image, with
 * OpenJPEG reading and writing through callbacks on a MemoryStream. decodeHeader checks the
 * claimed size in the raw bytes, lets the library parse the header and settles the pixel format;
 * decodeInto opens the same bytes afresh and decodes the samples. encode goes the other way and
 * leaves the format id in a comment segment, which j2kStoredFormat finds again and decodeHeader
 * accepts only where it fits the decoded layout.
 */
#include "J2kCodec.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ImageToolsCategory.h"
#include "PixelFormatImpl.h"

namespace ZImageTools {

namespace {

constexpr const char* kCommentPrefix = "ZImageTools.PixelFormat=";
constexpr uint32_t kMaxComponents = 4;
// OpenJPEG offers no memory limit of its own: what a header may make it allocate (32
// bits a sample) is checked before decoding.
constexpr uint64_t kMaxDecodeBytes = uint64_t(1) << 30;

// The read callbacks use data and size, the write callbacks use bytes, and both share position. On
// the write side the vector's own size is the length of the stream.
struct MemoryStream {
    std::vector<uint8_t>* bytes;
    const uint8_t* data;
    size_t size;
    size_t position;
};

// OpenJPEG expects -1, not 0, at the end of the data. A short read is returned as it is: at
// position 90 of 100, a request for 64 yields 10.
OPJ_SIZE_T readStream(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    if (s->position >= s->size)
        return OPJ_SIZE_T(-1);
    size_t n = std::min<size_t>(count, s->size - s->position);
    std::memcpy(buffer, s->data + s->position, n);
    s->position += n;
    return n;
}

// Writes at the current position, which may lie before the end after a seek back, and grows the
// vector only as far as needed: 5 bytes at position 10 of a 12-byte vector resize it to 15.
OPJ_SIZE_T writeStream(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    if (s->position + count > s->bytes->size())
        s->bytes->resize(s->position + count);
    std::memcpy(s->bytes->data() + s->position, buffer, count);
    s->position += count;
    return count;
}

// The read callbacks keep position at or below size, so the subtraction here cannot wrap.
OPJ_OFF_T skipRead(OPJ_OFF_T count, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    if (count < 0 || size_t(count) > s->size - s->position)
        return -1;
    s->position += size_t(count);
    return count;
}

OPJ_BOOL seekRead(OPJ_OFF_T to, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    if (to < 0 || size_t(to) > s->size)
        return OPJ_FALSE;
    s->position = size_t(to);
    return OPJ_TRUE;
}

// Skipping past the end extends the vector with zeros, so a gap that no later write fills still
// has defined contents.
OPJ_OFF_T skipWrite(OPJ_OFF_T count, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    if (count < 0)
        return -1;
    s->position += size_t(count);
    if (s->position > s->bytes->size())
        s->bytes->resize(s->position);
    return count;
}

// Seeking back leaves the vector's size alone, so the bytes after the new position are kept.
OPJ_BOOL seekWrite(OPJ_OFF_T to, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    if (to < 0)
        return OPJ_FALSE;
    s->position = size_t(to);
    if (s->position > s->bytes->size())
        s->bytes->resize(s->position);
    return OPJ_TRUE;
}

// Only logs. The failure itself reaches the callers through the return value of the OpenJPEG
// function that met it.
void onError(const char* message, void*)
{
    Z_LOG_ERROR("imagetools", "J2K: %s", message);
}
void onQuiet(const char*, void*) {}

// The codec, its stream and the image, released together.
struct J2kHandles {
    opj_codec_t* codec = nullptr;
    opj_stream_t* stream = nullptr;
    opj_image_t* image = nullptr;
    // Runs on every return path, so a half-opened codec is released as well. A handle destroyed
    // earlier must be set to null first, as encode does with its stream.
    ~J2kHandles()
    {
        if (stream)
            opj_stream_destroy(stream);
        if (codec)
            opj_destroy_codec(codec);
        if (image)
            opj_image_destroy(image);
    }
};

// The stream keeps a pointer to the MemoryStream, which must therefore stay in place for as long
// as the caller reads through h. On failure, whatever was created stays in h for its destructor.
bool openForReading(J2kHandles& h, MemoryStream& in)
{
    h.stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    h.codec = opj_create_decompress(OPJ_CODEC_J2K);
    if (!h.stream || !h.codec)
        return false;
    opj_stream_set_user_data(h.stream, &in, nullptr);
    // The callbacks cannot tell the library how long the stream is, so the length is given
    // separately.
    opj_stream_set_user_data_length(h.stream, in.size);
    opj_stream_set_read_function(h.stream, readStream);
    opj_stream_set_skip_function(h.stream, skipRead);
    opj_stream_set_seek_function(h.stream, seekRead);
    opj_set_error_handler(h.codec, onError, nullptr);
    opj_set_warning_handler(h.codec, onQuiet, nullptr);
    opj_set_info_handler(h.codec, onQuiet, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // The decoder must be set up before the header is read; reading the header is what creates
    // h.image.
    return opj_setup_decoder(h.codec, &parameters) && opj_read_header(h.stream, h.codec, &h.image) && h.image;
}

// The format of a decoded header whose components we take, else the nil id.
ZUtils::UUID layoutFormat(const opj_image_t& image)
{
    uint32_t count = image.numcomps;
    // Two components have no format here. An image offset is refused so that x1 and y1 can be
    // taken directly as width and height.
    if (count == 0 || count > kMaxComponents || count == 2 || image.x0 != 0 || image.y0 != 0)
        return {};
    uint32_t precision = image.comps[0].prec;
    for (uint32_t i = 0; i < count; ++i) {
        const opj_image_comp_t& c = image.comps[i];
        // decodeInto copies full-size planes and clamps them to one maximum taken from component
        // 0, so subsampled, signed or mixed-precision components cannot be let through.
        if (c.dx != 1 || c.dy != 1 || c.sgnd || c.prec != precision || c.prec == 0 || c.prec > 16)
            return {};
    }
    // Precisions 1 to 8 go to the 8-bit formats and 9 to 16 to the 16-bit ones, so a 12-bit grey
    // image becomes L16.
    bool wide = precision > 8;
    switch (count) {
    case 1:
        return wide ? kFormatL16 : kFormatL8;
    case 3:
        return wide ? kFormatRGB16 : kFormatRGB8;
    default:
        return wide ? kFormatRGBA16 : kFormatRGBA8;
    }
}

ZUtils::Result refuse(const char* text)
{
    return ZUtils::raiseError(ZUtils::kInvalidData, text, gImageToolsCategory.id());
}

// Numbers in the code stream are big-endian, whatever the host: 00 00 01 00 gives 256.
uint32_t big32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Whether the size marker segment, which follows the start of the code stream, claims
// an image this side takes: read here, as the decoder library can spend a long time
// on the header of an enormous image before it says how large the image is. A code
// stream that does not start so is left to the decoder to refuse.
bool sizeMarkerAllowed(const std::vector<uint8_t>& bytes)
{
    // SOC, SIZ, Lsiz, Rsiz, Xsiz, Ysiz, XOsiz, YOsiz, tile sizes and offsets, Csiz.
    constexpr size_t kComponentsAt = 40;
    // The component count ends at byte 41, so 42 bytes are needed. True here means undecided, not
    // accepted.
    if (bytes.size() < kComponentsAt + 2 || bytes[0] != 0xFF || bytes[1] != 0x4F || bytes[2] != 0xFF ||
        bytes[3] != 0x51)
        return true;
    // Two markers and the Lsiz and Rsiz fields take 2 bytes each, which puts Xsiz at byte 8 and
    // Ysiz at byte 12.
    const uint32_t width = big32(&bytes[8]);
    const uint32_t height = big32(&bytes[12]);
    const uint32_t components = uint32_t(bytes[kComponentsAt]) << 8 | bytes[kComponentsAt + 1];
    // The product is formed in 64 bits, at 4 bytes a sample. One component of 16384x16384 comes to
    // exactly 1 GiB and passes this last test; three components of that size do not. A count of 0
    // also passes and is refused later by layoutFormat.
    return extentAllowed(width, height) && components <= kMaxComponents &&
           uint64_t(width) * height * components * 4 <= kMaxDecodeBytes;
}

} // namespace

// Works on the raw bytes without the decoder and gives the nil id for a stream that is malformed
// or carries no such comment.
ZUtils::UUID j2kStoredFormat(const std::vector<uint8_t>& bytes)
{
    // The main header: SOC, then marker segments up to the first tile (SOT).
    size_t at = 2;
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0x4F)
        return {};
    while (at + 4 <= bytes.size()) {
        uint16_t marker = uint16_t(bytes[at] << 8 | bytes[at + 1]);
        size_t length = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        // 0xFF90 starts the first tile and ends the main header. A length counts its own two
        // bytes, so less than 2 is malformed; the last test keeps the whole segment, and so the
        // comment text below, inside the vector.
        if (marker == 0xFF90 || length < 2 || at + 2 + length > bytes.size())
            return {};
        // In a comment segment the marker, the length and a two-byte registration value come
        // before the text, so the text starts at byte 6 and has length - 4 characters: a length of
        // 64 means 60 characters.
        if (marker == 0xFF64 && length > 4) {
            std::string text(reinterpret_cast<const char*>(bytes.data() + at + 6), length - 4);
            ZUtils::UUID stored;
            // A comment without the prefix, or with an id that does not decode, is passed over,
            // and the search goes on to later segments.
            if (text.rfind(kCommentPrefix, 0) == 0 &&
                ZUtils::succeeded(stored.decode(text.c_str() + std::strlen(kCommentPrefix))))
                return stored;
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 41 is followed by
        // the next one at 45.
        at += 2 + length;
    }
    return {};
}

ZUtils::Result J2kSource::decodeHeader(const std::vector<uint8_t>& bytes, DecodedHeader& header)
{
    // Must come before openForReading, which hands the header to the library.
    if (!sizeMarkerAllowed(bytes))
        return refuse("A JPEG 2000 image too large to decode");
    J2kHandles h;
    MemoryStream in{nullptr, bytes.data(), bytes.size(), 0};
    if (!openForReading(h, in))
        return refuse("Not a JPEG 2000 code stream");
    ZUtils::UUID decoded = layoutFormat(*h.image);
    if (decoded.isNull())
        return refuse("A JPEG 2000 layout that is not taken");
    // Tested again on the library's own values, because sizeMarkerAllowed lets through streams
    // whose start it does not recognise.
    if (!extentAllowed(h.image->x1, h.image->y1) ||
        uint64_t(h.image->x1) * h.image->y1 * h.image->numcomps * 4 > kMaxDecodeBytes)
        return refuse("A JPEG 2000 image too large to decode");
    ZUtils::UUID stored = j2kStoredFormat(bytes);
    const PixelFormatDesc* a = findPixelFormat(stored);
    const PixelFormatDesc* b = findPixelFormat(decoded);
    // The stored id may only rename the decoded format, never change how texels lie in memory: R8
    // replaces L8, but an RGB16 id in an 8-bit stream is ignored. BGRA and depth are excluded
    // because decodeInto writes the components in stream order.
    if (a && a->kind == b->kind && a->components == b->components && a->layout != ChannelLayout::BGRA &&
        a->layout != ChannelLayout::Depth)
        decoded = stored;
    header.width = h.image->x1;
    header.height = h.image->y1;
    header.format = decoded;
    return ZUtils::kSuccess;
}

ZUtils::Result J2kSource::decodeInto(const std::vector<uint8_t>& bytes, Image* image)
{
    // Nothing of decodeHeader's decoder is kept, so the stream is opened again. The bytes must
    // have passed decodeHeader, since layout and precision are not tested again, and the image
    // must have the matching format.
    J2kHandles h;
    MemoryStream in{nullptr, bytes.data(), bytes.size(), 0};
    if (!openForReading(h, in) || !opj_decode(h.codec, h.stream, h.image) || !opj_end_decompress(h.codec, h.stream))
        return refuse("A JPEG 2000 code stream could not be decoded");
    uint32_t count = h.image->numcomps;
    uint32_t width = image->getWidth(), height = image->getHeight();
    // The planes are stepped through below by the image's width, so each must have exactly the
    // image's size.
    for (uint32_t i = 0; i < count; ++i)
        if (!h.image->comps[i].data || h.image->comps[i].w != width || h.image->comps[i].h != height)
            return refuse("A JPEG 2000 component of another size");
    bool wide = h.image->comps[0].prec > 8;
    // The largest sample value, 255 for 8 bits or 4095 for 12. Lossy decoding can overshoot it,
    // and without the clamp a 256 would wrap to 0 when cast to a byte.
    int32_t top = (1 << h.image->comps[0].prec) - 1;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = image->getData() + size_t(y) * image->getPitch();
        for (uint32_t c = 0; c < count; ++c) {
            // A component plane is packed without row padding, while the image's rows are a pitch
            // apart.
            const OPJ_INT32* from = h.image->comps[c].data + size_t(y) * width;
            if (wide) {
                for (uint32_t x = 0; x < width; ++x) {
                    auto v = static_cast<uint16_t>(std::clamp<int32_t>(from[x], 0, top));
                    // Copied bytewise because a row need not be aligned for 16-bit access. With
                    // three components, x = 2 and c = 1 give byte offset (2 * 3 + 1) * 2 = 14.
                    std::memcpy(row + (size_t(x) * count + c) * 2, &v, 2);
                }
            } else {
                for (uint32_t x = 0; x < width; ++x)
                    row[size_t(x) * count + c] = static_cast<uint8_t>(std::clamp<int32_t>(from[x], 0, top));
            }
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result J2kDestination::encode(Image* image, const ZUtils::UUID& format, std::vector<uint8_t>& bytes)
{
    const PixelFormatDesc* desc = findPixelFormat(format);
    uint32_t width = image->getWidth(), height = image->getHeight();
    // Components are copied in memory order, so BGRA would come out with red and blue swapped.
    if (!desc || (desc->kind != ComponentKind::Unorm8 && desc->kind != ComponentKind::Unorm16) ||
        desc->layout == ChannelLayout::Depth || desc->layout == ChannelLayout::BGRA || !extentAllowed(width, height))
        return ZUtils::raiseError(ZUtils::kFailure, "J2K cannot store the image's format", gImageToolsCategory.id());
    uint32_t count = desc->components;
    bool wide = desc->kind == ComponentKind::Unorm16;
    // Zeroed, so the samples are unsigned and the offsets 0 without being set.
    opj_image_cmptparm_t parts[kMaxComponents]{};
    for (uint32_t c = 0; c < count; ++c) {
        parts[c].dx = parts[c].dy = 1;
        parts[c].w = width;
        parts[c].h = height;
        parts[c].prec = wide ? 16 : 8;
    }
    J2kHandles h;
    h.image = opj_image_create(count, parts, count == 1 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB);
    if (!h.image)
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a J2K image", gImageToolsCategory.id());
    // opj_image_create does not derive the image area from the components; x0 and y0 stay 0.
    h.image->x1 = width;
    h.image->y1 = height;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = image->getData() + size_t(y) * image->getPitch();
        for (uint32_t c = 0; c < count; ++c) {
            OPJ_INT32* to = h.image->comps[c].data + size_t(y) * width;
            if (wide) {
                for (uint32_t x = 0; x < width; ++x) {
                    uint16_t v;
                    std::memcpy(&v, row + (size_t(x) * count + c) * 2, 2);
                    to[x] = v;
                }
            } else {
                for (uint32_t x = 0; x < width; ++x)
                    to[x] = row[size_t(x) * count + c];
            }
        }
    }

    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    // One quality layer, with cp_disto_alloc making the encoder follow the rate in tcp_rates.
    parameters.tcp_numlayers = 1;
    parameters.cp_disto_alloc = 1;
    uint32_t quality = getQuality();
    // Lossy quality takes the irreversible wavelet; lossless storage needs the reversible one,
    // together with a rate of 0.
    parameters.irreversible = quality < kLosslessQuality ? 1 : 0;
    // Quality q keeps about 1 / (101 - q) of the bits: 99 halves them, 1 keeps 1%.
    parameters.tcp_rates[0] = quality < kLosslessQuality ? float(kLosslessQuality + 1 - quality) : 0.0f;
    // The colour transform works on the first three components; a fourth is coded as it is.
    parameters.tcp_mct = count >= 3 ? 1 : 0;
    uint32_t smaller = std::min(width, height);
    int resolutions = 1;
    // Each further resolution halves the image, so halving stops before the smaller side reaches
    // 0, with six at most: a side of 5 shrinks to 2 and 1 and gives 3 resolutions, a side of 1
    // gives 1.
    while (resolutions < 6 && (smaller >> resolutions) > 0)
        ++resolutions;
    parameters.numresolution = resolutions;
    char classText[ZUtils::UUID::kTextLength + 1];
    format.encode(classText);
    std::string comment = std::string(kCommentPrefix) + classText;
    // Points into the string, which must stay alive and unchanged until opj_setup_encoder has run.
    parameters.cp_comment = comment.data();

    MemoryStream out{&bytes, nullptr, 0, 0};
    h.codec = opj_create_compress(OPJ_CODEC_J2K);
    h.stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    if (!h.codec || !h.stream)
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a J2K encoder", gImageToolsCategory.id());
    opj_set_error_handler(h.codec, onError, nullptr);
    opj_set_warning_handler(h.codec, onQuiet, nullptr);
    opj_set_info_handler(h.codec, onQuiet, nullptr);
    opj_stream_set_user_data(h.stream, &out, nullptr);
    opj_stream_set_write_function(h.stream, writeStream);
    opj_stream_set_skip_function(h.stream, skipWrite);
    opj_stream_set_seek_function(h.stream, seekWrite);
    if (!opj_setup_encoder(h.codec, &parameters, h.image) || !opj_start_compress(h.codec, h.image, h.stream) ||
        !opj_encode(h.codec, h.stream) || !opj_end_compress(h.codec, h.stream))
        return ZUtils::raiseError(ZUtils::kFailure, "A J2K image could not be encoded", gImageToolsCategory.id());
    // The stream writes its last bytes when it goes.
    opj_stream_destroy(h.stream);
    // Keeps the destructor of h from destroying the stream a second time.
    h.stream = nullptr;
    return ZUtils::kSuccess;
}

} // namespace ZImageTools
