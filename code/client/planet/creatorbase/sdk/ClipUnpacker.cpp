/*
 * Turns a chunk clip into a decoded image or a filled texture, as a task that is run repeatedly
 * until it stops answering kTaskNotFinished. The first stage waits for the clip, opens an image
 * source on it and creates the destination; the second reads the pixels, through a separate read
 * task where the source offers one. In texture mode the texture stays locked between the stages,
 * and mImage is the locked surface the read writes to. Success, failure and cancellation therefore
 * each have to unlock it.
 */
#include "planetcreatorbase/ClipUnpacker.h"

#include "zio/URIManager.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The unpacker logs in the planet library's category, whichever library it is built into.
constexpr const char* kPlanetCategory = "planet";

} // namespace

ClipUnpacker::ClipUnpacker(ZStore::Clip* clip, Target target) : mClip(clip), mTarget(std::move(target)) {}

ClipUnpacker::ClipUnpacker(TaskHandle* source, Target target) : mSource(source), mTarget(std::move(target)) {}

// A finished task answers success again, even if it is cancelled afterwards. Preparing and
// decoding never happen in the same run, because prepare ends with kTaskNotFinished.
ZUtils::Result ClipUnpacker::run(TaskContext* context)
{
    if (mDone)
        return ZUtils::kSuccess;
    if (context && context->isCancelled())
        return cancel(context);
    return mPrepared ? decode(context) : prepare(context);
}

ZUtils::Result ClipUnpacker::prepare(TaskContext* context)
{
    if (mSource) {
        ZUtils::Result status = mSource->getStatus();
        // This status is tested before the failure check; registering the wait on the context lets
        // the scheduler resume the task when the load has ended.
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
    // The format asked for wins; the clip's own format is used only when none was given.
    ZUtils::Ptr<ZImageTools::PixelFormat> format = mTarget.format;
    if (!format)
        mImageSource->getPixelFormat(format.put());
    const uint32_t width = mImageSource->getWidth();
    const uint32_t height = mImageSource->getHeight();
    // Widening the first factor keeps the product from wrapping in 32 bits: 65536 x 65536 would
    // become 0 there and pass the size limit. A 512 x 512 image at 32 bits per pixel gives 1048576
    // bytes.
    const uint64_t bytes = format ? uint64_t(width) * height * format->getBitsPerPixel() / 8 : 0;
    if (!format || width == 0 || height == 0 || width > ZImageTools::kMaxStoredExtent ||
        height > ZImageTools::kMaxStoredExtent || bytes > kMaxTextureBytes) {
        Z_LOG_ERROR(kPlanetCategory, "Chunk clip '%s' holds no image of a size that can be unpacked", mClip->path());
        return ZUtils::kInvalidData;
    }
    if (mTarget.imageMode) {
        result = format->createImage(width, height, mImage.put());
        if (ZUtils::failed(result) || !mImage)
            return ZUtils::failed(result) ? result : ZUtils::kFailure;
    } else {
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
        // The member is set only once the lock has succeeded, so later stages can take a non-null
        // mTexture with an image as one that needs unlocking.
        mTexture = std::move(texture);
    }
    // Run without a scheduler, nothing can wait for a read's task: the plain read.
    if (context)
        mAsyncSource.query(mImageSource.get());
    mPrepared = true;
    return kTaskNotFinished;
}

ZUtils::Result ClipUnpacker::decode(TaskContext* context)
{
    ZUtils::Result result = ZUtils::kSuccess;
    // The asynchronous source is empty when there is no context, and also when the image source
    // does not support that interface; both cases use the plain read.
    if (mAsyncSource) {
        result = decodeAsynchronously(context);
        if (result == kTaskNotFinished)
            return result;
    } else {
        result = mImageSource->read(mImage.get(), 0, 0);
        if (result == ZUtils::kWorkNotFinished)
            return kTaskNotFinished;
    }
    if (ZUtils::failed(result)) {
        if (mTexture)
            mTexture->unlock(mImage.get());
        return result;
    }
    return complete(context);
}

// Success means only that there is nothing left to wait for: no handle, a handle that is no task,
// or a task that has ended, even in failure. Callers must fetch the read's own status. A wait that
// was registered comes back as kTaskNotFinished.
ZUtils::Result ClipUnpacker::waitForRead(TaskContext* context)
{
    ZUtils::Ptr<TaskHandle> reading;
    if (!mReadHandle || ZUtils::failed(reading.query(mReadHandle.get())) || reading->getStatus() != kTaskNotFinished)
        return ZUtils::kSuccess;
    const ZUtils::Result waiting = context ? context->wait(reading.get()) : kTaskNotFinished;
    return ZUtils::failed(waiting) ? waiting : kTaskNotFinished;
}

ZUtils::Result ClipUnpacker::decodeAsynchronously(TaskContext* context)
{
    // The flag is kept apart from the handle so that a resumed run does not start the read twice.
    if (!mReadStarted) {
        mReadStarted = true;
        ZUtils::Result started = mAsyncSource->startRead(mImage.get(), mReadHandle.put());
        // With no handle there is nothing to wait for or finish, so the result of starting is the
        // result of the read.
        if (!mReadHandle)
            return started;
    }
    ZUtils::Result waiting = waitForRead(context);
    if (waiting == kTaskNotFinished || ZUtils::failed(waiting))
        return waiting;
    // The read's own result first, then ending it.
    ZUtils::Result result = ZUtils::kSuccess;
    ZUtils::Ptr<TaskHandle> reading;
    if (ZUtils::succeeded(reading.query(mReadHandle.get())))
        result = reading->getStatus();
    // Finishing is done for a failed read too, and the read's failure takes precedence over one
    // from finishing.
    const ZUtils::Result ended = mAsyncSource->finishRead(mImage.get(), mReadHandle.get());
    mReadHandle.reset();
    return ZUtils::failed(result) ? result : ended;
}

// The read may still be writing to mImage, so the surface is unlocked and released only after the
// read has ended. Until then this answers kTaskNotFinished and is entered again on later runs;
// mCancelSent keeps the request from being repeated. Dropping mImage at the end prevents a second
// unlock.
ZUtils::Result ClipUnpacker::cancel(TaskContext* context)
{
    if (mAsyncSource && mReadHandle) {
        ZUtils::Ptr<TaskHandle> reading;
        if (!mCancelSent && ZUtils::succeeded(reading.query(mReadHandle.get()))) {
            mCancelSent = true;
            reading->cancel();
        }
        if (waitForRead(context) == kTaskNotFinished)
            return kTaskNotFinished;
        mAsyncSource->finishRead(mImage.get(), mReadHandle.get());
        mReadHandle.reset();
    }
    if (mTexture && mImage)
        mTexture->unlock(mImage.get());
    mImage.reset();
    return kTaskCancelled;
}

ZUtils::Result ClipUnpacker::complete(TaskContext* context)
{
    ZUtils::Unknown* result = nullptr;
    if (mTarget.imageMode) {
        int64_t low = 0, high = 0;
        // The range has to be read before mImageSource is released below, since heightRange
        // queries it.
        heightRange(true, &low, &high);
        if (mTarget.low)
            *mTarget.low = low;
        if (mTarget.high)
            *mTarget.high = high;
        result = mImage.get();
    } else {
        mTexture->setChunkKey(mTarget.key);
        int64_t low = 0, high = 0;
        // A clip without range information leaves the texture's range untouched. A range the
        // texture refuses is raised as an error but does not fail the task.
        if (heightRange(false, &low, &high) && ZUtils::failed(mTexture->setHeightRange(low, high)))
            ZUtils::raiseError(ZUtils::kFailure);
        mTexture->unlock(mImage.get());
        mImage.reset();
        result = mTexture.get();
    }
    mImageSource.reset();
    mAsyncSource.reset();
    mDone = true;
    if (context)
        context->setResult(result);
    return ZUtils::kSuccess;
}

// Answers false only if the clip has no range information and the caller wants no fallback. A
// range of 0 to 0 counts as absent and is replaced from the planet, if there is one; otherwise it
// stays 0 to 0 and the answer is still true.
bool ClipUnpacker::heightRange(bool fallbackWithoutInfo, int64_t* low, int64_t* high)
{
    ZUtils::Ptr<KEDGInfo> info;
    const bool hasInfo = ZUtils::succeeded(info.query(mImageSource.get())) && info;
    if (!hasInfo && !fallbackWithoutInfo)
        return false;
    int64_t minimum = 0, maximum = 0;
    if (hasInfo) {
        info->getMinValue(&minimum);
        info->getMaxValue(&maximum);
    }
    if (minimum == 0 && maximum == 0 && mTarget.planet) {
        float bottom = 0, top = 0;
        mTarget.planet->getDisplacementRange(&bottom, &top);
        const double radius = mTarget.planet->getRadius();
        // Displacements include the radius, so it is subtracted before scaling by 1000: with
        // radius 1000, a bottom of 990 and a top of 1020 give -10000 and 20000.
        minimum = static_cast<int64_t>((double(bottom) - radius) * 1000.0);
        maximum = static_cast<int64_t>((double(top) - radius) * 1000.0);
    }
    *low = minimum;
    *high = maximum;
    return true;
}

} // namespace HV
