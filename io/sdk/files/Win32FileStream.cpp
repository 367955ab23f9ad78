/*
 * Stores a caller's bytes in the file at the stream's own position with pwrite, then passes the
 * number stored to wrote.
 */
#include "Win32FileStream.h"

#include <errno.h>
#include <unistd.h>

#include "IOLog.h"

namespace ZIO {

namespace {
constexpr ZUtils::Result kWriteFailed = ZUtils::resultCode(0x80040003);
} // namespace

ZUtils::Result Win32FileStream::write(const void* data, uint32_t size, uint32_t* written, bool)
{
    *written = 0;
    if (size == 0)
        return ZUtils::kSuccess;
    ssize_t n;
    // A call interrupted by a signal is repeated with the same offset.
    do {
        n = pwrite(mFile->descriptor(), data, size, static_cast<off_t>(mPosition));
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return ZUtils::kFailure;
    if (n == 0)
        return ZUtils::raiseError(kWriteFailed, nullptr, ioCategory());
    // n can be smaller than size, so callers must go by *written.
    wrote(static_cast<uint32_t>(n));
    *written = static_cast<uint32_t>(n);
    return ZUtils::kSuccess;
}

} // namespace ZIO
