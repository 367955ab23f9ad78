// The fade screen element: its settings, its layer and its stored form.
#include "FadeScreenElementImpl.h"

#include "zio/StoredVersion.h"
#include "zrender/Shader.h"
#include "zrender/ShaderInstances.h"

namespace HV {

namespace {

// Blends the layer's colour over the scene by its alpha.
constexpr uint32_t kBlendedMode = 1;

} // namespace

ZUtils::Result FadeScreenElementImpl::getColor(ZMath::Vec3<float>& out)
{
    out = mColor;
    return ZUtils::kSuccess;
}

// Calls modified() only when a component really differs, so writing back the same colour doesn't
// mark the element as changed. A running layer isn't touched here; the next tick reads mColor and
// shows the new colour.
ZUtils::Result FadeScreenElementImpl::setColor(const ZMath::Vec3<float>& color)
{
    if (color.x != mColor.x || color.y != mColor.y || color.z != mColor.z) {
        mColor = color;
        modified();
    }
    return ZUtils::kSuccess;
}

// Any version but 1 is refused before a field is coded. The names and order of the fields make up
// the stored form, so an added field needs a version of its own.
ZUtils::Result FadeScreenElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    persistBase(codec, true);
    codec->codeFloat("startAlpha", &mStartAlpha);
    codec->codeFloat("endAlpha", &mEndAlpha);
    codec->codeVec3f("color", &mColor);
    return ZUtils::kSuccess;
}

ZUtils::Result FadeScreenElementImpl::startWithTime(ZShowPlan::Time time)
{
    if (!createLayer())
        return ZUtils::kFailure;
    mLayer->setColors(ZMath::Vec4f(mColor.x, mColor.y, mColor.z, 1.0f));
    // Replaces the full alpha set just above with the one due at `time`.
    tick(time);
    return ZUtils::kSuccess;
}

bool FadeScreenElementImpl::createLayer()
{
    OverlayZone scene;
    if (!findOverlayZone(scene))
        return false;
    mZone = scene.zone;
    ZUtils::Ptr<ZRender::UIShader> shader(ZRender::CUIShader::kCLSID);
    ZUtils::Ptr<ZRender::SinglePhaseShaderClass> fixedFunction(ZRender::CFixedFunctionClass::kCLSID);
    ZUtils::Ptr<ZScene::ImageLayer> layer;
    ZUtils::PtrBase::createInstance(ZScene::CImageLayer::kCLSID, nullptr, ZScene::ImageLayer::kIID, layer.putVoid());
    if (!shader || !fixedFunction || !layer)
        return false;
    // A single-phase class draws only in its own phase: the layer's.
    fixedFunction->setPhase(kFadeScreenPhase);
    shader->setShaderClass(fixedFunction.get());
    shader->setMode(kBlendedMode);
    layer->setShader(shader.get());
    // Position and origin both refer to the centre, so the layer covers the zone: an extent of
    // 1920 x 1080 puts the centre at 960, 540.
    layer->setPosition(ZMath::Vec2<float>(scene.extent.x / 2, scene.extent.y / 2));
    layer->setExtent(scene.extent);
    layer->setOrigin(ZMath::Vec2<float>(0.5f, 0.5f));
    mLayer = layer;

    // Transient: the layer is never stored with the zone.
    mZone->addTransientNode(layer.get());
    linkToRoot(mZone.get(), layer.get());
    // Fully transparent before it becomes visible, so the layer shows nothing until startWithTime
    // colours it.
    layer->setColors(ZMath::Vec4f(0, 0, 0, 0));
    layer->setVisible(true);
    layer->setPhase(kFadeScreenPhase, 0);
    return true;
}

ZUtils::Result FadeScreenElementImpl::tick(ZShowPlan::Time time)
{
    if (!mLayer)
        return ZUtils::kSuccess;
    ZShowPlan::Time duration;
    getDuration(&duration);
    // With no duration the fade counts as finished, which gives the end alpha and avoids dividing
    // by 0. Otherwise t is the elapsed share: 1 s into a 4 s fade from 0 to 1, t and alpha are
    // 0.25. t isn't clamped, so `time` should lie within the element.
    float t = 1.0f;
    if (duration.value() != 0)
        t = (time - mCore.startTime()).toSeconds() / duration.toSeconds();
    const float alpha = mStartAlpha + (mEndAlpha - mStartAlpha) * t;
    mLayer->setColors(ZMath::Vec4f(mColor.x, mColor.y, mColor.z, alpha));
    return ZUtils::kSuccess;
}

} // namespace HV
