// The environment-map renderer that draws one cube face per call: its cube target, box,
// depth format and clip planes; the depth buffer and face targets it draws with
// (dropped when the draw device releases its objects, made again at the next call);
// stored form version 1.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zmessage/Receiver.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/Renderable.h"
#include "zrender/Texture.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/EnvMapRenderer.h"
#include "zutils/Implement.h"

namespace ZScenePlus {

class EnvMapRendererImpl final
    : public ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<
          ZScene::EnvMapRenderer, ZScene::Cloneable, ZRender::Renderable, ZIO::Persistent, ZMessage::Receiver>> {
public:
    static constexpr uint32_t kFaces = 6;
    // Queued after the queue phase and before the depth phase.
    static constexpr uint32_t kPhase = 1;

    explicit EnvMapRendererImpl(ZUtils::Unknown* outer);
    ~EnvMapRendererImpl() override;

    // Node: the one input is the parent's world matrix (0x30004, slot 0).
    ZUtils::Result getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                            uint32_t sourceSlot) override;
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f&, ZMath::Matrix4f&) override { return ZUtils::kNotImplemented; }
    // Takes the parent's matrix when it still stands at the identity and the parent can
    // be had.
    void activate() override;

    // EnvMapRenderer
    ZUtils::Result setTarget(ZRender::RenderCubeTexture* target) override;
    ZUtils::Result getTarget(ZRender::RenderCubeTexture** out) override;
    ZUtils::Result setBox(const ZMath::Box3f& box) override;
    ZUtils::Result getBox(ZMath::Box3f& out) override;
    // Keeps the format's class id; kInvalidData for no format.
    ZUtils::Result setFormat(ZImageTools::PixelFormat* format) override;
    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override;
    float getFrontClip() override { return mFrontClip; }
    float getBackClip() override { return mBackClip; }
    ZUtils::Result setFrontClip(float distance) override;
    ZUtils::Result setBackClip(float distance) override;

    // Renderable: queued at most once for one user value of the outer context in a row
    // while the box is visible (0 when queued, kFalse otherwise); each render draws the
    // next face.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // Receiver: the draw device released its objects; the depth buffer and the face
    // targets go.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    // The face the next render call draws.
    uint32_t nextFace() const { return mFace; }
    ZRender::RenderBuffer* depthBuffer() const { return mDepth.get(); }
    ZRender::RenderTarget* faceTarget(uint32_t face) const { return mFaceTargets[face].get(); }
    // The view matrix of face `face` for a node at `position`.
    static ZMath::Matrix4f faceView(uint32_t face, const ZMath::Vec3<float>& position);
    // The face projection for the window (-near, -near) - (near, near), its z mirrored;
    // an infinite far plane for far <= 0.
    static ZMath::Matrix4f faceProjection(float nearClip, float farClip);

private:
    const ZMath::Matrix4f& parentMatrix() const { return *mInput.parentMatrix(); }
    void modified();
    void prepareTargets();
    void releaseTargets();

    ZUtils::Ptr<ZRender::RenderCubeTexture> mTarget;
    ZMath::Box3f mBox{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    ZUtils::UUID mFormat;
    float mFrontClip = 0.3f;
    float mBackClip = 0.0f;
    ZUtils::Ptr<ZRender::RenderBuffer> mDepth;
    ZUtils::Ptr<ZRender::RenderTarget> mFaceTargets[kFaces];
    int32_t mLastUserValue = -1;
    uint32_t mFace = 0;
    // A face is being drawn.
    bool mDrawing = false;
    bool mSubscribed = false;
};

} // namespace ZScenePlus
