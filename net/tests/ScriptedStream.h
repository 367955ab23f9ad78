// A read stream that hands out scripted bytes a few at a time, then ends (or fails).
#pragma once

#include <string.h>

#include <algorithm>
#include <string>

#include "zio/Streams.h"
#include "zutils/Implement.h"

namespace NetTest {

// Stands in for a source and a sink that work in small pieces, so that code under test has to loop
// over short reads and partial writes. The read side and the write side are independent: written
// bytes collect in written_ and are never read back.
class ScriptedStream : public ZUtils::Implement<ZIO::ReadStream, ZIO::WriteStream> {
public:
    explicit ScriptedStream(std::string bytes, uint32_t piece = 7) : mBytes(std::move(bytes)), mPiece(piece) {}

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool) override
    {
        *count = std::min<uint32_t>({size, mPiece, static_cast<uint32_t>(mBytes.size() - mPos)});
        memcpy(buffer, mBytes.data() + mPos, *count);
        mPos += *count;
        // The end is a count of zero, with failure only when failAtEnd is set. Ten bytes with a
        // piece of 7 come as 7, 3 and then 0.
        return *count == 0 && failAtEnd ? ZUtils::kFailure : ZUtils::kSuccess;
    }
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kSuccess; }

    // Takes at most `accept` bytes per write.
    ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool) override
    {
        *written = std::min(size, accept);
        written_.append(static_cast<const char*>(data), *written);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setWriteListener(ZIO::WriteListener*) override { return ZUtils::kNotImplemented; }

    bool failAtEnd = false;
    // Writing 8 bytes with this value takes 3 and leaves the caller to offer the other 5.
    uint32_t accept = 3;
    std::string written_;

private:
    std::string mBytes;
    size_t mPos = 0;
    uint32_t mPiece;
};

} // namespace NetTest
