/*
 * Draws a panel as a callout frame and reports margins that keep its content clear of the arrows.
 * setArrows stores four flags, which getMargins and createDrawBlock both read, so the reserved
 * room and the drawn arrows agree.
 */
#include "UIPanelImpl.h"

#include "uiframe/CalloutFrame.h"

namespace HV {

namespace {

constexpr float kMargin = 3.0f;
constexpr float kArrowRoom = 8.0f;
// Nearly opaque: the page's text stays readable over the labels and the cloud behind.
constexpr float kOpacity = 0.85f;

float margin(bool arrow)
{
    // Gives 3 for a plain side and 3 + 8 = 11 for a side with an arrow.
    return arrow ? kMargin + kArrowRoom : kMargin;
}

} // namespace

ZUtils::Result UIPanelImpl::setArrows(bool left, bool right, bool top, bool bottom)
{
    mArrowLeft = left;
    mArrowRight = right;
    mArrowTop = top;
    mArrowBottom = bottom;
    return ZUtils::kSuccess;
}

ZUtils::Result UIPanelImpl::getMargins(float (&margins)[4])
{
    // The order is left, right, top, bottom; an arrow on the left only gives 11, 3, 3, 3.
    margins[0] = margin(mArrowLeft);
    margins[1] = margin(mArrowRight);
    margins[2] = margin(mArrowTop);
    margins[3] = margin(mArrowBottom);
    return ZUtils::kSuccess;
}

ZUtils::Result UIPanelImpl::createDrawBlock(UIDrawBlock** out)
{
    *out = nullptr;
    ZUtils::Ptr<UIDrawBlock> block(kUIDrawBlockClass);
    if (!block)
        return ZUtils::kFailure;
    drawCalloutFrame(block.get(), ZMath::Vec2<float>(0.0f, 0.0f), mSize, ZMath::Vec3<float>(0.05f, 0.05f, 0.05f),
                     ZMath::Vec3<float>(0.3f, 0.3f, 0.3f), kOpacity, 0.1f, mArrowLeft, mArrowRight, mArrowTop,
                     mArrowBottom);
    *out = block.detach();
    return ZUtils::kSuccess;
}

} // namespace HV
