// The extent, viewport and scissor of a render target, and its attachment points.
#include "zdrawstates/TargetExtent.h"

#include "zdraw/DrawTypes.h"
#include "zdrawstates/StateStorage.h"

namespace ZDraw {

// With a colorCount of 4, color indexes 0 to 3 pass, while depth has index 0 only. The kind is
// checked first, so the index test need only tell color from depth.
ZUtils::Result checkAttachmentPoint(uint32_t kind, uint32_t index, uint32_t colorCount)
{
    if (kind != kAttachColor && kind != kAttachDepth)
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, drawLogCategory(), "Invalid attachment %d", int(kind));
    if (index >= (kind == kAttachColor ? colorCount : 1u))
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, drawLogCategory(), "Attachment index %u out of range", index);
    return ZUtils::kSuccess;
}

// Fails until setExtent has run, leaving width and height untouched.
ZUtils::Result TargetExtent::getExtent(uint32_t& width, uint32_t& height) const
{
    if (!mExtentKnown)
        return ZUtils::raiseError(ZUtils::kInvalidData,
                                  "RenderTarget::getExtent called before any buffers are attached", drawLogCategory());
    width = mWidth;
    height = mHeight;
    return ZUtils::kSuccess;
}

// Accepts any size while no extent is known, then only an exact match. It records nothing; that is
// left to setExtent.
ZUtils::Result TargetExtent::checkExtent(uint32_t width, uint32_t height) const
{
    if (mExtentKnown && (width != mWidth || height != mHeight))
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, drawLogCategory(),
                                   "New buffer extent (%d,%d) must be the same as existing extent (%d, %d)", int(width),
                                   int(height), int(mWidth), int(mHeight));
    return ZUtils::kSuccess;
}

void TargetExtent::setExtent(uint32_t width, uint32_t height)
{
    mExtentKnown = true;
    mWidth = width;
    mHeight = height;
    // Both rectangles go back to the full target, so a viewport given to keepViewport earlier is
    // lost.
    mViewport = Viewport{0.0f, 0.0f, float(width), float(height)};
    mScissor = mViewport;
}

void TargetExtent::keepViewport(const Viewport& viewport, bool alsoScissor)
{
    mViewport = viewport;
    // Otherwise the scissor keeps its previous rectangle and may differ from the viewport.
    if (alsoScissor)
        mScissor = viewport;
}

} // namespace ZDraw
