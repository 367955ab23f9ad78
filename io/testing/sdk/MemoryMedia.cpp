/*
 * Serves reads by copying the requested range into a new pipe and handing out its read end.
 */
#include "ziotest/MemoryMedia.h"

#include <algorithm>
#include <utility>

#include "ziotest/MemoryPipe.h"

namespace ZIOTest {

MemoryMedia::MemoryMedia(std::string bytes, std::string mimeType, std::string uri, std::string encoding)
    : mBytes(std::move(bytes)), mMimeType(std::move(mimeType)), mUri(std::move(uri)), mEncoding(std::move(encoding))
{}

ZUtils::Result MemoryMedia::openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream)
{
    if (absent)
        return ZUtils::kFailure;
    // An offset equal to the size passes and gives an empty stream; the subtraction below cannot
    // wrap.
    if (offset > mBytes.size())
        return ZUtils::kInvalidData;
    uint64_t available = mBytes.size() - offset;
    MemoryPipe pipe;
    if (!pipe.in)
        return ZUtils::kFailure;
    // With 10 bytes and offset 4, lengths 0 and 20 both give 6 bytes.
    pipe.fill(mBytes.substr(offset, length ? std::min(length, available) : available));
    *stream = pipe.in.detach();
    return ZUtils::kSuccess;
}

} // namespace ZIOTest
