/*
 * Hands out positions for rectangles from a list of free ones. Until reset has filled that list,
 * allocate finds nothing; a later reset discards all placements. allocate takes one free rectangle
 * off the list and gives the leftover pieces to addFree. Placed rectangles are not recorded, so
 * their space returns only through reset.
 */
#include "Alloc2DImpl.h"

#include "MathsLog.h"

namespace ZMath {

namespace {

ZUtils::Result outOfMemory()
{
    return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for the free rectangles", mathsCategory());
}

} // namespace

ZUtils::Result Alloc2DImpl::getSize(Vec2<unsigned>& size)
{
    size = Vec2<unsigned>(mWidth, mHeight);
    return ZUtils::kSuccess;
}

ZUtils::Result Alloc2DImpl::reset(const Vec2<unsigned>& size)
{
    mFree.purge();
    mWidth = size.x;
    mHeight = size.y;
    FreeRect whole;
    whole.x1 = size.x;
    whole.y1 = size.y;
    uint32_t index = mFree.add(whole);
    if (index == ZUtils::VectorBase::kNoIndex)
        return outOfMemory();
    return static_cast<ZUtils::Result>(index);
}

ZUtils::Result Alloc2DImpl::allocate(const Vec2<unsigned>& size, Vec2<unsigned>& position)
{
    uint32_t w = size.x, h = size.y;
    uint32_t chosen = ZUtils::VectorBase::kNoIndex;
    for (uint32_t i = 0; i < mFree.count(); ++i) {
        const FreeRect& candidate = mFree[i];
        // This test also keeps the unsigned subtractions at the split from wrapping around.
        if (candidate.width() < w || candidate.height() < h)
            continue;
        if (chosen == ZUtils::VectorBase::kNoIndex || candidate.height() < mFree[chosen].height() ||
            (candidate.height() == mFree[chosen].height() && candidate.width() < mFree[chosen].width()))
            chosen = i;
    }
    // A request that fits nowhere raises no error: it returns 1, with position and the list
    // unchanged.
    if (chosen == ZUtils::VectorBase::kNoIndex)
        return 1;

    FreeRect rect = mFree[chosen];
    position = Vec2<unsigned>(rect.x0, rect.y0);
    // The shorter leftover decides which piece keeps the full extent.
    FreeRect right, bottom;
    // For 4x6 in a free 10x10, the leftovers are 6 wide and 4 high, so the right piece keeps the
    // full height (6x10) and the bottom one is 4x4.
    if (rect.width() - w < rect.height() - h) {
        right = FreeRect{rect.x0 + w, rect.y0, rect.x1, rect.y0 + h};
        bottom = FreeRect{rect.x0, rect.y0 + h, rect.x1, rect.y1};
    } else {
        right = FreeRect{rect.x0 + w, rect.y0, rect.x1, rect.y1};
        bottom = FreeRect{rect.x0, rect.y0 + h, rect.x0 + w, rect.y1};
    }
    // Ordered removal matters for placement: equal sizes go to the earliest entry, and addFree
    // merges into the first match.
    mFree.removeAtOrdered(chosen);
    for (const FreeRect& piece : {right, bottom})
        if (!piece.empty())
            if (ZUtils::Result result = addFree(piece); ZUtils::failed(result))
                return result;
    return ZUtils::kSuccess;
}

ZUtils::Result Alloc2DImpl::addFree(const FreeRect& rect)
{
    // Stops at the first merge; the grown rectangle is not tested against the others.
    for (FreeRect& free : mFree) {
        if (free.y0 == rect.y0 && free.y1 == rect.y1) {
            if (free.x0 == rect.x1) {
                free.x0 = rect.x0;
                return ZUtils::kSuccess;
            }
            if (free.x1 == rect.x0) {
                free.x1 = rect.x1;
                return ZUtils::kSuccess;
            }
        }
        if (free.x0 == rect.x0 && free.x1 == rect.x1) {
            if (free.y0 == rect.y1) {
                free.y0 = rect.y0;
                return ZUtils::kSuccess;
            }
            if (free.y1 == rect.y0) {
                free.y1 = rect.y1;
                return ZUtils::kSuccess;
            }
        }
    }
    if (mFree.add(rect) == ZUtils::VectorBase::kNoIndex)
        return outOfMemory();
    return ZUtils::kSuccess;
}

} // namespace ZMath
