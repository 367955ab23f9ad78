// The label: a UTF-8 text wrapped at word boundaries to the control's width, whose
// height follows the text. An editable label takes the keyboard focus when clicked and
// the characters typed while it holds it; a password label shows one "*" per
// character; a label with a tool tip shows it in a callout above itself while the
// pointer is over it.
#pragma once

#include <stdint.h>

#include "uihelp/UIControl.h"
#include "zmath/Vec4f.h"

namespace ZScene {
class Font;
}

namespace HV {

class UILabel : public UIControl {
public:
    Z_INTERFACE(UILabel, UIControl, "{8F762DB0-71C4-11DC-B7C7-A0B1C2D3E4F5}");

    // Text height in pixels (0: 17.5) and font (null: the UI manager's font 1).
    virtual ZUtils::Result setFont(float textHeight, ZScene::Font* font) = 0;
    // The font output is written only when the label has a font of its own.
    virtual ZUtils::Result getFont(float* textHeight, ZScene::Font** font) = 0;
    virtual ZUtils::Result setTextColor(const ZMath::Vec4f& colour) = 0;
    virtual ZUtils::Result getTextColor(ZMath::Vec4f& out) = 0;
    // The draw block's text alignment flags.
    virtual ZUtils::Result setAlignment(uint32_t flags) = 0;
    virtual uint32_t getAlignment() = 0;
    virtual ZUtils::Result setText(const char* utf8) = 0;
    virtual const char* getText() = 0;
    // "" for none.
    virtual ZUtils::Result setToolTip(const char* utf8) = 0;
    virtual ZUtils::Result setPassword(bool password) = 0;
    virtual ZUtils::Result setEditable(bool editable) = 0;
    virtual bool isEditable() = 0;
    // Fills the label's box behind its text, so that the text reads over any scene
    // (alpha 0, the default: nothing behind the text).
    virtual ZUtils::Result setBackgroundColor(const ZMath::Vec4f& colour) = 0;
};

inline constexpr ZUtils::UUID kUILabelClass = ZUtils::UUID::literal("{8F762DB1-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace HV
