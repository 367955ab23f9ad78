// libFuzzer target: random bytes as a binary persistence stream. The reader codes a
// fixed sequence of fields (a tree of objects, values of every size, strings, data,
// symbols, groups) the way a persistent class would; whatever the bytes, it must
// fail cleanly or succeed, never read or write out of bounds, allocate from counts
// it was not given, or hang.
//
// The first input byte chooses how the stream hands out its bytes: copied through
// read, or lent through advance in pieces of that many bytes (odd sizes make values
// straddle two pieces).
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "CodecFuzzing.h"
#include "zio/BinaryCodec.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace {

// A stream that lends its bytes in pieces.
class LendingStream : public ZUtils::Implement<ZIO::ReadStream> {
public:
    LendingStream(const uint8_t* data, size_t size, uint32_t piece) : mData(data), mSize(size), mPiece(piece) {}

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool) override
    {
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(size, mSize - mPosition));
        memcpy(buffer, mData + mPosition, n);
        mPosition += n;
        *count = n;
        return ZUtils::kSuccess;
    }
    ZUtils::Result advance(uint32_t skip, const void** data, uint32_t* size, bool) override
    {
        if (skip > mSize - mPosition)
            return ZUtils::kInvalidData;
        mPosition += skip;
        *size = static_cast<uint32_t>(std::min<size_t>(mPiece, mSize - mPosition));
        *data = *size ? mData + mPosition : nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kNotImplemented; }

private:
    const uint8_t* mData;
    size_t mSize;
    uint32_t mPiece;
    size_t mPosition = 0;
};

ZUtils::Ptr<ZIO::ReadStream> streamOf(const uint8_t* data, size_t size, uint8_t mode)
{
    ZUtils::Ptr<ZIO::ReadStream> stream;
    if (mode == 0)
        stream = CodecFuzzing::closedStream(data, size);
    else
        stream = ZUtils::make<LendingStream>(data, size, mode);
    return stream;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CodecFuzzing::quietExpectedErrors();
    if (size == 0 || size > 0xFFFFFFFFu)
        return 0;
    ZUtils::Ptr<ZIO::ReadStream> stream = streamOf(data + 1, size - 1, data[0]);
    ZIO::CBinaryCodec codec;
    if (codec && ZUtils::succeeded(codec->beginRead(stream.get())))
        CodecFuzzing::readFields(codec.get());
    return 0;
}
