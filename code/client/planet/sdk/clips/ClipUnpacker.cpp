/*
 * Decodes a clip into a texture over several calls of run, which return kTaskNotFinished until the
 * work is complete. The prepare step waits for the source task if there is one, opens the clip as
 * an image, checks its size and locks a new texture. The decode step then reads into the locked
 * image, in as many runs as the read needs, and finishes the texture. mPrepared and mDone record
 * how far the task has come.
 */
#include "ClipUnpacker.h"

#include "PlanetLog.h"
#include "kedg/KEDG.h"
#include "zio/URIManager.h"
#include "zutils/LogSite.h"

namespace HV {

ClipUnpacker::ClipUnpacker(ZStore::Clip* clip, Target target) : mClip(clip), mTarget(std::move(target)) {}

ClipUnpacker::ClipUnpacker(TaskHandle* source, Target target) : mSource(source), mTarget(std::move(target)) {}

ZUtils::Result ClipUnpacker::run(TaskContext* context)
{
    if (context && context->isCancelled())
        return kTaskCancelled;
    // A finished task has let go of its image and image source, so another run must not reach
    // decode.
    if (mDone)
        return ZUtils::kSuccess;
    return mPrepared ? decode(context) : prepare(context);
}

ZUtils::Result ClipUnpacker::prepare(TaskContext* context)
{
    if (mSource) {
        ZUtils::Result status = mSource->getStatus();
        if (status == kTaskNotFinished) {
            if (context)
                context->wait(mSource.get());
            return kTaskNotFinished;
        }
        if (ZUtils::failed(status))
            return status;
        ZUtils::Ptr<ZUtils::Unknown> result;
        mSource->getResult(result.put());
        if (!result || ZUtils::failed(mClip.query(result.get())) || !mClip)
            return ZUtils::kFailure;
        // The clip is now held in mClip, so a prepare that runs again after a later failure does
        // not ask the source task again.
        mSource.reset();
    }
    if (!mClip)
        return ZUtils::kFailure;
    ZIO::CURIManager uris;
    ZUtils::Result result =
        uris ? uris->createMediaHandler(mClip.get(), ZImageTools::Source::kIID, mImageSource.putVoid())
             : ZUtils::kFailure;
    if (ZUtils::failed(result) || !mImageSource) {
        Z_LOG_ERROR(kPlanetCategory, "Could not create media handler");
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    }
    ZUtils::Ptr<ZImageTools::PixelFormat> format = mTarget.format;
    if (!format)
        mImageSource->getPixelFormat(format.put());
    const uint32_t width = mImageSource->getWidth();
    const uint32_t height = mImageSource->getHeight();
    // Multiplied in 64 bits and divided last, so formats below 8 bits per pixel count correctly:
    // 256 x 256 at 4 bits is 32768 bytes. For the byte limit alone, 8192 x 8192 at 32 bits is
    // exactly 256 MiB and still passes.
    const uint64_t bytes = format ? uint64_t(width) * height * format->getBitsPerPixel() / 8 : 0;
    if (!format || width == 0 || height == 0 || width > ZImageTools::kMaxStoredExtent ||
        height > ZImageTools::kMaxStoredExtent || bytes > kMaxTextureBytes) {
        Z_LOG_ERROR(kPlanetCategory, "Chunk clip '%s' holds no image of a size that can be unpacked", mClip->path());
        return ZUtils::kInvalidData;
    }
    ZUtils::Ptr<Texture> texture(mTarget.textureClass);
    if (!texture) {
        Z_LOG_ERROR(kPlanetCategory, "Could not create destination texture");
        return ZUtils::kFailure;
    }
    texture->setFlags(mTarget.flags);
    texture->initialise(width, height, format.get());
    result = texture->lock(mImage.put());
    if (ZUtils::failed(result) || !mImage) {
        Z_LOG_ERROR(kPlanetCategory, "Could not lock decompression texture. Possibly out of memory");
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    }
    // Set only after the lock succeeded, so decode has both a texture and its locked image. The
    // image stays locked between runs until decode ends.
    mTexture = std::move(texture);
    mPrepared = true;
    return kTaskNotFinished;
}

ZUtils::Result ClipUnpacker::decode(TaskContext* context)
{
    ZUtils::Result result = mImageSource->read(mImage.get(), 0, 0);
    // The reader's own code for unfinished work is turned into the task's, and the next run calls
    // read again with the same image.
    if (result == ZUtils::kWorkNotFinished)
        return kTaskNotFinished;
    if (ZUtils::failed(result)) {
        mTexture->unlock(mImage.get());
        return result;
    }
    mTexture->setChunkKey(mTarget.key);
    // Has to come before mImageSource is reset, because the height range is queried from it.
    setHeightRange();
    mTexture->unlock(mImage.get());
    mImage.reset();
    mImageSource.reset();
    mDone = true;
    if (context)
        context->setResult(mTexture.get());
    return ZUtils::kSuccess;
}

void ClipUnpacker::setHeightRange()
{
    ZUtils::Ptr<KEDGInfo> info;
    // An image source without this interface leaves the texture's height range unset; the planet's
    // range below is used only when the source reports 0 for both ends.
    if (ZUtils::failed(info.query(mImageSource.get())) || !info)
        return;
    int64_t minimum = 0, maximum = 0;
    info->getMinValue(&minimum);
    info->getMaxValue(&maximum);
    if (minimum == 0 && maximum == 0 && mTarget.planet) {
        float low = 0, high = 0;
        mTarget.planet->getDisplacementRange(&low, &high);
        // The range is taken relative to the radius: low 6360 and high 6380 about a radius of 6371
        // give -11000 and 9000. The casts drop any fraction towards zero.
        const double radius = mTarget.planet->getRadius();
        minimum = static_cast<int64_t>((double(low) - radius) * 1000.0);
        maximum = static_cast<int64_t>((double(high) - radius) * 1000.0);
    }
    if (ZUtils::failed(mTexture->setHeightRange(minimum, maximum)))
        ZUtils::raiseError(ZUtils::kFailure);
}

} // namespace HV
