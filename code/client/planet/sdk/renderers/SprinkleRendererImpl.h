// The sprinkle renderer: its meshes (stored as the group "models"), queued once per
// phase of their shaders, drawn instanced over the visible chunk slots with each
// chunk's instance map bound at the instance-map entry. Direct3D 10 and 11 devices take
// the map's device texture; any other device takes the map's sampler through the
// device's sampler entries.
#pragma once

#include <vector>

#include "planet/ChunkRuntime.h"
#include "planet/SprinkleRenderer.h"
#include "zdraw/DX10Renderer.h"
#include "zdraw/DX11Renderer.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscenerenderables/MeshData.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class SprinkleRendererImpl : public ZUtils::ImplementAggregatable<SprinkleRenderer, ZIO::Persistent> {
public:
    explicit SprinkleRendererImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result collectAttributes(AssetSource* source, ZUtils::UnknownCollector* collector) override;
    // The renderer has no single shader.
    ZUtils::Result setSource(ZRender::Shader*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getSource(ZRender::Shader**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setPlanet(Planet* planet) override;

    ZUtils::Result addModel(ZScene::MeshData* mesh) override;
    ZUtils::Result removeModel(ZScene::MeshData* mesh) override;
    ZUtils::Result getModels(ZUtils::UnknownCollector** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kSprinkleRendererClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // Draws the meshes over one chunk: binds its instance map and draws each mesh with
    // the instance count at the map's width, then sets the count back to 1. A chunk
    // without an instance map is skipped.
    void drawChunk(ChunkRuntime* runtime, ZRender::RenderContext* context, ZDraw::Renderer* device,
                   ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra);

private:
    std::vector<ZUtils::Ptr<ZScene::MeshData>> mModels;
    ZUtils::Ptr<ZDraw::DX10Renderer> mDX10;
    ZUtils::Ptr<ZDraw::DX11Renderer> mDX11;
    Planet* mPlanet = nullptr;
};

} // namespace HV
