// libFuzzer target: random bytes through the filter streams (gzip, zlib, buffering).
// Whatever the bytes, reading must end cleanly (its end or kDecompressionFailed),
// never read or write out of bounds or hang; output is read up to a bound, so
// streams that expand without end are cut off rather than run.
//
// The first input byte chooses the filter (its two low bits: gzip, zlib, buffering),
// whether bytes are copied (read) or lent (advance), and the size of each read: 1 to
// 32 bytes, or 64 KiB, from its upper bits.
#include <stddef.h>
#include <stdint.h>

#include "zio/FilterStreams.h"
#include "zio/MemoryStream.h"
#include "zutils/Ptr.h"

namespace {

constexpr uint64_t kMaxOutput = 16u << 20;

const ZUtils::UUID& filterClass(uint8_t choice)
{
    switch (choice & 3) {
    case 0:
        return ZIO::kGZippedStreamClass;
    case 1:
        return ZIO::kZippedStreamClass;
    default:
        return ZIO::kBufferStreamClass;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ZUtils::ErrorSuppression quietDamaged(ZIO::kDecompressionFailed);
    static ZUtils::ErrorSuppression quietInvalid(ZUtils::kInvalidData);
    if (size == 0 || size > 0xFFFFFFFFu)
        return 0;
    const uint8_t mode = data[0];
    const bool lend = mode & 4;
    const uint32_t piece = (mode >> 3) == 31 ? 0x10000u : (mode >> 3) + 1u;

    ZIO::CDataStream pipe;
    ZUtils::Ptr<ZIO::WriteStream> out;
    out.query(pipe.get());
    uint32_t written = 0;
    out->write(data + 1, static_cast<uint32_t>(size - 1), &written, true);
    pipe->close();
    ZUtils::Ptr<ZIO::ReadStream> source;
    source.query(pipe.get());

    ZUtils::Ptr<ZIO::LayeredReadStream> filter(filterClass(mode));
    if (!filter || ZUtils::failed(filter->setSource(source.get())))
        return 0;
    static uint8_t buffer[0x10000];
    uint64_t total = 0;
    uint32_t lastSize = 0;
    while (total < kMaxOutput) {
        uint32_t count = 0;
        if (lend) {
            const void* lent = nullptr;
            if (ZUtils::failed(filter->advance(lastSize, &lent, &count, true)) || count == 0)
                break;
            // Touch the lent bytes, so that reading out of bounds shows.
            volatile uint8_t sink = static_cast<const uint8_t*>(lent)[count - 1];
            (void)sink;
            // Lent bytes are passed over a piece at a time.
            lastSize = count < piece ? count : piece;
            total += lastSize;
        } else {
            if (ZUtils::failed(filter->read(buffer, piece, &count, true)) || count == 0)
                break;
            total += count;
        }
    }
    return 0;
}
