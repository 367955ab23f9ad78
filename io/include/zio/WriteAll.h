// Writing a whole buffer to a write stream, for callers that must write everything:
//
//     ZUtils::Result r = ZIO::writeAll(stream, text.data(), text.size());
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "zio/Streams.h"
#include "zutils/Result.h"

namespace ZIO {

// Writes all `size` bytes, waiting, and at most 1 GiB a call: the stream's failure, or
// kFailure when it takes no bytes while some remain.
inline ZUtils::Result writeAll(WriteStream* stream, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const uint32_t piece = size > 0x40000000 ? 0x40000000 : static_cast<uint32_t>(size);
        uint32_t written = 0;
        const ZUtils::Result result = stream->write(bytes, piece, &written, true);
        if (ZUtils::failed(result))
            return result;
        if (written == 0)
            return ZUtils::kFailure;
        bytes += written;
        size -= written;
    }
    return ZUtils::kSuccess;
}

} // namespace ZIO
