// The fade screen element ("HV::CFadeScreenElement"): while it runs, a screen-sized
// image layer in the scene's zone, drawn in the foreground, whose colour is the
// element's colour and whose alpha runs from the start alpha to the end alpha over the
// element's duration. Stopping takes the layer away again.
#pragma once

#include <stdint.h>

#include "SceneOverlay.h"
#include "showplan/PlanElements.h"
#include "zio/StoredVersion.h"
#include "zscenerenderables/ImageLayer.h"

namespace HV {

class FadeScreenElementImpl final : public OverlayElement<FadeScreenElement, ZScene::ImageLayer> {
public:
    static constexpr ZUtils::UUID kCLSID = CFadeScreenElement::kCLSID;

    explicit FadeScreenElementImpl(ZUtils::Unknown* outer) : OverlayElement(outer) {}

    float getStartAlpha() override { return mStartAlpha; }
    ZUtils::Result setStartAlpha(float alpha) override { return changeSetting(mStartAlpha, alpha); }
    float getEndAlpha() override { return mEndAlpha; }
    ZUtils::Result setEndAlpha(float alpha) override { return changeSetting(mEndAlpha, alpha); }
    ZUtils::Result getColor(ZMath::Vec3<float>& out) override;
    ZUtils::Result setColor(const ZMath::Vec3<float>& color) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // Recolours the layer for the plan time (nothing without a layer); 0.
    ZUtils::Result tick(ZShowPlan::Time time) override;

private:
    ZUtils::Result startWithTime(ZShowPlan::Time time) override;
    bool createLayer();

    float mStartAlpha = 0;
    float mEndAlpha = 0;
    ZMath::Vec3<float> mColor{0, 0, 0};
};

} // namespace HV
