// The text element: its settings, its layer, its fade and zoom, and its stored form.
#include "TextElementImpl.h"

#include <iterator>

#include "uihelp/LabelSpace.h"
#include "uihelp/UIManager.h"
#include "zio/StoredText.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

// The UI manager's font that texts of plans use.
constexpr uint32_t kTextFont = 1;
// Centred lines.
constexpr uint8_t kCentred = 2;
// The grey of the text's outline.
constexpr float kOutline = 0.08f;

// Keeps the labels off the box for the owner (null: lets them back), through the UI
// manager.
void keepLabelsOff(const void* owner, const ZMath::Box2f* box)
{
    ZUtils::Ptr<UIManager> manager(kUIManagerClass);
    ZUtils::Ptr<LabelSpace> space;
    if (manager && ZUtils::succeeded(space.query(manager.get())))
        space->keepLabelsOff(owner, box);
}

} // namespace

TextElementImpl::~TextElementImpl()
{
    keepLabelsOff(this, nullptr);
}

ZUtils::Result TextElementImpl::stop()
{
    keepLabelsOff(this, nullptr);
    for (ZUtils::Ptr<ZScene::TextLayer>& outline : mOutline) {
        if (outline && mZone)
            mZone->removeNode(outline.get());
        outline = nullptr;
    }
    return OverlayElement::stop();
}

ZUtils::Result TextElementImpl::getPosition(ZMath::Vec2<float>& out)
{
    out = mPosition;
    return ZUtils::kSuccess;
}

ZUtils::Result TextElementImpl::setPosition(const ZMath::Vec2<float>& position)
{
    return storeSetting(mPosition, position);
}

ZUtils::Result TextElementImpl::getExtent(ZMath::Vec2<float>& out)
{
    out = mExtent;
    return ZUtils::kSuccess;
}

ZUtils::Result TextElementImpl::setExtent(const ZMath::Vec2<float>& extent)
{
    return storeSetting(mExtent, extent);
}

ZUtils::Result TextElementImpl::setColor(const ZMath::Vec4f& color)
{
    return storeSetting(mColor, color);
}

ZUtils::Result TextElementImpl::getColor(ZMath::Vec4f& out)
{
    out = mColor;
    return ZUtils::kSuccess;
}

ZUtils::Result TextElementImpl::setText(const char* utf8)
{
    return storeSetting(mText, utf8 ? utf8 : "");
}

ZUtils::Result TextElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version < 1 || version > kVersion)
        return ZUtils::kFailure;
    persistBase(codec, true);
    codec->codeVec2f("position", &mPosition);
    codec->codeVec2f("extent", &mExtent);
    codec->codeVec4f("color", &mColor);
    ZUtils::Result result = ZIO::codeTextGroup(codec, "text", mText, ZUtils::kFailure);
    if (ZUtils::failed(result))
        return result;
    codec->codeFloat("pointsize", &mPointSize);
    codec->codeFloat("lineSpacing", &mLineSpacing);
    codec->codeFloat("margin", &mMargin);
    codec->codeFloat("fadeInTime", &mFadeInTime);
    codec->codeFloat("fadeOutTime", &mFadeOutTime);
    if (version >= 2) {
        uint8_t zoom = mZoomEnabled ? 1 : 0;
        codec->codeUInt8("zoomEnabled", &zoom);
        mZoomEnabled = zoom != 0;
    } else if (codec->isReading()) {
        mZoomEnabled = true;
    }
    if (version >= 3)
        codec->codeFloat("zoomStart", &mZoomStart);
    else if (codec->isReading())
        mZoomStart = 0.8f;
    return ZUtils::kSuccess;
}

ZUtils::Result TextElementImpl::startWithTime(ZShowPlan::Time time)
{
    if (!createLayer())
        return ZUtils::kFailure;
    tick(time);
    return ZUtils::kSuccess;
}

// A text layer of the element's text, font and size, centred on its place, drawn in
// the foreground and never picked.
ZUtils::Ptr<ZScene::TextLayer> TextElementImpl::makeTextLayer(ZScene::Font* font)
{
    ZUtils::Ptr<ZScene::TextLayer> layer(ZScene::CTextLayer::kCLSID);
    if (!layer)
        return nullptr;
    // Transient: the layer is never stored with the zone.
    mZone->addTransientNode(layer.get());
    layer->setPosition(mPosition);
    layer->setExtent(ZMath::Vec2<float>(0.0f, 0.0f));
    layer->setColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
    layer->setOrigin(ZMath::Vec2<float>(0.5f, 0.5f));
    layer->setText(mText.c_str());
    layer->setPointSize(mPointSize);
    layer->setLineSpacing(mLineSpacing);
    layer->setMargin(mMargin);
    layer->setFont(font);
    layer->setJustification(kCentred);
    linkToRoot(mZone.get(), layer.get());
    layer->setVisible(true);
    layer->setPhase(kTextPhase, 0);
    layer->setIntersectable(false);
    return layer;
}

bool TextElementImpl::createLayer()
{
    OverlayZone scene;
    if (!findOverlayZone(scene))
        return false;
    mZone = scene.zone;

    ZUtils::Ptr<ZScene::Font> font;
    ZUtils::Ptr<UIManager> manager(kUIManagerClass);
    if (manager) {
        manager->getFont(kTextFont, font.put());
        if (!font) {
            // The manager makes its fonts with its root control.
            ZUtils::Ptr<UIControlContainer> root;
            manager->getRootControl(root.put());
            manager->getFont(kTextFont, font.put());
        }
    }
    // The outline first: the zone draws the layers of a phase in the order they came.
    for (ZUtils::Ptr<ZScene::TextLayer>& outline : mOutline)
        if (!(outline = makeTextLayer(font.get())))
            return false;
    mLayer = makeTextLayer(font.get());
    return bool(mLayer);
}

ZUtils::Result TextElementImpl::tick(ZShowPlan::Time time)
{
    if (!mLayer)
        return ZUtils::kSuccess;
    ZShowPlan::Time duration;
    getDuration(&duration);
    const float elapsed = (time - mCore.startTime()).toSeconds();
    const float length = duration.toSeconds();
    const float progress = duration.value() == 0 ? 1.0f : elapsed / length;

    ZMath::Vec2<float> extent, at = mPosition;
    float pointSize = mPointSize;
    if (mZoomEnabled && sceneExtent(extent)) {
        const float zoom = mZoomStart + (1.0f - mZoomStart) * progress;
        const ZMath::Vec2<float> centre(extent.x / 2, extent.y / 2);
        at = ZMath::Vec2<float>(centre.x + (mPosition.x - centre.x) * zoom, centre.y + (mPosition.y - centre.y) * zoom);
        pointSize = mPointSize * zoom;
        mLayer->setPosition(at);
        mLayer->setPointSize(pointSize);
    }

    float fade = 1.0f;
    if (elapsed <= mFadeInTime) {
        fade = mFadeInTime == 0.0f ? 1.0f : elapsed / mFadeInTime;
    } else {
        const float intoFadeOut = elapsed + mFadeOutTime - length;
        if (intoFadeOut >= 0.0f)
            fade = mFadeOutTime == 0.0f ? 0.0f : 1.0f - intoFadeOut / mFadeOutTime;
    }
    mLayer->setColor(ZMath::Vec4f(mColor.x, mColor.y, mColor.z, mColor.w * fade));
    // Under the text its outline, four copies a pixel off along the diagonals in dark
    // grey at half its opacity, which keeps it readable over cloud and ice.
    for (size_t i = 0; i < std::size(mOutline); ++i)
        if (mOutline[i]) {
            mOutline[i]->setPosition(at + ZMath::Vec2<float>(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f));
            mOutline[i]->setPointSize(pointSize);
            mOutline[i]->setColor(ZMath::Vec4f(kOutline, kOutline, kOutline, 0.5f * mColor.w * fade));
        }
    // While it shows, no label covers the text. The layers' space is the screen's
    // with y up from its foot; the labels' is the UI's, y down from its top.
    ZMath::Vec2<float> size, screen;
    mLayer->getTextExtent(size);
    const bool shown = fade > 0.0f && size.x > 0.0f && sceneExtent(screen);
    const float top = screen.y - at.y - size.y / 2;
    const ZMath::Box2f box(at.x - size.x / 2, top, at.x + size.x / 2, top + size.y);
    keepLabelsOff(this, shown ? &box : nullptr);
    return ZUtils::kSuccess;
}

} // namespace HV
