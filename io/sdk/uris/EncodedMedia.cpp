/*
 * Wraps gzip-encoded media objects so that their read streams deliver decompressed bytes. The
 * handler opens through the wrapped handler and then asks the object for its encoding and MIME
 * type; a match on either puts a decoder around it, and other objects pass through as they are.
 * Whole reads decompress as the caller goes, while a range is decoded from the start and collected
 * in a memory stream.
 */
#include "EncodedMedia.h"

#include <string.h>

#include "GzipStreamImpl.h"
#include "IOLog.h"
#include "zio/MemoryStream.h"
#include "zutils/Allocator.h"

namespace ZIO {

namespace {

constexpr const char* kGzipEncodings[] = {"x-gzip", "gzip", "application/x-gzip", "application/gzip"};
constexpr const char* kGzipMimeTypes[] = {"application/x-gzip", "application/gzip", "x-gzip", "gzip"};
constexpr uint32_t kPiece = 512;

// A null text matches nothing, so an object without an encoding can still be recognised by its
// MIME type. The comparison is exact, including case.
bool oneOf(const char* text, const char* const (&candidates)[4])
{
    if (!text)
        return false;
    for (const char* candidate : candidates)
        if (strcmp(text, candidate) == 0)
            return true;
    return false;
}

// Reads `count` bytes in pieces through a small buffer, handing each piece to
// `use` (null drops them). kFailure when the stream ends first.
template <class Use>
ZUtils::Result pump(ReadStream* stream, uint64_t count, Use use)
{
    uint8_t buffer[kPiece];
    while (count) {
        // A count of 1300 asks for 512, 512 and then 276 bytes. A read may deliver less, so the
        // count drops by what arrived.
        uint32_t want = count < kPiece ? static_cast<uint32_t>(count) : kPiece;
        uint32_t got = 0;
        ZUtils::Result result = stream->read(buffer, want, &got, true);
        if (ZUtils::failed(result))
            return result;
        // A successful read of no bytes marks the end. Without this test the loop would spin,
        // since the count would never fall.
        if (got == 0)
            return ZUtils::raiseError(ZUtils::kFailure, "The decoded contents end before the range asked for",
                                      ioCategory());
        result = use(buffer, got);
        if (ZUtils::failed(result))
            return result;
        count -= got;
    }
    return ZUtils::kSuccess;
}

} // namespace

bool EncodingHandlerImpl::isGzipEncoded(MediaObject* object)
{
    return oneOf(object->encoding(), kGzipEncodings) || oneOf(object->mimeType(), kGzipMimeTypes);
}

ZUtils::Result EncodingHandlerImpl::open(const char* uri, MediaObject** object)
{
    if (!mHandler)
        return ZUtils::raiseError(ZUtils::kInvalidData, "The encoding handler wraps no scheme handler", ioCategory());
    ZUtils::Ptr<MediaObject> media;
    ZUtils::Result result = mHandler->open(uri, media.put());
    if (ZUtils::failed(result))
        return result;
    // A null object from a successful open skips the test and is handed on as null.
    if (media && isGzipEncoded(media.get())) {
        Decoder* decoder = new (ZUtils::CAllocator::theAllocator()) Decoder(media.get());
        if (!decoder)
            return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
        *object = decoder;
        return ZUtils::kSuccess;
    }
    *object = media.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result Decoder::openRead(uint64_t offset, uint64_t length, ReadStream** stream)
{
    if (offset == 0 && length == 0) {
        ZUtils::Ptr<ReadStream> encoded;
        ZUtils::Result result = mInner->openRead(0, 0, encoded.put());
        if (ZUtils::failed(result))
            return result;
        ZippedStream* unzip = new (ZUtils::CAllocator::theAllocator()) ZippedStream(encoded.get(), true);
        if (!unzip)
            return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
        *stream = unzip;
        return ZUtils::kSuccess;
    }
    // A range: the decoded bytes are copied into a memory stream.
    if (length > 0xFFFFFFFFu)
        return ZUtils::raiseError(ZUtils::kInvalidData, "A decoded range must be smaller than 4 GB", ioCategory());
    CDataStream range;
    if (!range)
        return ZUtils::lastError();
    range->setCapacity(static_cast<uint32_t>(length));
    ZUtils::Ptr<WriteStream> out;
    out.query(range.get());
    ZUtils::Ptr<ReadStream> decoded;
    // This inner call takes the whole-contents branch above, so the recursion goes one level deep.
    ZUtils::Result result = openRead(0, 0, decoded.put());
    if (ZUtils::failed(result))
        return result;
    // The bytes before the range must be decoded to be passed over: offset 1000 with length 200
    // decodes 1200 bytes and keeps the last 200.
    result = pump(decoded.get(), offset, [](const uint8_t*, uint32_t) { return ZUtils::kSuccess; });
    if (ZUtils::succeeded(result))
        result = pump(decoded.get(), length, [&](const uint8_t* bytes, uint32_t count) {
            uint32_t written = 0;
            return out->write(bytes, count, &written, true);
        });
    if (ZUtils::failed(result))
        return result;
    range->close();
    return range->queryInterface(ReadStream::kIID, reinterpret_cast<void**>(stream));
}

} // namespace ZIO
