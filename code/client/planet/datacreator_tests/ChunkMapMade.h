// A chunk's map in the chunk maps category made to its end through the planet's
// runtime of the chunk (HV::startChunkMap), the engine's tasks polled meanwhile.
#pragma once

#include <gtest/gtest.h>

#include "ChunkAssetMaking.h"
#include "ReadyAsset.h"
#include "planet/ChunkMapMaking.h"
#include "planet/FixedSymbols.h"
#include "planet/Texture.h"
#include "ztest/TestSupport.h"

namespace PlanetTest {

// Files the texture as the map of that name on the planet's runtime of the chunk; the
// runtime, kept by the caller while the map is wanted.
inline ZUtils::Ptr<HV::ChunkRuntime> fileChunkMap(HV::Planet* planet, const HV::ChunkKey& key, uint32_t name,
                                                  HV::Texture* texture)
{
    ZUtils::Ptr<HV::ChunkRuntime> chunk;
    EXPECT_EQ(planet->getChunkRuntime(key, chunk.put()), ZUtils::kSuccess);
    ZUtils::Ptr<HV::AssetLibrary> library;
    EXPECT_EQ(library.query(chunk.get()), ZUtils::kSuccess);
    if (library) {
        EXPECT_EQ(library->addAsset(HV::kChunkMapsCategory, name, ZUtils::make<HV::ReadyAsset>(texture).get()),
                  ZUtils::kSuccess);
    }
    return chunk;
}

// The asset's result; its data as a texture when it is one.
inline ZUtils::Result makeChunkMap(HV::Planet* planet, HV::AssetMaker* maker, const HV::ChunkKey& key, uint32_t name,
                                   ZUtils::Ptr<HV::Texture>& map)
{
    ZUtils::Ptr<HV::AssetHandle> asset;
    ZUtils::Ptr<HV::TaskHandle> task;
    EXPECT_EQ(HV::startChunkMap(planet, maker, key, HV::kChunkMapsCategory, name, asset, task), ZUtils::kSuccess);
    if (!asset)
        return ZUtils::kFailure;
    awaitTask(task.get());
    return takeAssetData(asset.get(), map);
}

} // namespace PlanetTest
