// The water map maker: a chunk's water map drawn on the draw device from one source map
// of the chunk (its material type map) with "up-watermap", into a texture of the
// maker's class. A class whose textures do not live in video memory has no path: the
// task fails and publishes nothing.
#pragma once

#include <stdint.h>

#include "planet/DataCreators.h"
#include "planetcreatorbase/GPUTaskBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"

namespace HV {

class WaterMapMakerImpl;

class WaterMapper final : public GPUTaskBase {
public:
    WaterMapper(WaterMapMakerImpl* maker, ChunkRuntime* chunk);

    const char* getShaderName() override { return "up-watermap"; }
};

class WaterMapMakerImpl final
    : public SimpleChunkAssetMaker<WaterMapMakerAsset, CoopSchedulerHandle, WaterMapper, WaterMapMakerImpl> {
public:
    explicit WaterMapMakerImpl(ZUtils::Unknown* outer = nullptr) : SimpleChunkAssetMaker(outer) {}

    ZUtils::Result setSource(uint32_t name, uint32_t category) override;
    ZUtils::Result setDestination(uint32_t name, uint32_t category, const ZUtils::UUID& textureClass,
                                  ZImageTools::PixelFormat* format) override;

    // Version 1: the stored form of a draw-device maker, then "destinationCLSID".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    const GPUMakerBase& getGPU() const { return mGPU; }
    const ZUtils::UUID& getTextureClass() const { return mTextureClass; }

private:
    GPUMakerBase mGPU;
    // None until set: an unconfigured maker cannot make its destination.
    ZUtils::UUID mTextureClass{};
};

} // namespace HV
