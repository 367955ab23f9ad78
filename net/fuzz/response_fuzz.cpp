// Feeds arbitrary bytes, in pieces of a size taken from the first byte, to the HTTP
// response parser: the header block and then the whole body as a stream reader would.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "message/Response.h"
#include "zutils/Implement.h"

namespace {

class PieceStream : public ZUtils::Implement<ZIO::ReadStream> {
public:
    PieceStream(const uint8_t* data, size_t size, uint32_t piece) : mData(data), mSize(size), mPiece(piece) {}
    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override
    {
        // Without wait every other call has nothing yet.
        if (!wait && (mCalls++ & 1))
            return (*count = 0, ZIO::kNotYet);
        *count = static_cast<uint32_t>(std::min<size_t>({size, mPiece, mSize - mPos}));
        memcpy(buffer, mData + mPos, *count);
        mPos += *count;
        return ZUtils::kSuccess;
    }
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kSuccess; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
    uint32_t mPiece;
    uint32_t mCalls = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    uint32_t piece = data[0] % 64 + 1;
    bool wait = data[1] & 1;
    ZUtils::Ptr<PieceStream> stream = ZUtils::make<PieceStream>(data + 2, size - 2, piece);
    ZUtils::Ptr<ZNet::Response> response = ZUtils::make<ZNet::Response>(stream.get());
    ZUtils::Result result = ZIO::kNotYet;
    for (int i = 0; i < 100000 && result == ZIO::kNotYet; ++i)
        result = response->readHeaders(false, wait);
    if (ZUtils::failed(result))
        return 0;
    char buffer[97];
    for (int i = 0; i < 100000; ++i) {
        uint32_t count = 0;
        result = response->read(buffer, sizeof buffer, &count, wait);
        if (ZUtils::failed(result) || (result == ZUtils::kSuccess && count == 0))
            break;
    }
    return 0;
}
