// What every draw device's render target keeps alike: the extent that the first buffer
// attached fixes (every later buffer must match it), the viewport and the scissor (all
// of the extent once it is fixed), and the checks of an attachment point.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"
#include "zutils/Result.h"

namespace ZDraw {

// kInvalidData, raised ("Invalid attachment", "Attachment index out of range"), unless
// `kind` is the colour kind with `index` below `colorCount` or the depth kind with index 0.
ZUtils::Result checkAttachmentPoint(uint32_t kind, uint32_t index, uint32_t colorCount);

class TargetExtent {
public:
    // kInvalidData, raised, while no buffer has fixed the extent.
    ZUtils::Result getExtent(uint32_t& width, uint32_t& height) const;
    // kInvalidData, raised, when a buffer of (width, height) may not join the target: the
    // extent is fixed and is another.
    ZUtils::Result checkExtent(uint32_t width, uint32_t height) const;
    // A new extent: the viewport and the scissor cover all of it.
    void setExtent(uint32_t width, uint32_t height);
    // The next buffer attached fixes the extent again (the viewport and scissor stay).
    void forgetExtent() { mExtentKnown = false; }

    bool extentKnown() const { return mExtentKnown; }
    uint32_t width() const { return mWidth; }
    uint32_t height() const { return mHeight; }

    // The viewport and scissor as given, with the origin at the target's top-left corner.
    void keepViewport(const Viewport& viewport, bool alsoScissor);
    void keepScissor(const Viewport& scissor) { mScissor = scissor; }
    const Viewport& viewport() const { return mViewport; }
    const Viewport& scissor() const { return mScissor; }

private:
    bool mExtentKnown = false;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    Viewport mViewport;
    Viewport mScissor;
};

} // namespace ZDraw
