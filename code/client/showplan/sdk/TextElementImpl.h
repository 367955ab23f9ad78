// The text element ("HV::CTextElement"): while it runs, a text layer in the scene's zone,
// drawn in the foreground over a dark outline, that fades in over the element's first seconds and out over
// its last ones and, with the zoom on, grows from a fraction of its size towards the
// middle of the screen to its full size at its place; while it shows, the labels keep
// off its text (HV::LabelSpace). Stopping takes the layer away.
#pragma once

#include <stdint.h>

#include <string>

#include "SceneOverlay.h"
#include "showplan/PlanElements.h"
#include "zio/StoredVersion.h"
#include "zscenerenderables/TextLayer.h"

namespace HV {

class TextElementImpl final : public OverlayElement<TextElement, ZScene::TextLayer> {
public:
    static constexpr ZUtils::UUID kCLSID = CTextElement::kCLSID;
    static constexpr uint32_t kVersion = 3;

    explicit TextElementImpl(ZUtils::Unknown* outer) : OverlayElement(outer) {}
    ~TextElementImpl() override;

    ZUtils::Result getPosition(ZMath::Vec2<float>& out) override;
    ZUtils::Result setPosition(const ZMath::Vec2<float>& position) override;
    ZUtils::Result getExtent(ZMath::Vec2<float>& out) override;
    ZUtils::Result setExtent(const ZMath::Vec2<float>& extent) override;
    ZUtils::Result setColor(const ZMath::Vec4f& color) override;
    ZUtils::Result getColor(ZMath::Vec4f& out) override;
    ZUtils::Result setText(const char* utf8) override;
    const char* getText() override { return mText.c_str(); }
    float getPointSize() override { return mPointSize; }
    ZUtils::Result setPointSize(float size) override { return storeSetting(mPointSize, size); }
    float getLineSpacing() override { return mLineSpacing; }
    ZUtils::Result setLineSpacing(float spacing) override { return storeSetting(mLineSpacing, spacing); }
    float getMargin() override { return mMargin; }
    ZUtils::Result setMargin(float margin) override { return storeSetting(mMargin, margin); }
    float getFadeInTime() override { return mFadeInTime; }
    ZUtils::Result setFadeInTime(float seconds) override { return storeSetting(mFadeInTime, seconds); }
    float getFadeOutTime() override { return mFadeOutTime; }
    ZUtils::Result setFadeOutTime(float seconds) override { return storeSetting(mFadeOutTime, seconds); }
    bool getZoomEnabled() override { return mZoomEnabled; }
    ZUtils::Result setZoomEnabled(bool enabled) override { return storeSetting(mZoomEnabled, enabled); }
    float getZoomStart() override { return mZoomStart; }
    ZUtils::Result setZoomStart(float factor) override { return storeSetting(mZoomStart, factor); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, kVersion);
    }
    // Reads versions 1 to 3 (older data: zoom on for version 1, zoom start 0.8 before
    // version 3); writes version 3.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // Fades (and zooms) the layer for the plan time (nothing without a layer); 0.
    ZUtils::Result tick(ZShowPlan::Time time) override;
    // Lets the labels back where the text was, then takes the layer away.
    ZUtils::Result stop() override;

private:
    ZUtils::Result startWithTime(ZShowPlan::Time time) override;
    bool createLayer();
    ZUtils::Ptr<ZScene::TextLayer> makeTextLayer(ZScene::Font* font);

    ZMath::Vec2<float> mPosition{640.0f, 530.0f};
    ZMath::Vec2<float> mExtent{0.0f, 0.0f};
    ZMath::Vec4f mColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string mText = "ABCDE";
    float mPointSize = 40.0f;
    float mLineSpacing = 0.0f;
    float mMargin = 0.0f;
    float mFadeInTime = 1.0f;
    float mFadeOutTime = 1.0f;
    bool mZoomEnabled = false;
    float mZoomStart = 0.8f;
    // The outline's copies of the text, drawn before it.
    ZUtils::Ptr<ZScene::TextLayer> mOutline[4];
};

} // namespace HV
