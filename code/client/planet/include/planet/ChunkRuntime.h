// The run-time state of one chunk of a planet: its assets filed by category and key,
// filled on first use by the chunk asset the planet found for the chunk's key.
// Consumers ask for an asset's handle and poll or wait on it:
//
//     ZUtils::Ptr<HV::AssetHandle> heights;
//     runtime->getAsset(0x1000086, 0x100006C, heights.put());   // the height map
#pragma once

#include <stdint.h>

#include "planet/ChunkKey.h"
#include "planet/PlanetParts.h"
#include "task/Asset.h"
#include "zutils/Unknown.h"

namespace HV {

class Planet;

// Where the makers of a chunk's data file their assets.
class AssetLibrary : public ZUtils::Unknown {
public:
    Z_INTERFACE(AssetLibrary, ZUtils::Unknown, "{B431FF80-5657-11DC-8E7A-0019D101F21B}");
    virtual ZUtils::Result getAssets(uint32_t category, ZUtils::UnknownCollector* out) = 0;
    virtual ZUtils::Result getAsset(uint32_t category, uint32_t key, AssetHandle** out) = 0;
    // Files the asset under the category and key, replacing the one there; 0.
    virtual ZUtils::Result addAsset(uint32_t category, uint32_t key, Asset* asset) = 0;
};

class ChunkRuntime : public AssetSource {
public:
    Z_INTERFACE(ChunkRuntime, AssetSource, "{327B2A8B-8090-11DB-8F00-000FEA25C2F5}");
    // The planet with a reference for the caller; 0.
    virtual ZUtils::Result getPlanet(Planet** out) = 0;
    virtual uint32_t getSlotIndex() = 0;
    virtual const ChunkKey& getKey() = 0;
    // The chunk's renderer with a reference for the caller, or null; 0.
    virtual ZUtils::Result getRenderer(Renderer** out) = 0;
};

} // namespace HV
