// The marker ("HV::CMarker"): the ball that shows a clickable in the scene, at the
// world matrix of the node bound on its parent input. It keeps its size on the screen
// (its world radius grows with the camera distance each update finds), carries its
// clickable's name as label, fades through HV::Markup and is highlighted for the
// picked clickable. The balls of a pass are drawn together, by the first marker of
// the pass to draw (MarkerBatch).
#pragma once

#include <memory>

#include "MarkerBatch.h"
#include "misc/LinearFader.h"
#include "navigator/Clickables.h"
#include "zdraw/Geometry.h"
#include "zio/Persistent.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/Renderable.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"

namespace HV {

class MarkerImpl final
    : public ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<Marker, ZScene::Node, ZScene::Cloneable,
                                                                    ZIO::Persistent, Markup, ZRender::Renderable>> {
public:
    // Selects the marker shader of the profiles ("MarkerShader").
    explicit MarkerImpl(ZUtils::Unknown* outer);
    ~MarkerImpl() override;

    // Finds the camera distance and steps the fade.
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

    float getFade() override { return mFade.value(); }
    ZUtils::Result setFade(float value) override;
    ZUtils::Result fadeTo(float target, float seconds) override;
    // The world radius: radius × camera distance × back-buffer height / width (0
    // without a screen).
    float getSize() override;
    ZUtils::Result setHighlighted(bool highlighted) override { return ZUtils::setMember(mHighlighted, highlighted); }
    bool isHighlighted() override { return mHighlighted; }
    float getViewingDistance() override { return mFadeInDistance; }
    ZUtils::Result setViewingDistance(float distance) override;
    // The node bound on the parent input, with a reference.
    ZUtils::Result getNode(ZScene::Node** out) override;
    ZUtils::Result setLabel(const char* text) override;
    const char* getLabel() override { return mLabel.utf8(); }
    ZUtils::Result setRadius(float radius) override;
    float getRadius() override { return mRadius; }
    ZUtils::Result setDiffuse(const ZMath::Vec3<float>& colour) override;
    ZUtils::Result getDiffuse(ZMath::Vec3<float>& out) override;
    ZUtils::Result setAmbient(const ZMath::Vec3<float>& colour) override;
    ZUtils::Result getAmbient(ZMath::Vec3<float>& out) override;
    bool isVisible() override { return mFade.value() > 0.0f; }
    ZUtils::Result setLightSource(ZScene::Node* node) override;
    ZUtils::Result setLabelBelow(bool below) override { return ZUtils::setMember(mLabelBelow, below); }
    bool isLabelBelow() override { return mLabelBelow; }

    ZUtils::Result getLabelScreenPosition(ZMath::Vec3<float>& out) override;
    uint32_t getRenderPhase() override { return mRenderPhase; }

    // Queued only in passes of the main profile while it shows, in a phase of its own
    // by depth.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    // The translucent lit balls of the pass, kept at their screen size, when this is
    // the pass's first marker to draw; nothing for the others.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    void modified();
    void findLabelScreenPosition(ZDraw::Renderer* device);
    // Finds the label's screen position, then the ball in the view; false while the
    // marker is faded out.
    bool ball(ZDraw::Renderer* device, const ZMath::Matrix4f& view, MarkerBall& out);

    float mCameraDistance = 10.0f;
    float mRadius = 0.05f;
    ZMath::Vec3<float> mDiffuse{0.0f, 0.3f, 0.0f};
    ZMath::Vec3<float> mAmbient{0.0f, 0.1f, 0.0f};
    ZUtils::Ptr<ZScene::Node> mLightSource;
    bool mHighlighted = false;
    LinearFader mFade;
    float mFadeInDistance = 10.0f;
    ZUtils::String mLabel;
    bool mLabelBelow = true;
    ZUtils::Ptr<ZRender::ProfileShaderClass> mShaderClass;
    // The shader of the scene's profile told the render phase; none without a profile
    // or when the profile has none.
    ZUtils::Ptr<ZRender::SinglePhaseShaderClass> mPassShader;
    ZMath::Vec3<float> mLabelScreenPosition{-1.0f, -1.0f, -1.0f};
    uint32_t mRenderPhase = 0xFFFFFFFFu;
    std::shared_ptr<MarkerBatch> mBatch;
};

} // namespace HV
