// The planet renderer: the bases' chunk-slot drawing with, for each chunk, its first
// material blend pack bound (the blend map, each material's colour and
// normal-and-height maps as detail samplers, their average colours as one matrix),
// the detail constants, and the camera's tangent frame over the planet with the
// angles it has travelled. A chunk without blend packs is drawn without detail: both
// detail strengths of its constants are 0.
#pragma once

#include <stdint.h>

#include "DirectionBase.h"
#include "PlanetRendererBase.h"
#include "planet/HalvoranRenderer.h"
#include "planet/Materials.h"
#include "zmath/Matrix.h"

namespace HV {

class HalvoranRendererImpl : public PlanetRendererBaseExt<HalvoranRenderer> {
public:
    // The most blend packs drawn for one chunk.
    static constexpr uint32_t kPackLimit = 1;

    explicit HalvoranRendererImpl(ZUtils::Unknown* outer = nullptr) : PlanetRendererBaseExt(outer) {}

    // The bases' map handles, then every blend-pack handle of the source; a source
    // without a blend-pack category gives its failure.
    ZUtils::Result collectAttributes(AssetSource* source, ZUtils::UnknownCollector* collector) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;

    ZUtils::Result initialise() override;
    ZUtils::Result bindChunkMaps(AssetSource* runtime, ZDraw::Shader* drawShader, ZDraw::Renderer* device,
                                 ZRender::ShaderProfile* profile, ZRender::RenderContext* context, int64_t& minimum,
                                 int64_t& maximum) override;
    ZUtils::Result applyChunkStates(ChunkRuntime* runtime, ZDraw::Shader* drawShader, ZDraw::Renderer* device,
                                    ZRender::ShaderProfile* profile) override;

private:
    // Binds one pack's blend map and materials as pack `index`; the pack matrix and
    // the constants go to the device.
    ZUtils::Result bindPack(MaterialBlendPack* pack, uint32_t index, ZDraw::Shader* drawShader, ZDraw::Renderer* device,
                            ZRender::RenderContext* context);

    DirectionBase mFrameTracker;
    ZMath::Matrix4f mFrameMatrix = ZMath::Matrix4f::identity;
    ZMath::Matrix4f mPackMatrices[kPackLimit];
    ZMath::Vec4f mConstants{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace HV
