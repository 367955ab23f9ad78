// The logo icon: an 80 x 80 control that plays a 60-frame loop from the 8 x 8 tile
// sheet "ui-logo-tiles" at 15 frames a second. Clicks come from the control base; the
// action symbol it publishes is set by the menu.
#pragma once

#include <stdint.h>

#include "uihelp/UIControlBaseExt.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/Texture.h"

namespace HV {

class HIconImpl final : public UIControlBaseExt<UIControl, ZMessage::TickListener> {
public:
    static constexpr uint32_t kFrameCount = 60;
    static constexpr float kFramePeriod = 4.0f / 60.0f;

    HIconImpl();
    ~HIconImpl() override;

    ZUtils::Result loadImages() override;
    ZUtils::Result createDrawBlock(UIDrawBlock** out) override;
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

    uint32_t frame() const { return mFrame; }
    float elapsed() const { return mElapsed; }
    // The part of the sheet that shows the frame: column frame mod 8, row frame div 8,
    // row 0 at the top of the sheet (v from 0.875 to 1).
    static ZMath::Box2f tileRectangle(uint32_t frame);

protected:
    void declareAttributes() override;

private:
    ZUtils::Ptr<ZRender::Texture> mTexture;
    uint32_t mAction;
    uint32_t mFrame = 0;
    float mElapsed = 0.0f;
};

inline constexpr ZUtils::UUID kHIconClass = ZUtils::UUID::literal("{A5F9B748-774F-11DC-9900-0019D1030FFD}");

} // namespace HV
