// The text element: its settings, its layer, its fade and zoom, and its stored form.
#include "TextElementImpl.h"

#include "uihelp/UIManager.h"
#include "zio/StoredText.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

// The UI manager's font that texts of plans use.
constexpr uint32_t kTextFont = 1;
// Centred lines.
constexpr uint8_t kCentred = 2;

} // namespace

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

bool TextElementImpl::createLayer()
{
    OverlayZone scene;
    if (!findOverlayZone(scene))
        return false;
    mZone = scene.zone;
    mLayer = ZUtils::Ptr<ZScene::TextLayer>(ZScene::CTextLayer::kCLSID);
    if (!mLayer)
        return false;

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

    // Transient: the layer is never stored with the zone.
    mZone->addTransientNode(mLayer.get());
    mLayer->setPosition(mPosition);
    mLayer->setExtent(ZMath::Vec2<float>(0.0f, 0.0f));
    mLayer->setColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
    mLayer->setOrigin(ZMath::Vec2<float>(0.5f, 0.5f));
    mLayer->setText(mText.c_str());
    mLayer->setPointSize(mPointSize);
    mLayer->setLineSpacing(mLineSpacing);
    mLayer->setMargin(mMargin);
    mLayer->setFont(font.get());
    mLayer->setJustification(kCentred);
    linkToRoot(mZone.get(), mLayer.get());
    mLayer->setVisible(true);
    mLayer->setPhase(kTextPhase, 0);
    mLayer->setIntersectable(false);
    return true;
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

    ZMath::Vec2<float> extent;
    if (mZoomEnabled && sceneExtent(extent)) {
        const float zoom = mZoomStart + (1.0f - mZoomStart) * progress;
        const ZMath::Vec2<float> centre(extent.x / 2, extent.y / 2);
        mLayer->setPosition(
            ZMath::Vec2<float>(centre.x + (mPosition.x - centre.x) * zoom, centre.y + (mPosition.y - centre.y) * zoom));
        mLayer->setPointSize(mPointSize * zoom);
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
    return ZUtils::kSuccess;
}

} // namespace HV
