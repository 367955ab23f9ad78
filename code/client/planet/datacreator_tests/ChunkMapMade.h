// A chunk's map in the chunk maps category made to its end through the planet's
// runtime of the chunk (HV::startChunkMap), the engine's tasks polled meanwhile.
#pragma once

#include <gtest/gtest.h>

#include "planet/ChunkMapMaking.h"
#include "planet/FixedSymbols.h"
#include "planet/Texture.h"
#include "ztest/TestSupport.h"

namespace PlanetTest {

// The asset's result; its data as a texture when it is one.
inline ZUtils::Result makeChunkMap(HV::Planet* planet, HV::AssetMaker* maker, const HV::ChunkKey& key, uint32_t name,
                                   ZUtils::Ptr<HV::Texture>& map)
{
    ZUtils::Ptr<HV::AssetHandle> asset;
    ZUtils::Ptr<HV::TaskHandle> task;
    EXPECT_EQ(HV::startChunkMap(planet, maker, key, HV::kChunkMapsCategory, name, asset, task), ZUtils::kSuccess);
    if (!asset)
        return ZUtils::kFailure;
    if (task) {
        EXPECT_TRUE(ZTest::pollUntil([&] { return task->getStatus() != HV::kTaskNotFinished; }));
    }
    ZUtils::Ptr<ZUtils::Unknown> data;
    const ZUtils::Result result = asset->getData(data.put());
    if (data)
        map.query(data.get());
    return result;
}

} // namespace PlanetTest
