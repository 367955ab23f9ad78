// The button: a caption on a transparent background that lights up dark blue under
// the pointer, a 20 x 20 tick in its top-left corner while its value is set, grey and
// deaf to clicks while disabled. Toggleable buttons flip their value on a click
// before the click event fires.
#pragma once

#include "uihelp/UIButton.h"
#include "uihelp/UIControlBaseExt.h"
#include "zrender/Texture.h"
#include "zutils/String.h"

namespace HV {

class UIButtonImpl final : public UIControlBaseExt<UIButton> {
public:
    UIButtonImpl();

    ZUtils::Result setValue(bool value) override;
    bool getValue() override { return mValue; }
    ZUtils::Result setStyle(int32_t style) override;
    int32_t getStyle() override { return mStyle; }
    ZUtils::Result setLabel(const char* utf8) override;
    const char* getLabel() override { return mCaption.utf8(); }
    ZUtils::Result setEnabled(bool enabled) override;

    ZUtils::Result loadImages() override;
    bool pointerClicked(const ZMath::Vec2<float>& point, int32_t button) override;
    ZUtils::Result createDrawBlock(UIDrawBlock** out) override;
    void firePointerEntered(const ZMath::Vec2<float>& point) override;
    void firePointerLeft(const ZMath::Vec2<float>& point) override;

protected:
    void declareAttributes() override;

private:
    ZUtils::String mCaption;
    int32_t mStyle = Push;
    bool mValue = false;
    uint32_t mAction = 0;
    bool mEnabled = true;
    ZUtils::Ptr<ZRender::Texture> mTickImage;
};

} // namespace HV
