#include "ClipCopy.h"

#include "zio/Streams.h"

namespace HV {

namespace {

constexpr uint32_t kCopyBlock = 16384;

} // namespace

ZUtils::Result copyClip(ZIO::MediaObject* source, ZStore::Clip* clip, uint64_t limit)
{
    const uint64_t size = source->size();
    if (size > limit)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Result result = source->openRead(0, 0, in.put());
    if (ZUtils::failed(result) || !in)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    ZUtils::Ptr<ZIO::WriteStream> out;
    result = clip->openWrite(0, out.put());
    if (ZUtils::failed(result) || !out)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    char buffer[kCopyBlock];
    uint64_t total = 0;
    for (;;) {
        uint32_t count = 0;
        result = in->read(buffer, kCopyBlock, &count, true);
        if (ZUtils::failed(result))
            return result;
        if (count == 0)
            break;
        total += count;
        if (total > limit)
            return ZUtils::kInvalidData;
        uint32_t written = 0;
        result = out->write(buffer, count, &written, true);
        if (ZUtils::failed(result))
            return result;
        if (written != count)
            return ZUtils::kFailure;
    }
    // A size of 0 is "not known"; a known one must have been delivered in full.
    if (size != 0 && total != size)
        return ZUtils::kInvalidData;
    return ZUtils::kSuccess;
}

} // namespace HV
