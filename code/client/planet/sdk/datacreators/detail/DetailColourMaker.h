// The detail colour maker: a chunk's detail colour map drawn on the draw device from up
// to seven source maps of the same chunk (0 colour, 1 material type, 2 height, 3 to 6
// as configured) with the planet's colour, radius, displacement range and detail
// materials, one sprite over a new render texture with the phase that the first three
// sources the chunk has choose. Its stored form is that of every draw device maker
// (GPUMakerBase::code).
#pragma once

#include <stdint.h>

#include "DetailColourParameters.h"
#include "planet/DataCreators.h"
#include "planetcreatorbase/GPUTaskBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"
#include "zio/StoredVersion.h"

namespace HV {

class DetailColourMakerImpl;

class DetailColourMakerTask final : public GPUTaskBase {
public:
    DetailColourMakerTask(DetailColourMakerImpl* maker, ChunkRuntime* chunk);

    // "up-detail-colour", with "-no-colourmap", "-no-heightmap" and "-no-typemap" in that
    // order for each map the chunk lacks.
    static const char* phaseName(bool colourMap, bool heightMap, bool typeMap);

protected:
    const char* getShaderName() override;
    // The detail colour parameters, the height range from source 2; kFailure without
    // detail settings.
    ZUtils::Result setShaderParameters(ZDraw::Shader* parameters, ZDraw::Renderer* renderer) override;

private:
    bool hasSource(uint32_t index) const { return index < mSources.size() && mSources[index]; }

    DetailColourParameters mParameters;
};

class DetailColourMakerImpl final : public SimpleChunkAssetMaker<DetailColourMakerAsset, CoopSchedulerHandle,
                                                                 DetailColourMakerTask, DetailColourMakerImpl> {
public:
    explicit DetailColourMakerImpl(ZUtils::Unknown* outer = nullptr) : SimpleChunkAssetMaker(outer) {}

    // Each stores and marks the maker modified only when a value differs; 0.
    ZUtils::Result setSource(uint32_t index, const AssetId& source) override;
    ZUtils::Result setDestination(const AssetId& destination, ZImageTools::PixelFormat* format, uint32_t width,
                                  uint32_t height) override;
    ZUtils::Result setDestinationId(const AssetId& destination) override;

    // Version 1; another version is refused with "Version not supported".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kDetailColourMakerAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    const GPUMakerBase& gpu() const { return mGPU; }
    AssetId destination() const { return {mName, mCategory}; }

private:
    void modified();

    GPUMakerBase mGPU;
};

} // namespace HV
