/*
 * Gives a window its frame, title bar, dragging and close button. updateBounds places the close
 * button relative to the window, and both pointerClicked and createDrawBlock use that rectangle. A
 * press on the title bar starts a drag, moves shift the window while it lasts, and a release ends
 * it. Except for a click on the close button, pointer calls go on to the base container.
 */
#include "UIWindowImpl.h"

#include "UIColours.h"
#include "UIFonts.h"
#include "UIPictures.h"

namespace HV {

namespace {

constexpr float kWindowMargin = 3.0f;
constexpr float kCloseSize = 20.0f;
constexpr float kTitleScale = 0.75f;
constexpr uint32_t kTitleFont = 1;
const ZMath::Vec4f kWindowFrameColour(0.4f, 0.4f, 0.4f, 0.75f);
const ZMath::Vec4f kBodyColour(0.25f, 0.25f, 0.25f, 0.75f);
const ZMath::Vec4f kWindowShadowColour(0.0f, 0.0f, 0.0f, 0.3f);

bool inside(const ZMath::Box2f& box, const ZMath::Vec2<float>& point)
{
    // Edges count as inside, so a box of no size still contains its own corner.
    return box.min.x <= point.x && point.x <= box.max.x && box.min.y <= point.y && point.y <= box.max.y;
}

} // namespace

UIWindowImpl::UIWindowImpl() : mTitle("Untitled")
{
    mSize = Vec2(300.0f, 400.0f);
}

ZUtils::Result UIWindowImpl::setTitle(const char* utf8)
{
    // A null title becomes an empty one. The draw block holds the old text and is released so that
    // the new title can show.
    mTitle = ZUtils::String(utf8 ? utf8 : "");
    releaseDrawBlock();
    return ZUtils::kSuccess;
}

ZUtils::Result UIWindowImpl::loadImages()
{
    mCloseImage = loadUIPicture("ui-close-btn");
    return ZUtils::kSuccess;
}

ZUtils::Result UIWindowImpl::getMargins(float (&margins)[4])
{
    margins[0] = kWindowMargin;
    margins[1] = kWindowMargin;
    // The top margin includes the title bar, so content starts below it.
    margins[2] = mTitleBarHeight + kWindowMargin;
    margins[3] = kWindowMargin;
    return ZUtils::kSuccess;
}

bool UIWindowImpl::pointerPressed(const Vec2& point, int32_t button)
{
    const ZMath::Box2f titleBar(mRectangle.min.x, mRectangle.min.y, mRectangle.max.x,
                                mRectangle.min.y + mTitleBarHeight);
    // The button is not checked, so a press of either one on the title bar starts a drag.
    if (inside(titleBar, point))
        mDragging = true;
    return UIControlContainerBaseExt<UIWindow>::pointerPressed(point, button);
}

bool UIWindowImpl::pointerReleased(const Vec2& point, int32_t button)
{
    // Cleared wherever the release happens, since the pointer may have left the title bar by then.
    mDragging = false;
    return UIControlContainerBaseExt<UIWindow>::pointerReleased(point, button);
}

ZUtils::Result UIWindowImpl::pointerMoved(const Vec2& previous, const Vec2& current)
{
    if (mDragging) {
        // Adding the pointer's own movement keeps the grabbed spot under it: a move from (50, 10)
        // to (57, 12) shifts the window by (7, 2).
        mPosition.x += current.x - previous.x;
        mPosition.y += current.y - previous.y;
        invalidate();
    }
    return UIControlContainerBaseExt<UIWindow>::pointerMoved(previous, current);
}

bool UIWindowImpl::pointerClicked(const Vec2& point, int32_t button)
{
    // mCloseRect is relative to the window, while the point is in the same space as mRectangle, so
    // the window's corner is added before comparing.
    const ZMath::Box2f close(mCloseRect.min.x + mRectangle.min.x, mCloseRect.min.y + mRectangle.min.y,
                             mCloseRect.max.x + mRectangle.min.x, mCloseRect.max.y + mRectangle.min.y);
    if (inside(close, point)) {
        // Closing only sets the alpha to zero; the window object and its contents stay. Returning
        // here keeps the click from the base container.
        setUIFloat(mainInterface(), UIAttrAlpha, 0.0f);
        return true;
    }
    return UIControlContainerBaseExt<UIWindow>::pointerClicked(point, button);
}

void UIWindowImpl::updateBounds()
{
    UIControlContainerBaseExt<UIWindow>::updateBounds();
    // Centres the button vertically and leaves the same gap at the right. With a title bar 30 high
    // and a window 300 wide, a is 5 and the button spans x 275 to 295 and y 5 to 25.
    const float a = (mTitleBarHeight - kCloseSize) / 2.0f;
    mCloseRect = ZMath::Box2f(mSize.x - kCloseSize - a, a, mSize.x - a, mTitleBarHeight - a);
}

ZUtils::Result UIWindowImpl::createDrawBlock(UIDrawBlock** out)
{
    *out = nullptr;
    ZUtils::Ptr<UIDrawBlock> block(kUIDrawBlockClass);
    if (!block)
        return ZUtils::kFailure;
    const float w = mSize.x, h = mSize.y;
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // The modulo closes the outline: side 3 runs from corner 3 back to corner 0.
    for (int side = 0; side < 4; ++side)
        block->addLine(corners[side], corners[(side + 1) % 4], kWindowFrameColour, kWindowFrameColour);
    block->addRect(ZMath::Box2f(0.0f, 0.0f, w, h), kBodyColour);
    const ZMath::Box2f titleBar(0.0f, 0.0f, w, mTitleBarHeight);
    // Without the font the window is still drawn, just with no title.
    if (const ZUtils::Ptr<ZScene::Font> font = uiFont(kTitleFont)) {
        const float scale = kTitleScale * mTitleBarHeight;
        // The shadow is the same text moved by one unit right and down, added first so that the
        // white title lies over it.
        block->addText(ZMath::Box2f(1.0f, 1.0f, w + 1.0f, mTitleBarHeight + 1.0f), kWindowShadowColour, font.get(),
                       scale, mTitle.utf8(), kTextCentred | kTextMiddle);
        block->addText(titleBar, kUIWhite, font.get(), scale, mTitle.utf8(), kTextCentred | kTextMiddle);
    }
    block->addLine(Vec2(0.0f, mTitleBarHeight + 2.0f), Vec2(w, mTitleBarHeight + 2.0f), kWindowFrameColour,
                   kWindowFrameColour);
    block->addTexturedRect(mCloseRect, ZMath::Box2f(0.0f, 0.0f, 1.0f, 1.0f), kUIWhite, mCloseImage.get());
    *out = block.detach();
    return ZUtils::kSuccess;
}

} // namespace HV
