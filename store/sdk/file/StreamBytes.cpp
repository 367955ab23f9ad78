/*
 * Turns stream calls that may move only part of a buffer into whole-buffer transfers, and starts
 * binary codecs on streams, keeping no state between calls.
 */
#include "StreamBytes.h"

#include <algorithm>
#include <utility>

#include "StoreLog.h"
#include "zio/BinaryCodec.h"

namespace ZStore {

ZUtils::Result readUpTo(ZIO::ReadStream* in, void* bytes, uint32_t size, uint32_t* got)
{
    *got = 0;
    auto* to = static_cast<uint8_t*>(bytes);
    while (*got < size) {
        uint32_t count = 0;
        ZUtils::Result result = in->read(to + *got, size - *got, &count, true);
        if (ZUtils::failed(result))
            return ZUtils::raiseErrorf(result, storeCategory().id(), "Format error: can't read %d bytes from stream",
                                       int(size - *got));
        // The stream's end is no error here: a caller that needs every byte must compare *got with
        // size.
        if (count == 0)
            break;
        *got += count;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result writeAll(ZIO::WriteStream* out, const void* bytes, uint64_t size)
{
    auto* from = static_cast<const uint8_t*>(bytes);
    while (size > 0) {
        // One write takes a 32-bit count, so a 64-bit size goes out in pieces of at most 1 GiB;
        // 2.5 GiB needs at least three.
        uint32_t chunk = uint32_t(std::min<uint64_t>(size, 1u << 30));
        uint32_t written = 0;
        // A successful write of no bytes must count as failure, or the loop could spin forever.
        ZUtils::Result result = out->write(from, chunk, &written, true);
        if (ZUtils::failed(result) || written == 0)
            return ZUtils::raiseErrorf(ZUtils::failed(result) ? result : ZUtils::kFailure, storeCategory().id(),
                                       "Format error: can't write %d bytes to stream", int(size));
        from += written;
        size -= written;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result beginBinaryRead(ZIO::ReadStream* in, ZUtils::Ptr<ZIO::Codec>& codec)
{
    ZIO::CBinaryCodec made;
    if (!made)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, storeCategory().id());
    ZUtils::Result result = made->beginRead(in);
    // Handed over even when beginRead failed, so callers check the result first.
    codec = std::move(made);
    return result;
}

} // namespace ZStore
