// The normal map maker: a chunk's normal map drawn on the draw device from its height
// map (heights in metres from the map's own height range, else the planet's
// displacement range). Chunks above the texture-space level get normals of the
// surface in the frame of their texture group ("up-normalmap": each texel's point on
// the planet through the direction matrices and the inverse of the group's frame);
// from that level on, normals in the chunk's texture space ("up-normalmap-texturespace":
// slopes over the chunk's edge length).
#pragma once

#include <stdint.h>

#include "GPUMapMaker.h"
#include "planet/DataCreators.h"
#include "planetcreatorbase/ChunkDirectionBase.h"
#include "zio/StoredVersion.h"

namespace HV {

class NormalMapMakerImpl;

class NormalMapTask final : public GPUTaskBase, protected ChunkDirectionBase {
public:
    // The first level whose normals are in texture space.
    static constexpr uint32_t kTextureSpaceLevel = 9;

    NormalMapTask(NormalMapMakerImpl* maker, ChunkRuntime* chunk);

    const char* getShaderName() override;

protected:
    // The height range, the direction matrices and the frame's inverse or the edge length.
    ZUtils::Result setShaderParameters(ZDraw::Shader* parameters, ZDraw::Renderer* renderer) override;
    // The normals drawn, then their mip chain: a chunk shrunk on the screen reads its
    // normals from the level nearest its size.
    ZUtils::Result renderOnGPU(TaskContext* context) override;

private:
    float mDisplacement[2] = {0.0f, 0.0f};
};

class NormalMapMakerImpl final : public GPUMapMaker<NormalMapMakerAsset, NormalMapTask, NormalMapMakerImpl> {
public:
    // Source HV::HeightMap and destination HV::NormalMap in HV::ChunkMaps, RGBA8.
    explicit NormalMapMakerImpl(ZUtils::Unknown* outer = nullptr);

    ZUtils::Result setDestination(uint32_t name, uint32_t category, ZImageTools::PixelFormat* format) override;

    // Version 1: the stored form of a draw-device maker.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kNormalMapMakerAssetClass, 1);
    }
};

} // namespace HV
