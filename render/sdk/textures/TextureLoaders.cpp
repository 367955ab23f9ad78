/*
 * Fills the levels of a mip-map texture's pending device texture, one level per step and one face
 * after another. For each level TextureImplLoader either reads a stored image or scales the
 * previous level, and returns kWorkNotFinished until the last face is done. With a queue, a read
 * becomes a LevelLoader work item whose end arrives through workCompleted; without one it runs to
 * its end on the spot. mCurrent, mImage and mPrevious carry the position and the locked images
 * from step to step.
 */
#include "TextureLoaders.h"

#include "MipMapTextureImpl.h"
#include "RenderLog.h"

namespace ZRender {

namespace {

// One step of a level read covers at most this many texels.
constexpr uint32_t kTexelsPerStep = 16384;

} // namespace

LevelLoader::LevelLoader(PixmapWrapper* image, ZImageTools::Source* source, uint32_t face, uint32_t level)
    : mImage(image), mSource(source), mFace(face)
{
    // A face of its own stored image is that image's only face.
    if (ZUtils::succeeded(mMulti.query(source)) && mMulti->getFaceCount() <= face)
        mMulti = nullptr;
    // A source of one image holds the level as its only image.
    mSourceLevel = source->getImageCount() > 1 ? level : 0;
    // A level 512 texels wide is read 32 rows at a time (16384 / 512). A level of 128 by 64 would
    // get 128 rows, more than it has, so the value becomes 0, the same that process passes when
    // there is no queue.
    const uint32_t width = image->image()->getWidth();
    const uint32_t rows = width ? kTexelsPerStep / width : 0;
    mRowsPerStep = rows > image->image()->getHeight() ? 0 : rows;
}

ZUtils::Result LevelLoader::process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle*)
{
    const uint32_t rows = queue ? mRowsPerStep : 0;
    return mMulti ? mMulti->read(mImage->image(), mFace, mSourceLevel, rows)
                  : mSource->read(mImage->image(), mSourceLevel, rows);
}

// mOwner is a bare pointer for calls, while mOwnerHold keeps the texture referenced. cancel clears
// both, so mCancelled has to be tested before mOwner is used.
TextureImplLoader::TextureImplLoader(MipMapTextureImpl* owner, uint32_t faces, uint32_t first, uint32_t last)
    : mFaces(faces), mFirst(first), mCurrent(first), mLast(last), mOwnerHold(static_cast<MipMapTexture*>(owner)),
      mOwner(owner)
{}

ZUtils::Result TextureImplLoader::cancel(ZUtils::WorkQueue*)
{
    mCancelled = true;
    mOwner = nullptr;
    mOwnerHold = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result TextureImplLoader::lockLevel(uint32_t level, ZUtils::Ptr<PixmapWrapper>& out)
{
    ZDraw::TextureBase* pending = mOwner->pendingTexture();
    // The device texture may have fewer levels than the texture, and the two are aligned at their
    // coarsest level. With 10 texture levels and 8 on the device, level 2 maps to device level 0,
    // and level 1 gives -1 and fails. The sum is signed because unsigned values would wrap.
    const int64_t deviceLevel = int64_t(pending->getLevelCount()) + int64_t(level) - int64_t(mOwner->getLevelCount());
    if (deviceLevel < 0)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::Texture> texture;
    ZUtils::Ptr<ZDraw::CubeTexture> cube;
    ZUtils::Ptr<ZImageTools::Image> image;
    ZUtils::Result result = ZUtils::kFailure;
    if (ZUtils::succeeded(texture.query(pending)))
        result = texture->lockLevel(uint32_t(deviceLevel), image.put());
    else if (ZUtils::succeeded(cube.query(pending)))
        result = cube->lockLevel(mFace, uint32_t(deviceLevel), image.put());
    if (ZUtils::failed(result))
        return result;
    if (!image)
        return ZUtils::kFailure;
    out = texture ? ZUtils::make<PixmapWrapper>(image.get(), texture.get(), uint32_t(deviceLevel))
                  : ZUtils::make<PixmapWrapper>(image.get(), cube.get(), mFace, uint32_t(deviceLevel));
    return out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Moving mImage to mPrevious drops the older previous image, whose device level is unlocked once
// nothing else holds it. After the last level mPrevious is dropped too, so that level does not
// stay locked.
void TextureImplLoader::levelDone()
{
    ++mCurrent;
    mPrevious = mImage;
    mImage = nullptr;
    if (mCurrent > mLast)
        mPrevious = nullptr;
}

void TextureImplLoader::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::Result)
{
    levelDone();
}

bool TextureImplLoader::nextFace()
{
    if (mCurrent <= mLast || mFace + 1 >= mFaces)
        return false;
    ++mFace;
    mCurrent = mFirst;
    // The previous image and the source belong to the finished face and must not feed levels of
    // the next one.
    mPrevious = nullptr;
    mSource = nullptr;
    return true;
}

ZUtils::Result TextureImplLoader::process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle)
{
    // With a queue, the last level of a face is counted in workCompleted, after process has
    // returned. The move to the next face then happens here, on the following call.
    if (mCancelled || (mCurrent > mLast && !nextFace()))
        return ZUtils::kSuccess;
    ZDraw::TextureBase* pending = mOwner->pendingTexture();
    if (!pending || pending->getLevelCount() == 0)
        return ZUtils::kFailure;
    ZUtils::Result result = mOwner->getLevelObject(mFace, mCurrent) ? loadStoredLevel(queue, handle) : deriveLevel();
    if (result != ZUtils::kWorkNotFinished)
        return result;
    // From the helpers, kWorkNotFinished only says that the step went well. Whether levels or
    // faces remain is decided here.
    if (mCurrent <= mLast || nextFace())
        return ZUtils::kWorkNotFinished;
    mPrevious = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result TextureImplLoader::loadStoredLevel(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle)
{
    const uint32_t level = mCurrent;
    ZIO::MediaObject* media = mOwner->getLevelObject(mFace, level);
    if (!mImage) {
        ZUtils::Result locked = lockLevel(level, mImage);
        // lockLevel returns kFailure for a level finer than the device texture holds. If the next
        // level has a stored image of its own, nothing has to be derived from this one, so it is
        // skipped unread.
        if (locked == ZUtils::kFailure && mOwner->getLevelObject(mFace, level + 1)) {
            ++mCurrent;
            return ZUtils::kWorkNotFinished;
        }
        if (locked == ZUtils::kFailure) {
            // The device level cannot be written: read the level into an image of
            // its own, so that a following level can still be derived from it.
            ZUtils::Ptr<ZImageTools::Source> source;
            ZUtils::Ptr<ZImageTools::PixelFormat> format;
            ZUtils::Ptr<ZImageTools::Image> image;
            locked = mOwner->getSource(mFace, level, source.put());
            if (ZUtils::succeeded(locked))
                locked = source->getPixelFormat(format.put());
            if (ZUtils::succeeded(locked))
                locked = format->createImage(source->getWidth(), source->getHeight(), image.put());
            if (ZUtils::succeeded(locked))
                mImage = ZUtils::make<PixmapWrapper>(image.get(), nullptr, 0);
        }
        if (ZUtils::failed(locked))
            return locked;
    }
    // A source with several images is kept for all the levels it contains: one with 10 images
    // serves up to level 9. A source with a single image is fetched anew for every level above 0.
    if (!mSource || mSource->getImageCount() <= level) {
        mSource = nullptr;
        ZUtils::Result result = mOwner->getSource(mFace, level, mSource.put());
        if (ZUtils::failed(result) || !mSource)
            return ZUtils::raiseErrorf(ZUtils::failed(result) ? result : ZUtils::kFailure, renderCategory().id(),
                                       "invalid image data at %s for level %d of %s", media->uri(), int32_t(level),
                                       mOwner->name());
    }
    if (mSource->getImageCount() == 1) {
        const uint32_t width = mOwner->levelWidth(level), height = mOwner->levelHeight(level);
        if (mSource->getWidth() != width || mSource->getHeight() != height)
            return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(),
                                       "Image dimensions %s (level %d of %s) was expected to be %dx%d", media->uri(),
                                       int32_t(level), mOwner->name(), int32_t(width), int32_t(height));
    }
    if (mCancelled)
        return ZUtils::kSuccess;
    ZUtils::Ptr<LevelLoader> reader = ZUtils::make<LevelLoader>(mImage.get(), mSource.get(), mFace, level);
    if (!reader)
        return ZUtils::kFailure;
    // mCurrent is not advanced on this path. The loader is registered as listener, and
    // workCompleted advances it when the read ends; doing it here as well would skip a level.
    if (queue) {
        ZUtils::Ptr<ZUtils::WorkHandle> readHandle;
        ZUtils::Result result =
            queue->submitAfter(reader.get(), handle, readHandle.put(), static_cast<ZUtils::WorkQueueListener*>(this));
        if (ZUtils::failed(result))
            return result;
        queue->setParent(readHandle.get(), handle);
        return ZUtils::kWorkNotFinished;
    }
    ZUtils::Result result;
    do
        result = reader->process(nullptr, nullptr);
    while (result == ZUtils::kWorkNotFinished);
    // No queue reports the end here, so the same bookkeeping is run by hand. A success becomes
    // kWorkNotFinished because process decides whether more levels follow.
    workCompleted(nullptr, nullptr, result);
    return ZUtils::failed(result) ? result : ZUtils::kWorkNotFinished;
}

ZUtils::Result TextureImplLoader::deriveLevel()
{
    // Say only level 0 is stored and the device texture begins at level 3. The position goes back
    // from 3 to 0, level 0 is read into an image of its own, levels 1 and 2 cannot be locked, and
    // level 3 is scaled straight from level 0.
    if (!mPrevious) {
        // Start at the nearest finer level that has an image of its own.
        while (mCurrent > 0 && !mOwner->getLevelObject(mFace, mCurrent))
            --mCurrent;
        return mOwner->getLevelObject(mFace, mCurrent) ? ZUtils::kWorkNotFinished : ZUtils::kFailure;
    }
    ZUtils::Ptr<PixmapWrapper> image;
    while (ZUtils::failed(lockLevel(mCurrent, image))) {
        if (mCurrent >= mLast) {
            // No level up to mLast can be locked. Stepping past mLast ends this face without an
            // error, and process goes on to the next face or finishes.
            mCurrent = mLast + 1;
            mPrevious = nullptr;
            return ZUtils::kWorkNotFinished;
        }
        ++mCurrent;
    }
    ZImageTools::Image* from = mPrevious->image();
    ZImageTools::Image* to = image->image();
    const ZImageTools::Rect whole{0, 0, int32_t(from->getWidth()), int32_t(from->getHeight())};
    const ZImageTools::Rect target{0, 0, int32_t(to->getWidth()), int32_t(to->getHeight())};
    to->copyScaled(from, whole, target, true);
    // levelDone turns mImage into mPrevious, so the next derived level is scaled from this one.
    mImage = image;
    levelDone();
    mSource = nullptr;
    return ZUtils::kWorkNotFinished;
}

} // namespace ZRender
