/*
 * Decompresses zlib or gzip data as the filter step of a filter stream. The first filter call sets
 * inflate up, after parsing the member header when the framing is gzip. Each later call inflates
 * buffered input straight into the caller's memory and, for gzip, extends a running CRC and
 * length. When the deflate data end, gzip calls go to checkTrailer, which sets mFinished if both
 * values match. A decoding failure is kept in mFailed and repeated by later filter calls.
 */
#include "GzipStreamImpl.h"

#include <string.h>

#include "zio/BinaryFormat.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"

namespace ZIO {

namespace {

constexpr uint8_t kGzipId1 = 0x1F;
constexpr uint8_t kGzipId2 = 0x8B;
constexpr uint8_t kDeflate = 8;
// Bits of the header's flag byte; each of these four announces an optional field that
// readGzipHeader must step over.
constexpr uint8_t kFlagHeaderCrc = 0x02;
constexpr uint8_t kFlagExtra = 0x04;
constexpr uint8_t kFlagName = 0x08;
constexpr uint8_t kFlagComment = 0x10;
constexpr uint8_t kReservedFlags = 0xE0;

// zlib's memory comes from the process allocator, like every block of the engine.
voidpf zlibAllocate(voidpf, uInt items, uInt size)
{
    // The product is formed in 64 bits: 65536 items of 65536 bytes give 0x100000000 and are
    // refused, where 32 bits would wrap to 0.
    uint64_t bytes = static_cast<uint64_t>(items) * size;
    if (bytes > 0xFFFFFFFFu)
        return Z_NULL;
    return ZUtils::CAllocator::theAllocator()->allocate(static_cast<uint32_t>(bytes));
}

void zlibFree(voidpf, voidpf block)
{
    ZUtils::CAllocator::theAllocator()->free(block);
}

} // namespace

ZippedStream::ZippedStream(ReadStream* source, bool gzip) : FilterStream(source), mGzip(gzip)
{
    // inflateInit looks at next_in and avail_in, so they must hold defined values before
    // initialise runs.
    memset(&mZlib, 0, sizeof mZlib);
}

ZippedStream::~ZippedStream()
{
    // inflateEnd may only be given a state that an inflateInit call has set up.
    if (mInitialised)
        inflateEnd(&mZlib);
}

ZUtils::Result ZippedStream::fail(const char* message)
{
    Z_LOG_ERROR("io", "%s", message);
    mFailed = true;
    return kDecompressionFailed;
}

bool ZippedStream::takeByte(uint8_t* byte)
{
    while (mPosition >= mFill) {
        // refill also succeeds when it meets the source's end, with no bytes added, so
        // mSourceEnded is tested again after it.
        if (mSourceEnded || refill(true) != ZUtils::kSuccess || mSourceEnded)
            return false;
    }
    *byte = mInput[mPosition++];
    return true;
}

bool ZippedStream::skipBytes(uint32_t count)
{
    uint8_t byte;
    for (uint32_t i = 0; i < count; ++i)
        if (!takeByte(&byte))
            return false;
    return true;
}

bool ZippedStream::skipZeroTerminated()
{
    uint8_t byte = 1;
    while (byte)
        if (!takeByte(&byte))
            return false;
    return true;
}

// The header is consumed whole within one call, so no half-parsed state has to survive between
// reads.
ZUtils::Result ZippedStream::readGzipHeader()
{
    uint8_t id1 = 0, id2 = 0, method = 0, flags = 0;
    if (!takeByte(&id1) || !takeByte(&id2) || id1 != kGzipId1 || id2 != kGzipId2)
        return fail("Invalid zipped stream");
    if (!takeByte(&method) || !takeByte(&flags))
        return fail("Invalid zipped stream");
    if (method != kDeflate || (flags & kReservedFlags)) {
        Z_LOG_ERROR("io", "Unknown packing method %d or unknown flags 0x%04x for zipped stream", method,
                    flags & kReservedFlags);
        mFailed = true;
        return kDecompressionFailed;
    }
    // Modification time, extra flags, operating system.
    if (!skipBytes(6))
        return fail("Invalid zipped stream");
    if (flags & kFlagExtra) {
        uint8_t low = 0, high = 0;
        // The field's length is little-endian: bytes 0x34 and 0x12 give 0x1234, so 4660 bytes are
        // skipped.
        if (!takeByte(&low) || !takeByte(&high) || !skipBytes(static_cast<uint32_t>(high) << 8 | low))
            return fail("Couldn't skip extra field in zipped stream");
    }
    // The optional fields follow one another in a fixed order (extra, name, comment, header CRC),
    // so these steps cannot be rearranged.
    if ((flags & kFlagName) && !skipZeroTerminated())
        return fail("Couldn't skip original name in zipped stream");
    if ((flags & kFlagComment) && !skipZeroTerminated())
        return fail("Couldn't skip comment in zipped stream");
    if ((flags & kFlagHeaderCrc) && !skipBytes(2))
        Z_LOG_ERROR("io", "Couldn't skip CRC");
    return ZUtils::kSuccess;
}

ZUtils::Result ZippedStream::initialise()
{
    mZlib.zalloc = zlibAllocate;
    mZlib.zfree = zlibFree;
    mZlib.opaque = Z_NULL;
    int code;
    if (mGzip) {
        ZUtils::Result result = readGzipHeader();
        if (ZUtils::failed(result))
            return result;
        // Negative window bits make zlib expect raw deflate data, without a header or trailer of
        // its own.
        code = inflateInit2(&mZlib, -MAX_WBITS);
    } else {
        code = inflateInit(&mZlib);
    }
    if (code != Z_OK) {
        Z_LOG_ERROR("io", "inflateInit2 failed with %d", code);
        mFailed = true;
        return kDecompressionFailed;
    }
    mInitialised = true;
    return ZUtils::kSuccess;
}

ZUtils::Result ZippedStream::checkTrailer()
{
    // The trailer may be split between blocks: if 3 bytes are buffered they are stored,
    // mTrailerFill stays at 3, and the other 5 are taken after the next refill.
    while (mTrailerFill < sizeof mTrailer && mPosition < mFill)
        mTrailer[mTrailerFill++] = mInput[mPosition++];
    if (mTrailerFill < sizeof mTrailer)
        return ZUtils::kSuccess;
    uint32_t crc = BinaryFormat::loadLittleEndian<uint32_t>(mTrailer);
    uint32_t length = BinaryFormat::loadLittleEndian<uint32_t>(mTrailer + 4);
    if (crc != mCrc)
        return fail("CRC error in zipped stream");
    // Both lengths count modulo 2^32, so an output of 4294967301 bytes is compared as 5.
    if (length != mLength)
        return fail("Length error in zipped stream");
    mFinished = true;
    return ZUtils::kSuccess;
}

ZUtils::Result ZippedStream::filter(void* out, uint32_t outSize, uint32_t* produced)
{
    *produced = 0;
    if (mFailed)
        return kDecompressionFailed;
    if (!mInitialised) {
        ZUtils::Result result = initialise();
        if (ZUtils::failed(result))
            return result;
    }
    if (mInTrailer)
        return checkTrailer();

    // The pointers are set anew for each call, because refill rewrites mInput and each read may
    // bring a different output buffer.
    mZlib.next_in = mInput + mPosition;
    mZlib.avail_in = buffered();
    mZlib.next_out = static_cast<Bytef*>(out);
    mZlib.avail_out = outSize;
    int code = inflate(&mZlib, Z_NO_FLUSH);
    // Input that inflate left over stays buffered: with mFill 8192 and avail_in 192, mPosition
    // becomes 8000. After the end of gzip data these bytes begin the trailer.
    mPosition = mFill - mZlib.avail_in;
    uint32_t count = outSize - mZlib.avail_out;
    switch (code) {
    case Z_STREAM_END:
    case Z_OK:
        break;
    case Z_BUF_ERROR:
        // More input is needed.
        return ZUtils::kSuccess;
    // Z_NEED_DICT ends here too, so data that need a preset dictionary are refused.
    default:
        return fail("Failed to inflate ZippedStream");
    }
    *produced = count;
    if (mGzip) {
        // This call's bytes must be counted before checkTrailer runs below, or the comparison
        // would miss the final piece.
        mCrc = static_cast<uint32_t>(crc32(mCrc, static_cast<const Bytef*>(out), count));
        mLength += count;
    }
    if (code == Z_STREAM_END) {
        if (!mGzip) {
            mFinished = true;
        } else {
            mInTrailer = true;
            ZUtils::Result result = checkTrailer();
            if (ZUtils::failed(result)) {
                // The bytes of this call are handed out; the next read reports the failure.
                return count ? ZUtils::kSuccess : result;
            }
        }
    }
    return ZUtils::kSuccess;
}

} // namespace ZIO
