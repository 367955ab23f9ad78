// The slider: the value follows clicks and drags along the rail, snapped to the
// nearest notch within its snap distance; its picture is the rail, the notches and
// the handle (pictures, or outlines without them) inside a framed, shadowed box.
#pragma once

#include <utility>
#include <vector>

#include "uihelp/UIControlBaseExt.h"
#include "uihelp/UISlider.h"
#include "zrender/Texture.h"

namespace HV {

class SliderImpl final : public UIControlBaseExt<UISlider> {
public:
    SliderImpl();

    ZUtils::Result addNotch(float value, float snapDistance) override;
    ZUtils::Result getNotch(uint32_t index, float* value, float* snapDistance) override;
    ZUtils::Result removeNotch(uint32_t index) override;
    uint32_t notchCount() override { return static_cast<uint32_t>(mNotches.size()); }

    ZUtils::Result loadImages() override;
    bool pointerPressed(const ZMath::Vec2<float>& point, int32_t button) override;
    bool pointerReleased(const ZMath::Vec2<float>& point, int32_t button) override;
    bool pointerClicked(const ZMath::Vec2<float>& point, int32_t button) override;
    ZUtils::Result pointerMoved(const ZMath::Vec2<float>& previous, const ZMath::Vec2<float>& current) override;
    void firePointerEntered(const ZMath::Vec2<float>& point) override;
    void firePointerLeft(const ZMath::Vec2<float>& point) override;
    ZUtils::Result createDrawBlock(UIDrawBlock** out) override;
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // Sets the value from a screen point (clamped to the rail, snapped to a notch).
    // Equal range ends or a rail of no length leave the value as it is.
    ZUtils::Result setValueFromPoint(const ZMath::Vec2<float>& point);

protected:
    void declareAttributes() override;

private:
    struct Rail {
        ZMath::Vec2<float> start, end;
    };
    // The rail inset by 3 from the ends of the control's longer side (vertical when
    // the control is as wide as high or narrower).
    Rail rail() const;
    // Where on the rail the value lies, as a share of the range (the rail's start
    // when the range has no length).
    ZMath::Vec2<float> onRail(const Rail& rail, float value) const;

    std::vector<std::pair<float, float>> mNotches;
    ZUtils::Ptr<ZRender::Texture> mRailImage;
    ZUtils::Ptr<ZRender::Texture> mNotchImage;
    ZUtils::Ptr<ZRender::Texture> mHandleImage;
    bool mDragging = false;
    ZMath::Vec2<float> mRange{0.0f, 1.0f};
    float mValue = 0.5f;
    uint32_t mAction = 0;
    bool mFiringValueChanged = false;
    float mHandleHalfSize = 8.0f;
};

} // namespace HV
