// The water map maker: a chunk's water map drawn on the draw device from one source map
// of the chunk (its material type map) with "up-watermap", into a texture of the
// maker's class. A class whose textures do not live in video memory has no path: the
// task fails and publishes nothing.
#pragma once

#include <stdint.h>

#include "GPUMapMaker.h"
#include "planet/DataCreators.h"
#include "zio/StoredVersion.h"

namespace HV {

class WaterMapMakerImpl;

class WaterMapper final : public GPUTaskBase {
public:
    WaterMapper(WaterMapMakerImpl* maker, ChunkRuntime* chunk);

    const char* getShaderName() override { return "up-watermap"; }
};

class WaterMapMakerImpl final : public GPUMapMaker<WaterMapMakerAsset, WaterMapper, WaterMapMakerImpl> {
public:
    explicit WaterMapMakerImpl(ZUtils::Unknown* outer = nullptr) : GPUMapMaker(outer) {}

    ZUtils::Result setDestination(uint32_t name, uint32_t category, const ZUtils::UUID& textureClass,
                                  ZImageTools::PixelFormat* format) override;

    // Version 1: the stored form of a draw-device maker, then "destinationCLSID".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kWaterMapMakerAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    const ZUtils::UUID& getTextureClass() const { return mTextureClass; }

private:
    // None until set: an unconfigured maker cannot make its destination.
    ZUtils::UUID mTextureClass{};
};

} // namespace HV
