// The environment-map renderer that draws one cube face per call, through a render
// context of its own for that face; stored form version 1.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zmessage/Receiver.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/EnvMapRenderer.h"
#include "zscenerenderables/EnvMapRendererBase.h"
#include "zutils/Implement.h"

namespace ZScenePlus {

class EnvMapRendererImpl final
    : public ZScene::EnvMapRendererBase<ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<
          ZScene::EnvMapRenderer, ZScene::Cloneable, ZRender::Renderable, ZIO::Persistent, ZMessage::Receiver>>> {
public:
    // Queued after the queue phase and before the depth phase.
    static constexpr uint32_t kPhase = 1;

    // The user value -1 counts as drawn already: nothing is queued for it.
    explicit EnvMapRendererImpl(ZUtils::Unknown* outer) : EnvMapRendererBase(outer) { mLastRendered = -1; }

    // Node
    ZUtils::Result getBoundingBox(ZMath::Box3f&, ZMath::Matrix4f&) override { return ZUtils::kNotImplemented; }
    // Takes the parent's matrix when it still stands at the identity and the parent can
    // be had.
    void activate() override;

    // Renderable: queued at most once for one user value of the outer context in a row
    // while the box is visible (0 when queued, kFalse otherwise); each render draws the
    // next face.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;

    // The face the next render call draws.
    uint32_t nextFace() const { return mFace; }
    // The face projection for the window (-near, -near) - (near, near), its z mirrored;
    // an infinite far plane for far <= 0. The texels come out square on a face of `edge`
    // texels a side whose device buffer has the scale `bufferScale`.
    static ZMath::Matrix4f faceProjection(float nearClip, float farClip, float edge = 1.0f,
                                          const ZMath::Vec2<float>& bufferScale = {1.0f, 1.0f});

protected:
    ZUtils::Result persistTarget(ZIO::Codec* codec) override;

private:
    uint32_t mFace = 0;
    // A face is being drawn.
    bool mDrawing = false;
};

} // namespace ZScenePlus
