// The overlays the navigator makes when its start-up ends (the fader, the statistics
// layer, the benchmark's caption and its shadow, the mouse cursor) and the benchmark's
// captions on them. The benchmark's states are in states/StateBenchmark*.h.
#include "NavigatorImpl.h"
#include "navigator/Startup.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscenerenderables/StatsLayer.h"
#include "zscenerenderables/TextLayer.h"

namespace HV {

namespace {

// Render phases of the overlays.
constexpr uint32_t kPhaseStatistics = 0x6080064;
constexpr uint32_t kPhaseCaptionShadow = 0x608000C;
constexpr uint32_t kPhaseCaption = 0x608000D;

ZMath::Vec4f rgb(float r, float g, float b)
{
    return ZMath::Vec4f(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

// The zone the Screen's scene is rendered from, or null.
ZUtils::Ptr<ZScene::Zone> overlayZone(float& width, float& height)
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> context;
    ZUtils::Ptr<ZScene::Node> render;
    ZUtils::Ptr<ZScene::Zone> zone;
    if (!screen || ZUtils::failed(screen->getSceneContext(context.put())) || !context ||
        ZUtils::failed(context->getRenderNode(render.put())) || !render || ZUtils::failed(zone.query(render.get())))
        return nullptr;
    context->getExtent(width, height);
    return zone;
}

// The text layers are drawn with the stroke font: the application ships no font file.
ZUtils::Ptr<ZScene::TextLayer> captionLayer(ZScene::Zone* zone, uint32_t phase, const ZMath::Vec4f& color, float margin)
{
    ZUtils::Ptr<ZScene::TextLayer> layer(ZScene::CTextLayer::kCLSID);
    if (!layer)
        return nullptr;
    layer->setText("Benchmark - No text set");
    layer->setPointSize(30.0f);
    layer->setExtent(ZMath::Vec2<float>(600.0f, 400.0f));
    layer->setIntersectable(false);
    layer->setPhase(phase, 0);
    layer->setVisible(false);
    layer->setColor(color);
    layer->setMargin(margin);
    zone->addTransientNode(layer.get());
    return layer;
}

} // namespace

// Without a zone to show them in, there are no overlays.
void NavigatorImpl::createOverlays()
{
    float width = 0.0f, height = 0.0f;
    ZUtils::Ptr<ZScene::Zone> zone = overlayZone(width, height);
    if (!zone)
        return;
    mFader.create(kFaderClass);

    mStatsLayer.create(ZScene::CStatsLayer::kCLSID);
    if (mStatsLayer) {
        mStatsLayer->setPointSize(20.0f);
        mStatsLayer->setLineSpacing(0.0f);
        mStatsLayer->setMargin(10.0f);
        mStatsLayer->setColor(rgb(255.0f, 255.0f, 255.0f));
        mStatsLayer->setPosition(ZMath::Vec2<float>(0.0f, height - 100.0f));
        mStatsLayer->setExtent(ZMath::Vec2<float>(width, height));
        mStatsLayer->setOrigin(ZMath::Vec2<float>(0.0f, 1.0f));
        mStatsLayer->setPhase(kPhaseStatistics, 0);
        zone->addTransientNode(mStatsLayer.get());
        ZUtils::Ptr<StartupService> startup = startupService();
        const bool developer = startup && startup->isDeveloperModeAllowed();
        mStatsLayer->setVisible(developer);
        if (developer)
            mStatsLayer->setCompact(true);
    }

    mCaptionLayer = captionLayer(zone.get(), kPhaseCaption, rgb(180.0f, 210.0f, 255.0f), 100.0f);
    mCaptionShadowLayer = captionLayer(zone.get(), kPhaseCaptionShadow, rgb(70.0f, 0.0f, 50.0f), 101.0f);

    mCursor.create(kMouseCursorClass);
    if (mCursor)
        mCursor->setAlpha(1.0f);
}

void NavigatorImpl::showNotice(const std::string& text)
{
    mNotice = text;
    mNoticeSeconds = kNoticeSeconds;
    showCaption(text.c_str());
}

void NavigatorImpl::countDownNotice(float elapsed)
{
    if (mNoticeSeconds <= 0.0f)
        return;
    mNoticeSeconds -= elapsed;
    if (mNoticeSeconds <= 0.0f && mCaption == mNotice)
        showCaption(nullptr);
}

// The caption and its shadow show the same text; none hides both.
void NavigatorImpl::showCaption(const char* text)
{
    mCaption = text ? text : "";
    for (ZScene::TextLayer* layer : {mCaptionLayer.get(), mCaptionShadowLayer.get()}) {
        if (!layer)
            continue;
        if (text)
            layer->setText(text);
        layer->setVisible(text != nullptr);
    }
}

} // namespace HV
