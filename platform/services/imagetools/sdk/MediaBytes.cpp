/*
 * Moves the whole contents of a media object into a vector or back, block by block. An error from
 * a stream ends the call and is passed on, and the vector or object may then hold only part of the
 * data.
 */
#include "MediaBytes.h"

#include <algorithm>

#include "ImageToolsCategory.h"
#include "zutils/Ptr.h"

namespace ZImageTools {

ZUtils::Result readMediaBytes(ZIO::MediaObject* media, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (!media || ZUtils::failed(media->openRead(0, 0, in.put())) || !in)
        return ZUtils::raiseError(ZUtils::kFailure, "Cannot read the image", gImageToolsCategory.id());
    uint8_t block[65536];
    for (;;) {
        uint32_t count = 0;
        ZUtils::Result result = in->read(block, sizeof block, &count, true);
        if (ZUtils::failed(result))
            return result;
        // Success with no bytes marks the end of the object.
        if (count == 0)
            return ZUtils::kSuccess;
        // Tested before the insert, so the vector never outgrows the limit; exactly 256 MiB still
        // passes.
        if (bytes.size() + count > kMaxEncodedBytes)
            return ZUtils::raiseError(ZUtils::kFailure, "An encoded image is too large", gImageToolsCategory.id());
        bytes.insert(bytes.end(), block, block + count);
    }
}

ZUtils::Result writeMediaBytes(ZIO::MediaObject* media, const std::vector<uint8_t>& bytes)
{
    ZUtils::Ptr<ZIO::WriteStream> out;
    // A new object is made; an existing one is emptied first, so no old bytes stay
    // behind a shorter image.
    if (media)
        media->create(false);
    if (!media || ZUtils::failed(media->openWrite(0, out.put())) || !out)
        return ZUtils::raiseError(ZUtils::kFailure, "Cannot write the image", gImageToolsCategory.id());
    size_t done = 0;
    while (done < bytes.size()) {
        uint32_t written = 0;
        // Pieces of at most 1 MiB fit the 32-bit count, and the stream may take less than asked.
        auto ask = static_cast<uint32_t>(std::min<size_t>(bytes.size() - done, 1u << 20));
        ZUtils::Result result = out->write(bytes.data() + done, ask, &written, true);
        if (ZUtils::failed(result))
            return result;
        // Without this the loop would never end on a stream that keeps accepting nothing.
        if (written == 0)
            return ZUtils::raiseError(ZUtils::kFailure, "The image's stream took no bytes", gImageToolsCategory.id());
        done += written;
    }
    // The stream is let go first, so whatever it does on release comes before the flush.
    out = nullptr;
    return media->flush();
}

} // namespace ZImageTools
