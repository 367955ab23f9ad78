/*
 * Turns pointer positions into a value and the value into a picture. Clicks, and moves while a
 * press is held, end in setValueFromPoint(), which sets the value attribute instead of writing
 * mValue. attributeChanged() then tells the listeners and drops the draw block, and
 * createDrawBlock() builds the next one from mValue, the range and the notches. Pointer handling
 * and drawing both take their line from rail(), which keeps the handle where the pointer put it.
 */
#include "SliderImpl.h"

#include <math.h>

#include "UIPictures.h"

namespace HV {

namespace {

using Vec2 = ZMath::Vec2<float>;

constexpr float kRailInset = 3.0f;
const ZMath::Vec4f kRailColour(0.4f, 0.4f, 0.5f, 1.0f);
const ZMath::Vec4f kNotchOutline(0.5f, 0.5f, 0.5f, 1.0f);
const ZMath::Vec4f kHandleColour(0.6f, 0.6f, 0.7f, 1.0f);
const ZMath::Vec4f kFrameColour(0.5f, 0.5f, 0.5f, 0.5f);
const ZMath::Vec4f kShadowColour(0.2f, 0.2f, 0.2f, 0.3f);
constexpr ZUtils::Result kBadIndex = ZUtils::resultCode(0x80000003);

// A box of no size becomes a square around its point: the notches and the handle are made this
// way, with `by` as half the side.
ZMath::Box2f grown(const ZMath::Box2f& box, float by)
{
    return ZMath::Box2f(box.min.x - by, box.min.y - by, box.max.x + by, box.max.y + by);
}

// Top, right, bottom, left; the first failing line ends the outline.
ZUtils::Result addOutline(UIDrawBlock* block, const ZMath::Box2f& box, const ZMath::Vec4f& colour)
{
    const Vec2 corners[4] = {
        {box.min.x, box.min.y}, {box.max.x, box.min.y}, {box.max.x, box.max.y}, {box.min.x, box.max.y}};
    for (int side = 0; side < 4; ++side) {
        // The remainder closes the outline: side 3 runs from corner 3 back to corner 0.
        ZUtils::Result result = block->addLine(corners[side], corners[(side + 1) % 4], colour, colour);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

// The picture in the box, or the outline of the box without one.
void addPictureOrOutline(UIDrawBlock* block, const ZMath::Box2f& box, ZRender::Texture* picture,
                         const ZMath::Vec4f& tint, const ZMath::Vec4f& outline)
{
    if (picture)
        block->addTexturedRect(box, ZMath::Box2f(0.0f, 0.0f, 1.0f, 1.0f), tint, picture);
    else
        addOutline(block, box, outline);
}

} // namespace

SliderImpl::SliderImpl()
{
    // Only the height is set here; the width stays as the base class leaves it.
    mSize.y = 30.0f;
}

// Notches stay in the order they were added, neither sorted nor checked for duplicates. The index
// used by getNotch() and removeNotch() is the position in that order.
ZUtils::Result SliderImpl::addNotch(float value, float snapDistance)
{
    mNotches.emplace_back(value, snapDistance);
    return ZUtils::kSuccess;
}

ZUtils::Result SliderImpl::getNotch(uint32_t index, float* value, float* snapDistance)
{
    if (index >= mNotches.size())
        return ZUtils::raiseError(kBadIndex);
    *value = mNotches[index].first;
    *snapDistance = mNotches[index].second;
    return ZUtils::kSuccess;
}

ZUtils::Result SliderImpl::removeNotch(uint32_t index)
{
    if (index >= mNotches.size())
        return ZUtils::raiseError(kBadIndex);
    // The notches behind the removed one move down by one index, so a caller that removes several
    // should go from the highest index to the lowest.
    mNotches.erase(mNotches.begin() + index);
    return ZUtils::kSuccess;
}

// Until this has run, or where a picture is missing, createDrawBlock() draws outlines instead.
ZUtils::Result SliderImpl::loadImages()
{
    mRailImage = loadUIPicture("ui-shiny-rail");
    mNotchImage = loadUIPicture("ui-shiny-rail-notch");
    mHandleImage = loadUIPicture("ui-shiny-handle");
    return ZUtils::kSuccess;
}

bool SliderImpl::pointerPressed(const Vec2& point, int32_t button)
{
    // A press only starts the drag; the value changes with the first move or with the click.
    mDragging = true;
    return UIControlBaseExt<UISlider>::pointerPressed(point, button);
}

bool SliderImpl::pointerReleased(const Vec2& point, int32_t button)
{
    mDragging = false;
    return UIControlBaseExt<UISlider>::pointerReleased(point, button);
}

bool SliderImpl::pointerClicked(const Vec2& point, int32_t button)
{
    setValueFromPoint(point);
    return UIControlBaseExt<UISlider>::pointerClicked(point, button);
}

ZUtils::Result SliderImpl::pointerMoved(const Vec2& previous, const Vec2& current)
{
    if (mDragging)
        setValueFromPoint(current);
    return UIControlBaseExt<UISlider>::pointerMoved(previous, current);
}

void SliderImpl::firePointerEntered(const Vec2& point)
{
    // Entering and leaving both end a drag, so a button released outside the control can't leave
    // the value following the pointer when it comes back.
    mDragging = false;
    UIControlBaseExt<UISlider>::firePointerEntered(point);
}

void SliderImpl::firePointerLeft(const Vec2& point)
{
    mDragging = false;
    UIControlBaseExt<UISlider>::firePointerLeft(point);
}

SliderImpl::Rail SliderImpl::rail() const
{
    const float w = mSize.x, h = mSize.y;
    // A control of 106 by 30 gets a rail from (3, 15) to (103, 15). A square one falls through to
    // the vertical rail.
    if (h < w)
        return {{kRailInset, h / 2.0f}, {w - kRailInset, h / 2.0f}};
    return {{w / 2.0f, kRailInset}, {w / 2.0f, h - kRailInset}};
}

// The value is not clamped: with a range of 0 to 1 and a rail from x 3 to 103, 0.5 lies at 53 and
// 1.5 at 153, beyond the end.
Vec2 SliderImpl::onRail(const Rail& r, float value) const
{
    const float span = mRange.y - mRange.x;
    const float t = span != 0.0f ? (value - mRange.x) / span : 0.0f;
    return Vec2(r.start.x + (r.end.x - r.start.x) * t, r.start.y + (r.end.y - r.start.y) * t);
}

// Projects the point on the rail, so only the movement along it counts. With a rail from x 3 to
// 103 and a range of 0 to 1, a point at local x 53 gives 0.5 at any height; a notch at 0.55 with a
// snap distance of 0.1 then pulls the value to 0.55.
ZUtils::Result SliderImpl::setValueFromPoint(const Vec2& point)
{
    const Rail r = rail();
    // The rail is laid out from the control's own corner, while the point arrives in the
    // coordinates of mRectangle.
    const Vec2 p(point.x - mRectangle.min.x, point.y - mRectangle.min.y);
    const Vec2 d(r.end.x - r.start.x, r.end.y - r.start.y);
    const float length = sqrtf(d.x * d.x + d.y * d.y);
    // Written as a negation so that a length that is not a number is turned away too. Both cases
    // count as success.
    if (!(length > 0.0f) || mRange.x == mRange.y)
        return ZUtils::kSuccess;
    float t = ((p.x - r.start.x) * d.x + (p.y - r.start.y) * d.y) / (length * length);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    float v = mRange.x + (mRange.y - mRange.x) * t;
    const std::pair<float, float>* best = nullptr;
    // Only the nearest notch is a candidate: a farther one with a wider snap distance is not tried
    // when the nearest is out of reach. Of two equally near, the one added first wins.
    for (const auto& notch : mNotches)
        if (!best || fabsf(notch.first - v) < fabsf(best->first - v))
            best = &notch;
    if (best && fabsf(best->first - v) < best->second)
        v = best->first;
    // Going through the attribute instead of assigning mValue lets the change be announced and the
    // picture renewed.
    ZUtils::Ptr<ZShell::Attribute> attribute = uiAttribute(mainInterface(), UIAttrValue);
    if (!attribute)
        return ZUtils::kFailure;
    return attribute->setFloat(v);
}

ZUtils::Result SliderImpl::createDrawBlock(UIDrawBlock** out)
{
    *out = nullptr;
    ZUtils::Ptr<UIDrawBlock> block(kUIDrawBlockClass);
    if (!block)
        return ZUtils::kFailure;
    const float w = mSize.x, h = mSize.y;
    const Rail r = rail();
    // This box has no thickness; growing it by 1 makes a bar 2 units wide.
    const ZMath::Box2f railBox(r.start.x, r.start.y, r.end.x, r.end.y);
    // The picture is stretched over the whole control, whereas the outline follows the rail alone.
    if (mRailImage)
        block->addTexturedRect(ZMath::Box2f(0.0f, 0.0f, w, h), ZMath::Box2f(0.0f, 0.0f, 1.0f, 1.0f), kRailColour,
                               mRailImage.get());
    else
        addOutline(block.get(), grown(railBox, 1.0f), kRailColour);
    // Half the shorter side, so a notch spans the control across the rail: 15 for a control of 106
    // by 30.
    const float notchHalf = (w < h ? w : h) / 2.0f;
    for (const auto& notch : mNotches) {
        const Vec2 centre = onRail(r, notch.first);
        addPictureOrOutline(block.get(), grown(ZMath::Box2f(centre.x, centre.y, centre.x, centre.y), notchHalf),
                            mNotchImage.get(), kRailColour, kNotchOutline);
    }
    const Vec2 handle = onRail(r, mValue);
    addPictureOrOutline(block.get(), grown(ZMath::Box2f(handle.x, handle.y, handle.x, handle.y), mHandleHalfSize),
                        mHandleImage.get(), kHandleColour, kHandleColour);
    addOutline(block.get(), ZMath::Box2f(0.0f, 0.0f, w, h), kFrameColour);
    addOutline(block.get(), ZMath::Box2f(1.0f, 1.0f, w + 1.0f, h + 1.0f), kShadowColour);
    *out = block.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SliderImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    // A listener may set the value again from within the event. The flag keeps that from firing a
    // second, nested event, while the draw block below is still released for the new value.
    if (id == UIAttrValue && !mFiringValueChanged) {
        mFiringValueChanged = true;
        fireValueChanged({mValue});
        mFiringValueChanged = false;
    }
    if (id == UIAttrValue || id == UIAttrRange)
        releaseDrawBlock();
    return UIControlBaseExt<UISlider>::attributeChanged(id, slot, attribute);
}

void SliderImpl::declareAttributes()
{
    declareFloatAttribute(&mValue, UIAttrValue, 0);
    declareVec2fAttribute(&mRange, UIAttrRange, 0);
    declareUIntAttribute(&mAction, UIAttrAction, 0);
    UIControlBaseExt<UISlider>::declareAttributes();
}

} // namespace HV
