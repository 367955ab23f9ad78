// The environment-map renderer class ("ZScene::CEnvMapRenderer"): the cube target, box,
// depth format and clip planes; the depth buffer, face targets and inner render
// context it draws the six faces with (dropped at a draw-device reset and made again at
// the next drawing); stored form version 1.
#pragma once

#include <stdint.h>

#include <optional>

#include "zio/Persistent.h"
#include "zmessage/Receiver.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/Renderable.h"
#include "zrender/Texture.h"
#include "zscenerenderables/EnvMapRenderer.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

class EnvMapRendererImpl final
    : public ChildNodeBaseExt<ZUtils::ImplementAggregatable<EnvMapRenderer, Cloneable, ZRender::Renderable,
                                                            ZIO::Persistent, ZMessage::Receiver>> {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kFaces = 6;
    // Queued before every phase of the shader profiles.
    static constexpr uint32_t kPhase = 1;

    explicit EnvMapRendererImpl(ZUtils::Unknown* outer);
    ~EnvMapRendererImpl() override;

    // Node
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override;
    // The box placed by the world matrix; no further updates asked.
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    // Drops the inner render context.
    void deactivate() override { mInner = nullptr; }

    // EnvMapRenderer
    ZUtils::Result setTarget(ZRender::RenderCubeTexture* target) override;
    ZUtils::Result getTarget(ZRender::RenderCubeTexture** out) override;
    ZUtils::Result setBox(const ZMath::Box3f& box) override;
    ZUtils::Result getBox(ZMath::Box3f& out) override;
    ZUtils::Result setFormat(ZImageTools::PixelFormat* format) override;
    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override;
    float getFrontClip() override { return mFrontClip; }
    float getBackClip() override { return mBackClip; }
    ZUtils::Result setFrontClip(float distance) override;
    ZUtils::Result setBackClip(float distance) override;

    // Renderable: queues the node once per user value of the outer context while the
    // box is visible (1 otherwise; kFailure without a target), then draws the faces.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // Receiver: the draw device's reset drops the depth buffer and the face targets.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    // The face targets and the depth buffer made so far (for tests).
    ZRender::RenderTarget* faceTarget(uint32_t face) const { return mFaceTargets[face].get(); }
    ZRender::RenderBuffer* depthBuffer() const { return mDepth.get(); }
    // The view matrix of face `face` for a node at `position`.
    static ZMath::Matrix4f faceView(uint32_t face, const ZMath::Vec3<float>& position);

private:
    const ZMath::Matrix4f& worldMatrix() const { return *mInput.parentMatrix(); }
    void modified();
    // Makes the depth buffer and the face targets that are missing for a cube of
    // `edge`; a face whose target cannot be made stays without one.
    void prepareTargets(uint16_t edge);
    // The mirrored 90° projection of the faces.
    ZMath::Matrix4f faceProjection(ZRender::RenderContext* outer, ZDraw::Renderer* device, float edge, float nearClip,
                                   float farClip);
    void releaseTargets();

    ZUtils::Ptr<ZRender::RenderCubeTexture> mTarget;
    ZMath::Box3f mBox{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    ZUtils::UUID mFormat;
    float mFrontClip = 0.3f;
    float mBackClip = 0.0f;

    ZUtils::Ptr<ZRender::RenderBuffer> mDepth;
    ZUtils::Ptr<ZRender::RenderTarget> mFaceTargets[kFaces];
    ZUtils::Ptr<ZRender::RenderContext> mInner;
    // The device target bound when the faces start, bound again after them.
    ZUtils::Ptr<ZRender::CurrentRenderTarget> mOuterTarget;
    // The outer context's user value at the last drawing (none before the first).
    std::optional<int32_t> mLastRendered;
    bool mSubscribed = false;
};

} // namespace ZScene
