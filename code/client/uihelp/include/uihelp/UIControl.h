// The UI controls: every on-screen element is a control (a rectangle in back-buffer
// pixels, x to the right and y downwards, relative to its parent's top-left corner)
// that draws itself through a cached draw block, reacts to the pointer and fires
// events. Containers hold child controls, route the pointer to them from the topmost
// child down and push their opacity and visibility down to them.
//
//     ZUtils::Ptr<HV::UIControlContainer> root;
//     uiManager->getRootControl(root.put());
//     ZUtils::Ptr<HV::UIButton> button(HV::kUIButtonClass);
//     button->loadImages();
//     root->addControl(button.get());
//     button->addEventHandler(HV::UIEventPointerClicked, handler);
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zshellext/EventSource.h"
#include "zutils/UUID.h"

namespace ZDraw {
class Renderer;
}
namespace ZRender {
class RenderContext;
class ShaderProfile;
} // namespace ZRender

namespace HV {

// Attributes (slot 0) and events of every control; fixed symbols used as numbers.
enum UISymbol : uint32_t {
    UIAttrRectangle = 0x10000AC,        // Box2f, read-only: the screen rectangle
    UIAttrPosition = 0x10000AD,         // Vec2f: top-left corner relative to the parent's
    UIAttrSize = 0x10000AE,             // Vec2f: width and height
    UIAttrAlpha = 0x10000AF,            // float: opacity; 0 or less is not live
    UIAttrCommand = 0x10000B1,          // uint32: the command symbol the control stands for
    UIAttrAction = 0x10000B2,           // uint32: the action symbol of a control that triggers a command
    UIAttrValue = 0x10000B3,            // float: a slider's value
    UIAttrRange = 0x10000B4,            // Vec2f: a slider's minimum and maximum
    UIAttrVisible = 0x10000B5,          // bool
    UIEventPointerEntered = 0x10000B6,  // (Vec2f point)
    UIEventPointerLeft = 0x10000B7,     // (Vec2f point)
    UIEventPointerMoved = 0x10000B8,    // (Vec2f previous, Vec2f current)
    UIEventPointerClicked = 0x10000B9,  // (Vec2f point, int32 button)
    UIEventPointerPressed = 0x10000BA,  // (Vec2f point, int32 button)
    UIEventPointerReleased = 0x10000BB, // (Vec2f point, int32 button)
    UIEventValueChanged = 0x10000BC,    // (float value) or (float, float)
};

// The render phase controls draw in unless told otherwise: 601 above the foreground.
inline constexpr uint32_t kUIDefaultDrawLayer = 0x6080259;

class UIControlContainer;

class UIControl : public ZShellExt::EventSource {
public:
    Z_INTERFACE(UIControl, ZShellExt::EventSource, "{8F762DA7-71C4-11DC-B7C7-A0B1C2D3E4F5}");

    // Fetches the control's named pictures; 0 also when some are missing.
    virtual ZUtils::Result loadImages() = 0;
    virtual ZUtils::Result setParent(UIControlContainer* parent) = 0;
    // The parent with a reference, null when there is none.
    virtual ZUtils::Result getParent(UIControlContainer** out) = 0;
    // Draws the control's draw block at its rectangle; kFalse when nothing was drawn.
    virtual ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra) = 0;
    // Puts the live control (and a container's live subtree) on the UI manager's draw lists.
    virtual ZUtils::Result draw(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) = 0;
    virtual ZUtils::Result setDrawLayer(uint32_t layer) = 0;
    // Live and inside the rectangle (edges included); a control of size (0, 0) is hit everywhere.
    virtual bool hitTest(const ZMath::Vec2<float>& point) = 0;
    virtual ZUtils::Result invalidate() = 0;
    virtual ZUtils::Result updateLayout() = 0;
    virtual ZUtils::Result pointerMoved(const ZMath::Vec2<float>& previous, const ZMath::Vec2<float>& current) = 0;
    // True when the control took the pointer event (it goes no further).
    virtual bool pointerClicked(const ZMath::Vec2<float>& point, int32_t button) = 0;
    virtual bool pointerReleased(const ZMath::Vec2<float>& point, int32_t button) = 0;
    virtual bool pointerPressed(const ZMath::Vec2<float>& point, int32_t button) = 0;
    virtual ZUtils::Result setCommand(uint32_t symbol) = 0;
    virtual uint32_t getCommand() = 0;
};

// The layout attached to a container: places the container's children.
class UILayout : public ZUtils::Unknown {
public:
    Z_INTERFACE(UILayout, ZUtils::Unknown, "{8F762DBA-71C4-11DC-B7C7-A0B1C2D3E4F5}");
    virtual ZUtils::Result layout(UIControlContainer* container) = 0;
};

// A control that takes the keyboard focus.
class FocusReceiver : public ZUtils::Unknown {
public:
    Z_INTERFACE(FocusReceiver, ZUtils::Unknown, "{C032F5C0-98D7-11DF-AB03-00044B03032B}");
    // kFailure when the control takes no focus.
    virtual ZUtils::Result setFocused(bool focused) = 0;
};

class UIControlContainer : public UIControl {
public:
    Z_INTERFACE(UIControlContainer, UIControl, "{8F762DA8-71C4-11DC-B7C7-A0B1C2D3E4F5}");

    // 0; kFalse when it is a child already; kFailure when it has another parent.
    virtual ZUtils::Result addControl(UIControl* control) = 0;
    // 0; kFalse when it is not a child.
    virtual ZUtils::Result removeControl(UIControl* control) = 0;
    virtual uint32_t controlCount() = 0;
    // Without a reference; null for an index at or beyond the count.
    virtual UIControl* getControl(uint32_t index) = 0;
    // The container itself or the first control of its subtree (depth first, in index
    // order) with the command, with a reference; kFailure (out untouched) when none has it.
    virtual ZUtils::Result findControl(uint32_t command, UIControl** out) = 0;
    // Left, right, top, bottom.
    virtual ZUtils::Result getMargins(float (&margins)[4]) = 0;
    virtual void doLayout() = 0;
    virtual ZUtils::Result setLayout(UILayout* layout) = 0;
    virtual ZUtils::Result getLayout(UILayout** out) = 0;
    // The child's focus face; kFailure when the object is not a control.
    virtual ZUtils::Result setFocusControl(FocusReceiver* control) = 0;
};

inline constexpr ZUtils::UUID kUIGroupClass = ZUtils::UUID::literal("{8F762DB9-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace HV
