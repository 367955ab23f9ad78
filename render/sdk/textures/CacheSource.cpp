/*
 * Answers image reads from a per-face cache that it fills from the wrapped source on a miss. The
 * public read calls meet in one method, which copies a kept image, passes the read straight on, or
 * reads into a new cache image and copies that out. A read may take several calls: mReading names
 * the level in progress, and the caller repeats its request while the answer is kWorkNotFinished.
 */
#include "CacheSource.h"

namespace ZRender {

namespace {

ZUtils::Result copyWhole(ZImageTools::Image* to, ZImageTools::Image* from)
{
    const ZImageTools::Rect source{0, 0, int32_t(from->getWidth()), int32_t(from->getHeight())};
    const ZImageTools::Rect target{0, 0, int32_t(to->getWidth()), int32_t(to->getHeight())};
    return to->copyScaled(from, source, target, true);
}

} // namespace

CacheSource::CacheSource(ZImageTools::Source* wrapped)
    : mSource(wrapped), mWidth(wrapped->getWidth()), mHeight(wrapped->getHeight()),
      mLevelCount(wrapped->getImageCount()), mFlags(wrapped->getSourceFlags())
{
    mMulti.query(wrapped);
    // There is at least one face even without a MultiSource, because isReady looks at mFaces[0]
    // unchecked.
    mFaces.resize(mMulti ? std::max<uint32_t>(mMulti->getFaceCount(), 1) : 1);
    wrapped->getPixelFormat(mFormat.put());
}

ZUtils::Result CacheSource::getPixelFormat(ZImageTools::PixelFormat** format)
{
    *format = ZUtils::Ptr<ZImageTools::PixelFormat>(mFormat).detach();
    return *format ? ZUtils::kSuccess : mSource->getPixelFormat(format);
}

ZUtils::Result CacheSource::getFacePixelFormat(uint32_t face, ZImageTools::PixelFormat** format)
{
    *format = nullptr;
    return mMulti ? mMulti->getFacePixelFormat(face, format) : ZUtils::kFailure;
}

bool CacheSource::isReady()
{
    return !mFaces[0].empty() || mSource->isReady();
}

ZUtils::Result CacheSource::read(ZImageTools::Image* image, uint32_t level, uint32_t rows)
{
    return read(image, 0, level, rows);
}

ZUtils::Result CacheSource::readWrapped(ZImageTools::Image* image, uint32_t face, uint32_t level, uint32_t rows)
{
    return mMulti ? mMulti->read(image, face, level, rows) : mSource->read(image, level, rows);
}

ZUtils::Result CacheSource::read(ZImageTools::Image* image, uint32_t face, uint32_t level, uint32_t rows)
{
    if ((face > 0 && !mMulti) || face >= mFaces.size())
        return ZUtils::kFailure;
    std::vector<ZUtils::Ptr<ZImageTools::Image>>& cache = mFaces[face];
    const int32_t asked = int32_t(level);
    if (cache.empty()) {
        mLowest = asked;
    } else if (asked < mLowest) {
        // Slots count from mLowest. With level 2 in slot 0, a request for level 0 puts two empty
        // slots in front, so level 2 moves to slot 2 and level 0 gets slot 0.
        cache.insert(cache.begin(), size_t(mLowest - asked), nullptr);
        mLowest = asked;
    }
    const size_t slot = size_t(asked - mLowest);
    // A level in progress already has an image in its slot, but a half filled one, so it must go
    // on reading instead of being copied.
    if (asked != mReading) {
        if (slot < cache.size() && cache[slot])
            return copyWhole(image, cache[slot].get());
        // The coarsest of several levels is not kept: with 5 levels, level 4 goes directly into
        // the caller's image. A source with one level is cached.
        if (mLevelCount > 1 && level + 1 == mLevelCount)
            return readWrapped(image, face, level, rows);
    }
    if (slot >= cache.size())
        cache.resize(slot + 1);
    if (!cache[slot]) {
        ZUtils::Ptr<ZImageTools::PixelFormat> format;
        ZUtils::Result result = image->getPixelFormat(format.put());
        if (ZUtils::succeeded(result) && format)
            result = format->createImage(image->getWidth(), image->getHeight(), cache[slot].put());
        if (ZUtils::failed(result) || !cache[slot])
            return ZUtils::failed(result) ? result : ZUtils::kFailure;
        mReading = asked;
    }
    if (asked == mReading) {
        const ZUtils::Result result = readWrapped(cache[slot].get(), face, level, rows);
        if (ZUtils::failed(result)) {
            // A failed read leaves nothing half read behind.
            cache[slot] = nullptr;
            mReading = -1;
            return result;
        }
        if (result == ZUtils::kWorkNotFinished)
            return result;
        mReading = -1;
    }
    return copyWhole(image, cache[slot].get());
}

} // namespace ZRender
