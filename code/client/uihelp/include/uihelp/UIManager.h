// The UI manager: the singleton scene node and renderable through which the control
// tree reaches the screen and the pointer reaches the controls. It holds the root
// container, the UI fonts and the keyboard focus.
#pragma once

#include <stdint.h>

#include "uihelp/UIControl.h"

namespace ZScene {
class Font;
}

namespace HV {

class UIManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(UIManager, ZUtils::Unknown, "{712BA967-71C4-11DC-B7C7-A0B1C2D3E4F5}");

    // The root container with a reference; the first call makes the fonts and the root.
    virtual ZUtils::Result getRootControl(UIControlContainer** out) = 0;
    // Font 0 to 2 with a reference; null for another index or a font not made.
    virtual ZUtils::Result getFont(uint32_t index, ZScene::Font** out) = 0;
    // Lays the tree out before the next scheduling pass.
    virtual void requestLayout() = 0;
    virtual ZUtils::Result getPointerPosition(ZMath::Vec2<float>& out) = 0;
    // Puts the control on the draw list of the layer (the render phase it draws in).
    virtual ZUtils::Result addToDrawList(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                         ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags,
                                         UIControl* control, uint32_t layer) = 0;
    // Null clears the focus.
    virtual ZUtils::Result setFocus(FocusReceiver* receiver) = 0;
    // Whether the last press of button 0 (primary) or 1 went to a control drawn over
    // the scene rather than to the screen behind the controls: a click there is the
    // control's, not the scene's.
    virtual bool isPressTaken(int32_t button) = 0;
};

inline constexpr ZUtils::UUID kUIManagerClass = ZUtils::UUID::literal("{7FD3A537-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace HV
