// The clickable icon ("HV::CClickableIcon"): an image layer in the screen's main zone
// showing the picture of its clickable's class, placed each frame a fade runs at the
// clickable's projection through the camera layer (hidden when that falls outside the
// view), its opacity the fade. Nothing of it is stored.
#pragma once

#include "clickable/ClickableIcons.h"
#include "misc/LinearFader.h"
#include "zscene/Node.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/ImageLayer.h"
#include "zutils/Implement.h"

namespace HV {

class ClickableIconImpl final
    : public ZScene::NodeBaseExt<ZUtils::ImplementAggregatable<ClickableIcon, ZScene::Cloneable>> {
public:
    explicit ClickableIconImpl(ZUtils::Unknown* outer) : NodeBaseExt(outer) {}

    // Steps the fade and, while it runs, places the picture.
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;

    ZUtils::Result setClickable(Clickable* clickable) override;
    ZUtils::Result getClickable(Clickable** out) override { return ZUtils::handOut(mClickable, out); }
    ZUtils::Result setCameraLayer(ZScene::CameraLayer* layer) override;
    ZUtils::Result getCameraLayer(ZScene::CameraLayer** out) override { return ZUtils::handOut(mCameraLayer, out); }
    ZUtils::Result setFade(float value) override;
    ZUtils::Result fadeTo(float target, float seconds) override;
    float getFade() override { return mFade.value(); }
    bool hitTest(const ZMath::Vec2<float>& point) override;

    // The picture's layer; null until setClickable made it.
    ZScene::ImageLayer* picture() const { return mLayer.get(); }

private:
    // The picture's shader over the stored picture of the clickable's class.
    ZUtils::Result makeShader(ZUtils::Ptr<ZRender::Shader>& out);
    // The picture's layer, made in the screen's main zone on first need.
    ZUtils::Result makeLayer(ZRender::Shader* shader);
    void drawAfterTheView();
    void place();

    ZUtils::Ptr<Clickable> mClickable;
    ZUtils::Ptr<ZScene::ImageLayer> mLayer;
    ZUtils::Ptr<ZScene::CameraLayer> mCameraLayer;
    LinearFader mFade;
};

} // namespace HV
