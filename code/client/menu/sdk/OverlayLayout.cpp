// The overlays that follow the screen's size and their own: the layout again when the
// window's size changes, and the date labels at the bottom right as their texts size
// them.
#include "HalvoranUIImpl.h"

#include "uihelp/UIAttributeAccess.h"
#include "zdraw/Renderer.h"
#include "zscene/Screen.h"

namespace HV {

void HalvoranUIImpl::placeDateLabels()
{
    if (!mRealDateLabel || !mSimulatedDateLabel || mScreen.x <= 0.0f || mScreen.y <= 0.0f)
        return;
    const ZMath::Vec2<float> real = getUIVec2f(mRealDateLabel.get(), UIAttrSize);
    const ZMath::Vec2<float> at(mScreen.x - real.x - 20.0f, mScreen.y - real.y - 20.0f);
    const ZMath::Vec2<float> above(at.x, at.y - getUIVec2f(mSimulatedDateLabel.get(), UIAttrSize).y - 10.0f);
    for (const auto& [label, position] : {std::pair{mRealDateLabel.get(), at}, {mSimulatedDateLabel.get(), above}}) {
        const ZMath::Vec2<float> current = getUIVec2f(label, UIAttrPosition);
        if (current.x != position.x || current.y != position.y)
            setUIVec2f(label, UIAttrPosition, position);
    }
}

void HalvoranUIImpl::followScreenSize()
{
    ZUtils::Ptr<ZScene::Screen> screen(ZScene::CScreen::kCLSID);
    ZUtils::Ptr<ZDraw::Renderer> device;
    ZUtils::Ptr<ZDraw::Buffer> back;
    uint32_t width = 0, height = 0;
    if (!screen || ZUtils::failed(screen->getRenderer(device.put())) || !device ||
        ZUtils::failed(device->getBackBuffer(back.put())) || !back || ZUtils::failed(back->getExtent(width, height)) ||
        width == 0 || height == 0)
        return;
    if (float(width) != mScreen.x || float(height) != mScreen.y)
        resolutionChanged(ModeSize{width, height});
}

} // namespace HV
