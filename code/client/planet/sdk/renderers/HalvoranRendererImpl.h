// The planet renderer: the bases' chunk-slot drawing with, for each chunk, its first
// material blend pack bound (the blend map, each material's colour and
// normal-and-height maps as detail samplers, their average colours as one matrix),
// the detail constants, and the camera's tangent frame over the planet with the
// angles it has travelled. A chunk without blend packs is drawn without detail: both
// detail strengths of its constants are 0. A chunk slot whose ground lies wholly
// below the sea drawn in the same profile is left to the sea, which hides it.
#pragma once

#include <stdint.h>

#include <optional>

#include "DirectionBase.h"
#include "PlanetRendererBase.h"
#include "planet/HalvoranRenderer.h"
#include "planet/Materials.h"
#include "zio/StoredVersion.h"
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

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kHalvoranRendererClass, 1);
    }

    ZUtils::Result initialise() override;
    // Notes the sea's level for the profile's drawing, then draws as the bases do.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;
    // False for a slot whose highest ground lies below the sea of the drawing.
    bool drawsChunkSlot(int64_t minimum, int64_t maximum) override;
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
    // The sea's level above the reference sphere in the drawing under way; none
    // without a sea drawn.
    std::optional<float> mSeaLevel;
};

} // namespace HV
