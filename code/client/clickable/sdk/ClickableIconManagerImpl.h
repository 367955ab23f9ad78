// The clickable icon manager ("HV::CClickableIconManager", a singleton): makes the icons
// of clickables over its camera layer, keeps them in the order made, and finds the
// clickable whose icon lies under a screen point.
#pragma once

#include <vector>

#include "clickable/ClickableIcons.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

class ClickableIconManagerImpl final : public ZUtils::Implement<ClickableIconManager> {
public:
    ZUtils::Result setCameraLayer(ZScene::CameraLayer* layer) override
    {
        return ZUtils::setMember(mCameraLayer, layer);
    }
    ZUtils::Result getCameraLayer(ZScene::CameraLayer** out) override { return ZUtils::handOut(mCameraLayer, out); }
    ZUtils::Result createIcon(Clickable* clickable, ZScene::Container* container) override;
    uint32_t getIconCount() override { return static_cast<uint32_t>(mIcons.size()); }
    // kNoInterface for an index out of range.
    ZUtils::Result getIconAt(uint32_t index, ClickableIcon** out) override;
    ZUtils::Result pick(const ZMath::Vec2<float>& point, Clickable** out) override;

private:
    ZUtils::Ptr<ZScene::CameraLayer> mCameraLayer;
    std::vector<ZUtils::Ptr<ClickableIcon>> mIcons;
};

} // namespace HV
