/*
 * Keeps a button's state and turns it into a draw block on demand: a background rectangle, a tick
 * while the value is set, and the caption. A change of value, style, enabled state or hover
 * releases the current block, so that createDrawBlock can build the next one from the new state.
 * Clicks pass through pointerClicked, which updates a Toggleable button before handing the event
 * to the base class.
 */
#include "UIButtonImpl.h"

#include "UIColours.h"
#include "UIFonts.h"
#include "UIPictures.h"
#include "uihelp/UIControlContainerBaseExt.h"
#include "zscenerenderables/Font.h"

namespace HV {

namespace {

ZUtils::LogCategory sButtonCategory(kUICategory);

constexpr float kTickSize = 20.0f;
constexpr float kCaptionIndent = 20.0f;
constexpr float kCaptionDrop = 3.0f;
constexpr float kTextHeightShare = 0.7f;
// Room on each side of the caption.
constexpr float kCaptionMargin = 20.0f;
constexpr uint32_t kButtonCaptionFont = 1;

const ZMath::Vec4f kTransparent(0.0f, 0.0f, 0.0f, 0.0f);
const ZMath::Vec4f kHoverBlue(0.2f, 0.3f, 0.45f, 1.0f);

} // namespace

UIButtonImpl::UIButtonImpl()
{
    mSize = ZMath::Vec2<float>(100.0f, 25.0f);
}

ZUtils::Result UIButtonImpl::setValue(bool value)
{
    // A Push button holds no value, so the call is refused with an error and nothing changes.
    if (mStyle == Push)
        return ZUtils::raiseError(
            ZUtils::kFailure, "setValue() can only be called on buttons in either Toggleable or RemoteDriven styles",
            sButtonCategory.id());
    if (value != mValue) {
        mValue = value;
        releaseDrawBlock();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result UIButtonImpl::setStyle(int32_t style)
{
    mStyle = style;
    releaseDrawBlock();
    // Push refuses setValue(), so a tick left over from another style is cleared here.
    if (style == Push)
        mValue = false;
    return ZUtils::kSuccess;
}

ZUtils::Result UIButtonImpl::setLabel(const char* utf8)
{
    mCaption = ZUtils::String(utf8 ? utf8 : "");
    ZUtils::Ptr<ZScene::Font> font = uiFont(kButtonCaptionFont);
    if (!font)
        return ZUtils::kSuccess;
    ZScene::TextBounds bounds{};
    font->measureText(mCaption.utf8(), bounds);
    // The measured width is scaled by the same text height the drawing uses, and the button is
    // only ever widened here: at height 25 a caption 8 units wide needs 8 * 17.5 + 40 = 180, which
    // replaces the initial width of 100.
    const float needed = (bounds.boxMax.x - bounds.boxMin.x) * mSize.y * kTextHeightShare + 2.0f * kCaptionMargin;
    if (needed > mSize.x)
        mSize.x = needed;
    return ZUtils::kSuccess;
}

ZUtils::Result UIButtonImpl::setEnabled(bool enabled)
{
    mEnabled = enabled;
    releaseDrawBlock();
    return ZUtils::kSuccess;
}

ZUtils::Result UIButtonImpl::loadImages()
{
    mTickImage = loadUIPicture("ui-tick");
    return ZUtils::kSuccess;
}

bool UIButtonImpl::pointerClicked(const ZMath::Vec2<float>& point, int32_t button)
{
    if (!mEnabled)
        return false;
    if (mStyle == Toggleable) {
        // Flipped before the base class runs, so its click handling already finds the new value;
        // RemoteDriven buttons keep theirs until setValue().
        mValue = !mValue;
        releaseDrawBlock();
    }
    return UIControlBaseExt<UIButton>::pointerClicked(point, button);
}

ZUtils::Result UIButtonImpl::createDrawBlock(UIDrawBlock** out)
{
    *out = nullptr;
    ZUtils::Ptr<UIDrawBlock> block(kUIDrawBlockClass);
    if (!block)
        return ZUtils::kFailure;
    ZMath::Vec4f text = kUIWhite;
    ZMath::Vec4f background = kTransparent;
    // Being disabled wins over hover, so a grey caption never gets the blue background.
    if (!mEnabled)
        text = kUIGrey;
    else if (mHovered)
        background = kHoverBlue;
    block->addRect(ZMath::Box2f(0.0f, 0.0f, mSize.x, mSize.y), background);
    if (mValue)
        block->addTexturedRect(ZMath::Box2f(0.0f, 0.0f, kTickSize, kTickSize), ZMath::Box2f(0.0f, 0.0f, 1.0f, 1.0f),
                               kUIWhite, mTickImage.get());
    if (ZUtils::Ptr<ZScene::Font> font = uiFont(kButtonCaptionFont); font && !mCaption.empty())
        block->addText(ZMath::Box2f(kCaptionIndent, kCaptionDrop, mSize.x, mSize.y + kCaptionDrop), text, font.get(),
                       mSize.y * kTextHeightShare, mCaption.utf8(), kTextLeft | kTextTop);
    *out = block.detach();
    return ZUtils::kSuccess;
}

void UIButtonImpl::firePointerEntered(const ZMath::Vec2<float>& point)
{
    // The background depends on the hover state, so the block built before is dropped.
    releaseDrawBlock();
    UIControlBaseExt<UIButton>::firePointerEntered(point);
}

void UIButtonImpl::firePointerLeft(const ZMath::Vec2<float>& point)
{
    releaseDrawBlock();
    UIControlBaseExt<UIButton>::firePointerLeft(point);
}

void UIButtonImpl::declareAttributes()
{
    declareUIntAttribute(&mAction, UIAttrAction, 0);
    UIControlBaseExt<UIButton>::declareAttributes();
}

} // namespace HV
