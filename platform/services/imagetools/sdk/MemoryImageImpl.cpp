/*
 * Keeps an image's texels in memory, either in a vector it owns or in memory supplied by the
 * caller, and copies rectangles between images with optional scaling. mData serves both cases and
 * marks that texels exist: once it is set, size and format can no longer be set. A new image
 * therefore takes format and size first and then allocate, the order makeMemoryImage follows,
 * while wrapMemoryImage sets everything in one call to wrap.
 */
#include "MemoryImageImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "ImageToolsCategory.h"

namespace ZImageTools {

ZUtils::Result MemoryImageImpl::setSize(uint32_t width, uint32_t height)
{
    // The pitch and the texel memory were computed from the old size, so a later change would make
    // them disagree.
    if (mData)
        return ZUtils::raiseError(ZUtils::kFailure, "The image's texels exist already", gImageToolsCategory.id());
    mWidth = width;
    mHeight = height;
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryImageImpl::setPixelFormat(PixelFormat* format)
{
    if (mData)
        return ZUtils::raiseError(ZUtils::kFailure, "The image's texels exist already", gImageToolsCategory.id());
    mFormat = format;
    return ZUtils::kSuccess;
}

// The caller receives a reference of its own: the temporary Ptr takes one and detach hands it
// over. An image without a format gives null and a failure.
ZUtils::Result MemoryImageImpl::getPixelFormat(PixelFormat** format)
{
    *format = ZUtils::Ptr<PixelFormat>(mFormat).detach();
    return *format ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result MemoryImageImpl::allocate()
{
    if (!mFormat)
        return ZUtils::raiseError(ZUtils::kFailure, "An image without a pixel format", gImageToolsCategory.id());
    // Rows are packed without padding and computed in 64 bits: 100 texels of 24 bits give a pitch
    // of 300.
    uint64_t pitch = uint64_t(mWidth) * (mFormat->getBitsPerPixel() / 8);
    uint64_t bytes = pitch * mHeight;
    // Both limits are tested before anything is allocated, and the first makes the later cast of
    // the pitch to 32 bits exact.
    if (pitch > UINT32_MAX || bytes > kMaxImageBytes)
        return ZUtils::raiseErrorf(ZUtils::kFailure, gImageToolsCategory.id(), "An image of %ux%u is too large", mWidth,
                                   mHeight);
    try {
        // Texels start out as zero bytes.
        mOwned.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for an image", gImageToolsCategory.id());
    }
    mPitch = static_cast<uint32_t>(pitch);
    mDepth = 1;
    // Held at the 32-bit maximum instead of wrapping when the image is larger.
    mDepthPitch = static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
    mData = mOwned.data();
    return ZUtils::kSuccess;
}

// The memory is used in place and stays the caller's, so it must outlive the image. Only the row
// pitch is tested; height, depth and depth pitch are taken on the caller's word.
ZUtils::Result MemoryImageImpl::wrap(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                     uint32_t rowPitch, uint32_t depthPitch, uint8_t* memory)
{
    if (!format || !memory || uint64_t(width) * (format->getBitsPerPixel() / 8) > rowPitch)
        return ZUtils::raiseError(ZUtils::kFailure, "A row pitch smaller than a row", gImageToolsCategory.id());
    mFormat = format;
    mWidth = width;
    mHeight = height;
    mDepth = depth;
    mPitch = rowPitch;
    mDepthPitch = depthPitch;
    mData = memory;
    return ZUtils::kSuccess;
}

// False means that the fast path does not apply, not that the copy failed; copyScaled then goes
// texel by texel. Both rectangles must already have been found to lie inside their images.
bool MemoryImageImpl::copyRows(Image* source, PixelFormat* sourceFormat, const Rect& from, const Rect& to)
{
    // Unscaled between images of one format, either filter takes each texel as it is.
    ZUtils::UUID sourceClass, ownClass;
    sourceFormat->getClassId(sourceClass);
    mFormat->getClassId(ownClass);
    if (sourceClass != ownClass || from.right - from.left != to.right - to.left ||
        from.bottom - from.top != to.bottom - to.top || source == this || !source->getData() || !mData)
        return false;
    const size_t texel = mFormat->getBitsPerPixel() / 8;
    const size_t row = size_t(to.right - to.left) * texel;
    // Copied row by row, since the two pitches may differ and a rectangle may be narrower than its
    // image.
    for (int32_t y = 0; y < to.bottom - to.top; ++y)
        std::memmove(mData + size_t(to.top + y) * mPitch + size_t(to.left) * texel,
                     source->getData() + size_t(from.top + y) * source->getPitch() + size_t(from.left) * texel, row);
    return true;
}

ZUtils::Result MemoryImageImpl::copyScaled(Image* source, const Rect& from, const Rect& to, bool filter)
{
    ZUtils::Ptr<PixelFormat> sourceFormat;
    if (!source || !mFormat || ZUtils::failed(source->getPixelFormat(sourceFormat.put())))
        return ZUtils::kFailure;
    // left and top are tested first, so right and bottom are positive by the time they are cast to
    // unsigned. Empty rectangles fail, which also keeps the divisions for the scale from dividing
    // by zero.
    auto inside = [](const Rect& r, Image* image) {
        return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
               uint32_t(r.right) <= image->getWidth() && uint32_t(r.bottom) <= image->getHeight();
    };
    if (!inside(from, source) || !inside(to, this))
        return ZUtils::raiseError(ZUtils::kFailure, "A rectangle outside its image", gImageToolsCategory.id());
    if (copyRows(source, sourceFormat.get(), from, to))
        return ZUtils::kSuccess;
    // Source texels per target texel: 4 columns drawn into 2 give 2.
    float sx = float(from.right - from.left) / float(to.right - to.left);
    float sy = float(from.bottom - from.top) / float(to.bottom - to.top);
    auto fetch = [&](int32_t x, int32_t y) {
        // Clamped to the rectangle, not to the image, so filtering at an edge does not pull in
        // neighbours from outside it.
        x = std::clamp(x, from.left, from.right - 1);
        y = std::clamp(y, from.top, from.bottom - 1);
        return sourceFormat->readPixel(source, uint32_t(x), uint32_t(y));
    };
    for (int32_t y = to.top; y < to.bottom; ++y) {
        // Maps texel centres onto each other, hence the two halves. With 4 source rows for 2
        // target rows, target row 0 lands on 0.5 and row 1 on 2.5, midway between two source rows
        // each.
        float fy = from.top + (y - to.top + 0.5f) * sy - 0.5f;
        for (int32_t x = to.left; x < to.right; ++x) {
            float fx = from.left + (x - to.left + 0.5f) * sx - 0.5f;
            Texel t;
            if (!filter) {
                // Rounds to the nearest texel, with halves going up: 0.5 takes texel 1.
                t = fetch(int32_t(std::floor(fx + 0.5f)), int32_t(std::floor(fy + 0.5f)));
            } else {
                // floor, unlike a plain cast, also rounds down below zero. Enlarging 2 columns to
                // 4 gives fx = -0.25 at the left edge, so x0 = -1 and ax = 0.75; fetch clamps -1
                // to 0, and both neighbours are the edge texel.
                auto x0 = int32_t(std::floor(fx)), y0 = int32_t(std::floor(fy));
                float ax = fx - x0, ay = fy - y0;
                Texel a = fetch(x0, y0), b = fetch(x0 + 1, y0), c = fetch(x0, y0 + 1), d = fetch(x0 + 1, y0 + 1);
                auto mix = [&](float p, float q, float r, float s) {
                    // Blends along x in the upper and lower row, then along y. The four weights
                    // add up to 1, so an even area keeps its value.
                    return (p * (1 - ax) + q * ax) * (1 - ay) + (r * (1 - ax) + s * ax) * ay;
                };
                t = {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                     mix(a.a, b.a, c.a, d.a)};
            }
            // Reading and writing through each image's own format object converts between formats
            // on the way.
            mFormat->writePixel(this, uint32_t(x), uint32_t(y), t);
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result makeMemoryImage(PixelFormat* format, uint32_t width, uint32_t height, Image** image)
{
    *image = nullptr;
    auto made = ZUtils::make<MemoryImageImpl>();
    if (!made)
        return ZUtils::kFailure;
    // Cannot fail on a new image, which has no texels yet; a null format is caught by allocate.
    made->setPixelFormat(format);
    ZUtils::Result result = made->setSize(width, height);
    if (ZUtils::succeeded(result))
        result = made->allocate();
    // The unfinished image goes with made, and the caller's pointer stays null.
    if (ZUtils::failed(result))
        return result;
    *image = made.detach();
    return ZUtils::kSuccess;
}

// The new image refers to the caller's memory without copying it, so writes through the image
// change that memory directly.
ZUtils::Result wrapMemoryImage(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth, uint32_t rowPitch,
                               uint32_t depthPitch, void* memory, Image** image)
{
    *image = nullptr;
    auto made = ZUtils::make<MemoryImageImpl>();
    if (!made)
        return ZUtils::kFailure;
    ZUtils::Result result =
        made->wrap(format, width, height, depth, rowPitch, depthPitch, static_cast<uint8_t*>(memory));
    if (ZUtils::failed(result))
        return result;
    *image = made.detach();
    return ZUtils::kSuccess;
}

} // namespace ZImageTools
