// The sky box class ("ZScene::CSkyBox"): the mesh node with the sky's placement,
// projection and fog around its parts; stored form version 1.
#pragma once

#include <stdint.h>

#include "MeshImpl.h"
#include "zmath/Matrix.h"

namespace ZScene {

class SkyBoxImpl final : public MeshImpl {
public:
    static constexpr uint32_t kVersion = 1;

    explicit SkyBoxImpl(ZUtils::Unknown* outer) : MeshImpl(outer) {}

    // No box and no change: never culled, never part of the scene's bounds.
    void update(UpdateContext*, UpdateState& state, uint32_t) override { state.hasBox = false; }
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;
    // The parts, unlit.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result applyContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                ZUtils::Unknown* part) override;
    ZUtils::Result restoreContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZUtils::Unknown* part) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

protected:
    // A mesh data added asks for an update instead of marking the node modified.
    void meshDataAdded() override
    {
        requestUpdate();
        recomputeBox();
    }

private:
    ZMath::Matrix4f mSavedProjection;
    bool mSavedFog = false;
};

} // namespace ZScene
