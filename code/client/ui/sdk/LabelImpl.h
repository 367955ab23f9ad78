// The label: wrapped text in a font, colour and alignment of its choice, optionally
// over a fill of its box; an edit field (white box, dark blue while focused) that
// takes typed characters from the keyboard device through the engine message service;
// a tool tip in a callout above itself while the pointer is over it.
#pragma once

#include <string>

#include "uihelp/UIControlBaseExt.h"
#include "uihelp/UILabel.h"
#include "zinput/Device.h"
#include "zmessage/MessageManager.h"
#include "zmessage/TickBroadcaster.h"
#include "zscenerenderables/Font.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"

namespace HV {

class LabelImpl final : public UIControlBaseExt<UILabel, ZMessage::Receiver, ZMessage::TickListener, FocusReceiver> {
public:
    using Vec2 = ZMath::Vec2<float>;

    LabelImpl();
    ~LabelImpl() override;

    ZUtils::Result setFont(float textHeight, ZScene::Font* font) override;
    ZUtils::Result getFont(float* textHeight, ZScene::Font** font) override;
    ZUtils::Result setTextColor(const ZMath::Vec4f& colour) override;
    ZUtils::Result getTextColor(ZMath::Vec4f& out) override;
    ZUtils::Result setAlignment(uint32_t flags) override;
    uint32_t getAlignment() override { return mAlignment; }
    ZUtils::Result setText(const char* utf8) override;
    const char* getText() override { return mText.utf8(); }
    ZUtils::Result setToolTip(const char* utf8) override;
    ZUtils::Result setPassword(bool password) override;
    ZUtils::Result setEditable(bool editable) override { return ZUtils::setMember(mEditable, editable); }
    bool isEditable() override { return mEditable; }
    ZUtils::Result setBackgroundColor(const ZMath::Vec4f& colour) override;

    // Takes the focus only while editable; kFailure otherwise.
    ZUtils::Result setFocused(bool focused) override;
    // Typed characters from the keyboard device, taken only while editable and focused.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;
    // Connects the keyboard device once the menu's navigator has a window, then updates it.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

    bool pointerClicked(const Vec2& point, int32_t button) override;
    ZUtils::Result createDrawBlock(UIDrawBlock** out) override;
    void firePointerEntered(const Vec2& point) override;
    void firePointerLeft(const Vec2& point) override;

    // The text as drawn: broken into lines for the width.
    const char* wrappedText() const { return mWrappedText.utf8(); }
    // The text shown: the wrapped text, or one "*" per character of the text in
    // password mode.
    std::string shownText() const;
    bool isFocused() const { return mFocused; }

private:
    // The label's font or the UI manager's font 1.
    ZUtils::Ptr<ZScene::Font> effectiveFont() const;
    float effectiveHeight() const;
    // Breaks the text into lines for the width and sets the height to fit.
    void wrap();
    // Typed character `c` applied to the text.
    void type(int32_t c);
    bool connectKeyboard();

    ZUtils::Ptr<ZScene::Font> mFont;
    ZUtils::String mText{"Label"};
    ZUtils::String mWrappedText;
    uint32_t mAlignment = 0;
    ZMath::Vec4f mTextColour{1.0f, 1.0f, 1.0f, 1.0f};
    ZMath::Vec4f mBackground{0.0f, 0.0f, 0.0f, 0.0f};
    float mTextHeight = 0.0f;
    bool mEditable = false;
    bool mPassword = false;
    ZUtils::String mToolTip;
    // The broadcaster the label ticks with, kept to leave it again.
    ZUtils::Ptr<ZMessage::TickBroadcaster> mTicks;
    ZUtils::Ptr<ZInput::Device> mKeyboard;
    ZUtils::Ptr<ZMessage::MessageManager> mMessageManager;
    bool mFocused = false;
    bool mPointerOver = false;
    Vec2 mWrappedSize{100.0f, 25.0f};
};

} // namespace HV
