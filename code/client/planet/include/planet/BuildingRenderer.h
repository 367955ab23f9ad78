// The building renderer, one of a planet's global renderers: each frame it draws the
// buildings that the building loader has filed with the planet's chunks (category
// kBuildingsCategory, key kBuildingsKey), each building once, placed on the planet's
// surface. A list of chunk keys ("grouplodmapping") can limit the chunks whose
// buildings are drawn to those at or under the listed chunks.
//
//     ZUtils::Ptr<HV::BuildingRenderer> buildings(HV::kBuildingRendererClass);
//     buildings->addMappedChunk(HV::ChunkKey{4, 6, 10, 20});
//     buildings->isChunkMapped(HV::ChunkKey{4, 8, 41, 83});   // true
#pragma once

#include "planet/ChunkKey.h"
#include "planet/PlanetParts.h"
#include "zutils/UUID.h"

namespace HV {

class BuildingRenderer : public Renderer {
public:
    Z_INTERFACE(BuildingRenderer, Renderer, "{E25943B3-F41F-11E0-B250-90FBA6984601}");

    // Adds the key unless it is listed.
    virtual ZUtils::Result addMappedChunk(const ChunkKey& key) = 0;
    // True without listed keys, or when a listed key of the group at the chunk's level or
    // above covers the chunk.
    virtual bool isChunkMapped(const ChunkKey& key) = 0;
};

inline constexpr ZUtils::UUID kBuildingRendererClass = ZUtils::UUID::literal("{E25943B4-F41F-11E0-B250-90FBA6984601}");

} // namespace HV
