// The render-states node (class "ZScene::CRenderStates"); stored form version 1.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderPhases.h"
#include "zrender/Renderable.h"
#include "zrender/StateBlock.h"
#include "zscene/RenderStates.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

// Whatever is drawn between the node's two queue entries is drawn with its states. The node holds
// no children and draws nothing itself; it works purely by its place in the render queue.
class RenderStatesImpl final
    : public NodeBaseExt<ZUtils::ImplementAggregatable<RenderStates, Cloneable, ZRender::Renderable, ZIO::Persistent>> {
public:
    // persist refuses any other number, so a change to the stored fields needs a new version and a
    // way to read the old one.
    static constexpr uint32_t kVersion = 1;

    using NodeBaseExt::NodeBaseExt;

    // The states do not depend on time, so an update has nothing to do.
    void update(UpdateContext*, UpdateState&, uint32_t) override {}

    ZUtils::Result setStartPhase(uint32_t phase) override;
    uint32_t getStartPhase() override { return mStartPhase; }
    ZUtils::Result setEndPhase(uint32_t phase) override;
    uint32_t getEndPhase() override { return mEndPhase; }
    // Null is accepted and takes the block away, since the start and end steps skip a missing
    // block.
    ZUtils::Result setSetBlock(ZRender::StateBlock* block) override;
    ZUtils::Result getSetBlock(ZRender::StateBlock** out) override { return ZUtils::handOut(mSetBlock, out); }
    ZUtils::Result setOverrideBlock(ZRender::StateBlock* block) override;
    ZUtils::Result getOverrideBlock(ZRender::StateBlock** out) override { return ZUtils::handOut(mOverrideBlock, out); }

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CRenderStates::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Nothing is derived from the stored fields, so there is nothing to rebuild after reading.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Result markModified();
    // These two must run as a pair on the same blocks: what start saves and adds, end restores and
    // removes.
    ZUtils::Result start(ZRender::RenderContext* context);
    ZUtils::Result end(ZRender::RenderContext* context);

    ZUtils::Ptr<ZRender::StateBlock> mSetBlock;
    ZUtils::Ptr<ZRender::StateBlock> mOverrideBlock;
    // Until told otherwise, the states hold from phase 1 up to the foreground phase.
    uint32_t mStartPhase = 1;
    uint32_t mEndPhase = ZRender::kPhaseForeground;
    // Whether the start work has run and the end work is still to come in this
    // frame: the two entries of equal phases pair up instead of both starting.
    bool mOpen = false;
};

} // namespace ZScene
