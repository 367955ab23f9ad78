// The screen fader (class "HV::CFader", a singleton): one flat colour over the whole
// view, set at once or faded linearly on the engine's ticks. Its layer is built on the
// first tick that finds the Screen's scene zone.
#pragma once

#include "LinearFade.h"
#include "misc/ScreenOverlays.h"
#include "zmessage/TickBroadcaster.h"
#include "zscenerenderables/ImageLayer.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class FaderImpl final : public ZUtils::Implement<Fader, ZMessage::TickListener> {
public:
    // Drawn just below the mouse cursor.
    static constexpr uint32_t kPhase = 0x6080063;

    FaderImpl();
    ~FaderImpl() override;

    ZUtils::Result setColor(const Color& color) override;
    ZUtils::Result fadeTo(const Color& color, float seconds) override;
    bool isVisible() override { return mFade.current[3] != 0.0f; }
    bool isFading() override { return mFade.isFading(); }

    // Without the scene zone the tick does nothing: the fade waits for the scene.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

private:
    bool buildLayer();

    ZUtils::Ptr<ZScene::ImageLayer> mLayer;
    FadeState mFade;
};

} // namespace HV
