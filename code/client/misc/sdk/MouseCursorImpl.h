// The mouse cursor (class "HV::CMouseCursor", a singleton): a 128 × 128 pixel image
// layer over the scene showing one shape of the stored atlas "ui-mouse-cursors", with
// an alpha faded on the engine's ticks and the two button flags the UI reads. The
// layer is built once, when the cursor is made; without the Screen's scene zone the
// cursor has no layer for its whole life.
#pragma once

#include <stdint.h>

#include "LinearFade.h"
#include "misc/ScreenOverlays.h"
#include "zmessage/TickBroadcaster.h"
#include "zscenerenderables/ImageLayer.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

class MouseCursorImpl final : public ZUtils::Implement<MouseCursor, ZMessage::TickListener> {
public:
    // Drawn just above the screen fader.
    static constexpr uint32_t kPhase = 0x6080064;
    // The cursor's size in back-buffer pixels.
    static constexpr float kPixelSize = 128.0f;

    MouseCursorImpl();
    ~MouseCursorImpl() override;

    ZUtils::Result setAlpha(float alpha) override;
    ZUtils::Result fadeAlpha(float alpha, float seconds) override;
    float getAlpha() override { return mAlpha.current[0]; }
    ZUtils::Result setPosition(const float (&position)[2]) override;
    ZUtils::Result getPosition(float (&position)[2]) override;
    ZUtils::Result setPrimaryButton(bool pressed) override { return ZUtils::setMember(mPrimary, pressed); }
    bool getPrimaryButton() override { return mPrimary; }
    ZUtils::Result setSecondaryButton(bool pressed) override { return ZUtils::setMember(mSecondary, pressed); }
    bool getSecondaryButton() override { return mSecondary; }
    ZUtils::Result setShape(int32_t shape) override;
    int32_t getShape() override { return mShape; }

    // The alpha advances with or without a layer.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

private:
    ZUtils::Result createLayer();

    bool mPrimary = false;
    bool mSecondary = false;
    int32_t mShape = -1;
    ZUtils::Ptr<ZScene::ImageLayer> mLayer;
    AlphaFade mAlpha;
};

} // namespace HV
