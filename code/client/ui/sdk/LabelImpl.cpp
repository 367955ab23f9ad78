/*
 * Draws a text label or an editable field and turns typed characters into changes of its text.
 * Setters store their value and drop the draw block, and those that affect the layout also call
 * wrap(), which breaks the text to the label's width and sets its height. createDrawBlock() builds
 * a new block from the stored state. Ticks try to connect a keyboard until one is found and then
 * update it; its characters come back through the message manager to receive(), then type(), then
 * setText().
 */
#include "LabelImpl.h"

#include <math.h>

#include "TextWrapping.h"
#include "UIColours.h"
#include "UIFonts.h"
#include "planet/Navigator.h"
#include "uiframe/CalloutFrame.h"
#include "uihelp/HalvoranUI.h"
#include "zinput/Symbols.h"
#include "zmessage/Field.h"
#include "zshell/Attribute.h"

namespace HV {

namespace {

constexpr float kDefaultTextHeight = 17.5f;
constexpr float kMinimumHeight = 25.0f;
constexpr uint32_t kLabelFont = 1;
const ZMath::Vec4f kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const ZMath::Vec4f kFocusBlue(0.2f, 0.3f, 0.45f, 1.0f);
// The keyboard device of the application services.
constexpr ZUtils::UUID kWindowsDeviceClass = ZUtils::UUID::literal("{37954ED0-AEC0-11DF-9ACE-001CDF9D2E58}");

constexpr int32_t kBackspace = 8;
// The highest code point in Unicode; type() ignores anything above it.
constexpr int32_t kLargestCodePoint = 0x10FFFF;

// Exact comparison is enough, as the question is whether the text colour is the very constant
// kUIWhite. A colour that is only nearly white counts as different.
bool sameColour(const ZMath::Vec4f& a, const ZMath::Vec4f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The text with a one-pixel outline of the opposite lightness around its glyphs, drawn
// under it a pixel off along the four diagonals (which cover the straight neighbours of
// any stroke wider than a pixel, at half the fill of all eight): light text stays
// readable over white cloud and dark text over the night side, whatever the scene
// behind it shows.
void addOutlinedText(UIDrawBlock* block, const ZMath::Box2f& box, const ZMath::Vec4f& colour, ZScene::Font* font,
                     float height, const char* text, uint32_t alignment)
{
    // The weights add up to 1, so white gives 1 and black 0. Pure green, at 0.7152, gets a black
    // outline and pure red, at 0.2126, a white one.
    const float lightness = 0.2126f * colour.x + 0.7152f * colour.y + 0.0722f * colour.z;
    const float outline = lightness > 0.5f ? 0.0f : 1.0f;
    // The outline's opacity follows the text's, so both fade together.
    const ZMath::Vec4f outlineColour(outline, outline, outline, colour.w * 0.85f);
    for (int dy = -1; dy <= 1; dy += 2)
        for (int dx = -1; dx <= 1; dx += 2)
            block->addText(ZMath::Box2f(box.min.x + float(dx), box.min.y + float(dy), box.max.x + float(dx),
                                        box.max.y + float(dy)),
                           outlineColour, font, height, text, alignment);
    // Added last so that the text lies over its four outline copies.
    block->addText(box, colour, font, height, text, alignment);
}

} // namespace

LabelImpl::LabelImpl() : mTicks(ZMessage::CTickBroadcaster::kCLSID), mMessageManager(ZMessage::CMessageManager::kCLSID)
{
    mSize = Vec2(100.0f, 25.0f);
    if (mTicks)
        mTicks->addListener(this, 0, 0.0f, 0, 0);
}

// Takes back both registrations, which were made with this object's own pointer. A keyboard is
// stored only once its subscription has succeeded, so a set mKeyboard means there is one to
// remove.
LabelImpl::~LabelImpl()
{
    if (mTicks)
        mTicks->removeListener(this);
    if (mMessageManager && mKeyboard)
        mMessageManager->unsubscribe(mKeyboard.get(), this);
}

ZUtils::Result LabelImpl::setFont(float textHeight, ZScene::Font* font)
{
    mTextHeight = textHeight;
    mFont = font;
    // The new height and font have to be stored before wrap(), which measures with them.
    releaseDrawBlock();
    wrap();
    return ZUtils::kSuccess;
}

ZUtils::Result LabelImpl::getFont(float* textHeight, ZScene::Font** font)
{
    *textHeight = mTextHeight;
    // Gives the caller a reference of its own. With no font set *font is left untouched, so a
    // caller who wants to tell the difference sets it to null first; the fallback font is not
    // reported.
    if (mFont)
        *font = ZUtils::Ptr<ZScene::Font>(mFont).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result LabelImpl::setTextColor(const ZMath::Vec4f& colour)
{
    mTextColour = colour;
    releaseDrawBlock();
    return ZUtils::kSuccess;
}

ZUtils::Result LabelImpl::getTextColor(ZMath::Vec4f& out)
{
    out = mTextColour;
    return ZUtils::kSuccess;
}

ZUtils::Result LabelImpl::setBackgroundColor(const ZMath::Vec4f& colour)
{
    mBackground = colour;
    releaseDrawBlock();
    return ZUtils::kSuccess;
}

ZUtils::Result LabelImpl::setAlignment(uint32_t flags)
{
    mAlignment = flags;
    releaseDrawBlock();
    return ZUtils::kSuccess;
}

ZUtils::Result LabelImpl::setText(const char* utf8)
{
    // A null pointer is taken as empty text.
    mText = ZUtils::String(utf8 ? utf8 : "");
    releaseDrawBlock();
    wrap();
    return ZUtils::kSuccess;
}

ZUtils::Result LabelImpl::setToolTip(const char* utf8)
{
    mToolTip = ZUtils::String(utf8 ? utf8 : "");
    releaseDrawBlock();
    return ZUtils::kSuccess;
}

ZUtils::Result LabelImpl::setPassword(bool password)
{
    if (password != mPassword) {
        mPassword = password;
        releaseDrawBlock();
        // Switching the mode changes the layout: a password stays on one line, while plain text
        // may need several.
        wrap();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result LabelImpl::setFocused(bool focused)
{
    if (!mEditable)
        return ZUtils::kFailure;
    mFocused = focused;
    releaseDrawBlock();
    return ZUtils::kSuccess;
}

// The result can be null when the fallback is not available either, so callers check it before
// measuring or drawing.
ZUtils::Ptr<ZScene::Font> LabelImpl::effectiveFont() const
{
    if (mFont)
        return mFont;
    return uiFont(kLabelFont);
}

float LabelImpl::effectiveHeight() const
{
    // A height of 0 stands for "not set" and selects the default.
    return mTextHeight != 0.0f ? mTextHeight : kDefaultTextHeight;
}

// Works in the font's units, in which widths are multiples of the text height: times h gives
// pixels, and the label's width divided by h gives the limit for wrapText(). A label 100 wide at
// height 17.5 has room for about 5.71 units. Without a font the previous wrapped text and size are
// kept.
void LabelImpl::wrap()
{
    ZUtils::Ptr<ZScene::Font> font = effectiveFont();
    if (!font)
        return;
    const float h = effectiveHeight();
    // Vertical extents are scaled by the font's own height as well as by h, horizontal ones by h
    // alone.
    const float lineHeight = font->getHeight() * h;
    ZScene::TextBounds bounds{};
    font->measureText(mText.utf8(), bounds);
    float height = 0.0f;
    // A password field keeps its one line: its characters are not shown anyway.
    if (mPassword || mSize.x > ceilf((bounds.boxMax.x - bounds.boxMin.x) * h)) {
        mWrappedText = mText;
        height = ceilf((bounds.boxMax.y - bounds.boxMin.y) * lineHeight);
    } else {
        const std::string wrapped = utf8Of(wrapText(font.get(), codePoints(mText.utf8()), mSize.x / h));
        mWrappedText = ZUtils::String(wrapped.c_str());
        ZScene::TextBounds wrappedBounds{};
        font->measureText(wrapped.c_str(), wrappedBounds);
        height = ceilf((wrappedBounds.boxMax.y - wrappedBounds.boxMin.y) * lineHeight);
    }
    // Only the height follows the text; the width stays as it was given.
    mSize.y = height < kMinimumHeight ? kMinimumHeight : height;
}

std::string LabelImpl::shownText() const
{
    if (mPassword)
        return std::string(mText.size(), '*');
    return std::string(mWrappedText.utf8());
}

ZUtils::Result LabelImpl::createDrawBlock(UIDrawBlock** out)
{
    *out = nullptr;
    ZUtils::Ptr<UIDrawBlock> block(kUIDrawBlockClass);
    if (!block)
        return ZUtils::kFailure;
    const ZMath::Box2f box(0.0f, 0.0f, mSize.x, mSize.y);
    ZMath::Vec4f textColour = mTextColour;
    // An editable field ignores mBackground, as its box is filled with a colour that shows the
    // focus.
    if (mBackground.w > 0.0f && !mEditable)
        block->addRect(box, mBackground);
    if (mEditable) {
        // White text would vanish on the white box of an unfocused field, so it is drawn black.
        // Only the local copy changes, and the white returns on the blue box when the field has
        // the focus.
        if (!mFocused && sameColour(textColour, kUIWhite))
            textColour = kBlack;
        block->addRect(box, mFocused ? kFocusBlue : kUIWhite);
    }
    ZUtils::Ptr<ZScene::Font> font = effectiveFont();
    const float h = effectiveHeight();
    // Catches a size that was changed without a call to wrap(). The size is noted before wrapping,
    // so if wrap() alters the height the next call wraps once more, after which the two agree.
    if (mSize.x != mWrappedSize.x || mSize.y != mWrappedSize.y) {
        mWrappedSize = mSize;
        wrap();
    }
    if (font) {
        if (mEditable)
            block->addText(box, textColour, font.get(), h, shownText().c_str(), mAlignment);
        else
            addOutlinedText(block.get(), box, textColour, font.get(), h, shownText().c_str(), mAlignment);
        if (mPointerOver && alpha() > 0.0f && !mToolTip.empty()) {
            // Places the tip directly above the label at the same size: a label of 100 by 25 gets
            // a tip from (0, -25) to (100, 0).
            const ZMath::Box2f tipBox(0.0f, -box.max.y, box.max.x, 0.0f);
            drawCalloutFrame(block.get(), tipBox.min, Vec2(box.max.x, box.max.y),
                             ZMath::Vec3<float>(0.05f, 0.05f, 0.05f), ZMath::Vec3<float>(0.3f, 0.3f, 0.3f), 0.6f, 0.1f,
                             false, false, false, true);
            block->addText(tipBox, textColour, font.get(), h, mToolTip.utf8(), mAlignment);
        }
    }
    *out = block.detach();
    return ZUtils::kSuccess;
}

bool LabelImpl::pointerClicked(const Vec2& point, int32_t button)
{
    if (mEditable) {
        // The focus is requested from the UI manager and not set here. The click goes on to the
        // base class whether or not there is a manager.
        ZUtils::Ptr<UIManager> manager(kUIManagerClass);
        if (manager)
            manager->setFocus(this);
    }
    return UIControlBaseExt::pointerClicked(point, button);
}

void LabelImpl::firePointerEntered(const Vec2& point)
{
    if (alpha() > 0.0f) {
        mPointerOver = true;
        releaseDrawBlock();
    }
    UIControlBaseExt::firePointerEntered(point);
}

void LabelImpl::firePointerLeft(const Vec2& point)
{
    if (alpha() > 0.0f) {
        mPointerOver = false;
        releaseDrawBlock();
    }
    UIControlBaseExt::firePointerLeft(point);
}

ZUtils::Result LabelImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    // Every connected label subscribes to the keyboard, so each has to drop the characters that
    // are not meant for it. What is ignored still counts as success.
    if (!mEditable || !mFocused || !message || message->getType() != ZInput::EventChar)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZMessage::Field> value;
    if (ZUtils::failed(message->getField(ZInput::EventValue, value.put())) || !value)
        return ZUtils::kSuccess;
    // The window keyboard posts the character as an attribute held by the field.
    ZUtils::Ptr<ZShell::Attribute> character;
    if (ZUtils::succeeded(value->getObject(ZShell::Attribute::kIID, character.putVoid())) && character)
        type(static_cast<int32_t>(character->getUInt()));
    else
        type(value->getInt());
    return ZUtils::kSuccess;
}

// Edits code points instead of bytes, so a backspace removes a whole character: "aé" is three
// bytes in UTF-8 and becomes "a", not a broken sequence.
void LabelImpl::type(int32_t c)
{
    std::u32string text = codePoints(getText());
    switch (c) {
    case kBackspace:
        // Taking a character off an empty string would be undefined behaviour.
        if (!text.empty())
            text.pop_back();
        break;
    // Tab, line feed, carriage return and escape arrive as characters too; they leave the text
    // unchanged and skip setText().
    case 9:
    case 10:
    case 13:
    case 27:
        return;
    default:
        // Characters beyond ASCII are appended as their code points.
        if (c < 0 || c > kLargestCodePoint)
            return;
        text.push_back(char32_t(c));
        break;
    }
    // Going through setText() also drops the draw block and wraps the longer or shorter text
    // again.
    setText(utf8Of(text).c_str());
}

ZUtils::Result LabelImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    // A failed attempt is not an error: the tick reports success and the next one tries again.
    if (!mKeyboard && !connectKeyboard())
        return ZUtils::kSuccess;
    mKeyboard->update();
    return ZUtils::kSuccess;
}

bool LabelImpl::connectKeyboard()
{
    // Until the menu's navigator has a window there is nothing to connect to: quietly.
    ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
    ZUtils::Ptr<HalvoranUI> menu;
    menu.create(kHalvoranUIClass);
    ZUtils::Ptr<Navigator> navigator;
    WindowHandle* window = nullptr;
    // The order matters, as each test relies on the one before it: the navigator is used only once
    // it has been obtained.
    if (!menu || ZUtils::failed(menu->getNavigator(navigator.put())) || !navigator ||
        ZUtils::failed(navigator->getWindow(&window)))
        return false;
    ZUtils::Ptr<ZInput::Device> keyboard;
    keyboard.create(kWindowsDeviceClass);
    ZUtils::Ptr<ZShell::Attribute> queue;
    // The device is first told to post its events to the message manager, and only then does the
    // label subscribe there. Both are needed for characters to arrive in receive().
    if (!keyboard || !mMessageManager || ZUtils::failed(keyboard->getAttribute(ZInput::EventQueue, 0, queue.put())) ||
        !queue || ZUtils::failed(queue->setUnknown(mMessageManager.get())) ||
        ZUtils::failed(mMessageManager->subscribe(keyboard.get(), this)))
        return false;
    // Stored only after every step has succeeded, because tick() and the destructor take a set
    // keyboard to mean a finished connection.
    mKeyboard = keyboard;
    return true;
}

} // namespace HV
