/*
 * Arranges a container's children and then fits the container around them. Each layout reads the
 * margins and sizes, writes the children's positions (and, except for the single-child layout,
 * their widths), lays out children that are containers themselves, and resizes the container last.
 * Both vertical layouts share stack() and differ in where the width comes from.
 */
#include "LayoutImpls.h"

#include <algorithm>
#include <vector>

#include "uihelp/UIAttributeAccess.h"

namespace HV {

namespace {

using Vec2 = ZMath::Vec2<float>;

struct Margins {
    float left = 0, right = 0, top = 0, bottom = 0;
};

Margins marginsOf(UIControlContainer* container)
{
    // Filled in the order left, right, top, bottom, which is also the field order of Margins.
    float m[4] = {0, 0, 0, 0};
    container->getMargins(m);
    return {m[0], m[1], m[2], m[3]};
}

Vec2 sizeOf(UIControl* control)
{
    return getUIVec2f(control, UIAttrSize);
}

// Written only when it differs, so that an unchanged size asks for no new layout.
void resize(UIControl* control, const Vec2& size)
{
    const Vec2 current = sizeOf(control);
    if (current.x != size.x || current.y != size.y)
        setUIVec2f(control, UIAttrSize, size);
}

// A control without the attribute counts as visible.
bool isVisible(UIControl* control)
{
    ZUtils::Ptr<ZShell::Attribute> visible = uiAttribute(control, UIAttrVisible);
    return !visible || visible->getBool();
}

void layOutInside(UIControl* control)
{
    // A control that is not a container fails the query and is left as it is.
    ZUtils::Ptr<UIControlContainer> container;
    if (ZUtils::succeeded(container.query(control)))
        container->doLayout();
}

// Places the visible children top to bottom from the cursor, each `width` wide;
// the cursor's y after the last one and its spacing.
float stack(UIControlContainer* container, Vec2 cursor, float width, float spacing)
{
    for (uint32_t i = 0; i < container->controlCount(); ++i) {
        UIControl* child = container->getControl(i);
        // A hidden child is skipped before the cursor moves, so it leaves no gap.
        if (!child || !isVisible(child))
            continue;
        setUIVec2f(child, UIAttrPosition, cursor);
        resize(child, Vec2(width, sizeOf(child).y));
        layOutInside(child);
        // The height is read again because laying out the child's own content may have changed it.
        cursor.y += sizeOf(child).y + spacing;
    }
    return cursor.y;
}

} // namespace

// With width 200, margins of 10, inset 5 and spacing 4, the inner width is 200 - 20 - 10 = 170.
// Two children 20 high go to y 15 and 39, stack() returns 63, and the container becomes 63 + 10 +
// 5 = 78 high. Its width is kept.
ZUtils::Result VerticalLayoutImpl::layout(UIControlContainer* container)
{
    const Margins m = marginsOf(container);
    const Vec2 size = sizeOf(container);
    const float innerWidth = (size.x - m.left - m.right) - 2.0f * mInset;
    const float end = stack(container, Vec2(m.left + mInset, m.top + mInset), innerWidth, mSpacing);
    resize(container, Vec2(size.x, end + m.bottom + mInset));
    return ZUtils::kSuccess;
}

ZUtils::Result VerticalGrowLayoutImpl::layout(UIControlContainer* container)
{
    const Margins m = marginsOf(container);
    float widest = 0.0f;
    for (uint32_t i = 0; i < container->controlCount(); ++i)
        if (UIControl* child = container->getControl(i))
            widest = std::max(widest, sizeOf(child).x);
    // The children get the widest width found above, not the container's, so the container's old
    // width has no effect on the result.
    const float end = stack(container, Vec2(m.left + mInset, m.top + mInset), widest, mSpacing);
    resize(container, Vec2(2.0f * mInset + widest + m.left + m.right, end + m.bottom + mInset));
    return ZUtils::kSuccess;
}

ZUtils::Result HorizontalLayoutImpl::layout(UIControlContainer* container)
{
    const Margins m = marginsOf(container);
    const Vec2 size = sizeOf(container);
    std::vector<UIControl*> visible;
    for (uint32_t i = 0; i < container->controlCount(); ++i)
        if (UIControl* child = container->getControl(i); child && isVisible(child))
            visible.push_back(child);
    float tallest = 0.0f;
    // Guards the division by the number of visible children; with none, the container shrinks to
    // its top and bottom margins.
    if (!visible.empty()) {
        const float n = float(visible.size());
        // The gaps lie only between children, hence n - 1. With width 330, side margins of 10,
        // spacing 10 and four children, each gets (310 - 30) / 4 = 70; they start at x 10, 90, 170
        // and 250, and the last ends at 320, just inside the right margin.
        const float share = ((size.x - m.left - m.right) - (n - 1.0f) * mSpacing) / n;
        Vec2 cursor(m.left, m.top);
        for (UIControl* child : visible) {
            setUIVec2f(child, UIAttrPosition, cursor);
            const Vec2 before = sizeOf(child);
            resize(child, Vec2(share, before.y));
            layOutInside(child);
            tallest = std::max(tallest, before.y);
            cursor.x += share + mSpacing;
        }
    }
    resize(container, Vec2(size.x, tallest + m.top + m.bottom));
    return ZUtils::kSuccess;
}

ZUtils::Result SingleChildLayoutImpl::layout(UIControlContainer* container)
{
    UIControl* child = container->controlCount() > 0 ? container->getControl(0) : nullptr;
    // With no first child the container keeps its size.
    if (!child)
        return ZUtils::kSuccess;
    const Margins m = marginsOf(container);
    setUIVec2f(child, UIAttrPosition, Vec2(m.left, m.top));
    // Must come before the size is read, since a child that is a container may resize itself to
    // fit its own content.
    layOutInside(child);
    const Vec2 size = sizeOf(child);
    resize(container, Vec2(size.x + m.left + m.right, size.y + m.top + m.bottom));
    return ZUtils::kSuccess;
}

} // namespace HV
