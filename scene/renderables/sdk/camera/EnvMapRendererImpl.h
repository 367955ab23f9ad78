// The environment-map renderer class ("ZScene::CEnvMapRenderer") that draws the six
// faces at once, through an inner render context (dropped when the node is
// deactivated); stored form version 1.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/Receiver.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/Renderable.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/EnvMapRenderer.h"
#include "zscenerenderables/EnvMapRendererBase.h"
#include "zutils/Implement.h"

namespace ZScene {

class EnvMapRendererImpl final
    : public EnvMapRendererBase<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
          EnvMapRenderer, Cloneable, ZRender::Renderable, ZIO::Persistent, ZMessage::Receiver>>> {
public:
    // Queued before every phase of the shader profiles.
    static constexpr uint32_t kPhase = 1;

    using EnvMapRendererBase::EnvMapRendererBase;

    // Node
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    // Drops the inner render context.
    void deactivate() override { mInner = nullptr; }

    // Renderable: queues the node once per user value of the outer context while the
    // box is visible (1 otherwise; kFailure without a target), then draws the faces.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CEnvMapRenderer::kCLSID, kVersion);
    }

protected:
    ZUtils::Result persistTarget(ZIO::Codec* codec) override;

private:
    // The mirrored 90° projection of the faces.
    ZMath::Matrix4f faceProjection(ZRender::RenderContext* outer, ZDraw::Renderer* device, float edge, float nearClip,
                                   float farClip);

    ZUtils::Ptr<ZRender::RenderContext> mInner;
    // The device target bound when the faces start, bound again after them.
    ZUtils::Ptr<ZRender::CurrentRenderTarget> mOuterTarget;
};

} // namespace ZScene
