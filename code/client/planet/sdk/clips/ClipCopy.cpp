#include "ClipCopy.h"

#include "PlanetLog.h"
#include "planetcreatorbase/ClipUnpacker.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr uint32_t kCopyBlock = 16384;

} // namespace

ZUtils::Result copyClip(ZIO::MediaObject* source, ZStore::Clip* clip, uint64_t limit, ZIO::ReadStream* body)
{
    ZUtils::Ptr<ZIO::ReadStream> in(body);
    ZUtils::Result result = ZUtils::kSuccess;
    if (!in)
        result = source->openRead(0, 0, in.put());
    if (ZUtils::failed(result) || !in)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    const uint64_t size = source->size();
    if (size > limit)
        return ZUtils::kInvalidData;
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

const char* clipMimeType(const std::string& clipName)
{
    ZIO::CURIManager uris;
    const char* mimeType = nullptr;
    const char* encoding = nullptr;
    if (!uris || ZUtils::failed(uris->getMimeType(clipName.c_str(), &mimeType, &encoding)) || !mimeType) {
        Z_LOG_ERROR(kPlanetCategory, "Chunk clip '%s' has unrecognized content-type", clipName.c_str());
        return nullptr;
    }
    return mimeType;
}

ZUtils::Result checkClipDecodes(ZStore::Clip* clip, const std::string& clipName, const char* mimeType, const char* copy)
{
    clip->setMimeType(mimeType);
    // A memory image: the check needs the pixels decoded, not a texture to hold them.
    ClipUnpacker::Target target;
    target.imageMode = true;
    auto unpacker = ZUtils::make<ClipUnpacker>(clip, std::move(target));
    ZUtils::Result result = kTaskNotFinished;
    while (result == kTaskNotFinished)
        result = unpacker->run(nullptr);
    if (ZUtils::failed(result))
        Z_LOG_ERROR(kPlanetCategory, "The %s of '%s' does not decode", copy, clipName.c_str());
    return result;
}

} // namespace HV
