// A chunk's asset made to its end: the maker makes the asset on a new runtime of the
// chunk, the asset's task is waited for, and the asset's result and data come back.
#pragma once

#include <gtest/gtest.h>

#include "ChunkRuntimeImpl.h"
#include "planet/ChunkAssets.h"
#include "planet/Texture.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/TestSupport.h"

namespace PlanetTest {

// Polls until the task, when there is one, has ended, stepping the engine's ticks as
// the planet does (a clip whose server failed is asked again after a pause on them).
inline void awaitTask(HV::TaskHandle* task)
{
    ZMessage::CTickBroadcaster ticks;
    if (task) {
        EXPECT_TRUE(ZTest::pollUntil(
            [&] {
                if (ticks)
                    ticks->tick(0.02f);
                return task->getStatus() != HV::kTaskNotFinished;
            },
            20.0));
    }
}

// The asset's result; its data as a T when it is one.
template <class T>
ZUtils::Result takeAssetData(HV::AssetHandle* asset, ZUtils::Ptr<T>& made)
{
    ZUtils::Ptr<ZUtils::Unknown> data;
    const ZUtils::Result result = asset->getData(data.put());
    if (data)
        made.query(data.get());
    return result;
}

// The asset's task waited for, then the asset's result and data.
template <class T>
ZUtils::Result awaitAssetData(HV::AssetHandle* asset, ZUtils::Ptr<T>& made)
{
    ZUtils::Ptr<HV::TaskHandle> task;
    EXPECT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
    awaitTask(task.get());
    return takeAssetData(asset, made);
}

// The maker's asset made on the chunk runtime and waited for: its result, and its data
// as a T when it is one; kFailure when the runtime files no asset under the category
// and name.
template <class T>
ZUtils::Result makeAssetOn(HV::ChunkRuntimeImpl* chunk, HV::AssetMaker* maker, uint32_t category, uint32_t name,
                           ZUtils::Ptr<T>& made)
{
    EXPECT_EQ(maker->makeAsset(static_cast<HV::AssetLibrary*>(chunk)), ZUtils::kSuccess);
    ZUtils::Ptr<HV::AssetHandle> asset;
    EXPECT_EQ(chunk->getAsset(category, name, asset.put()), ZUtils::kSuccess);
    if (!asset)
        return ZUtils::kFailure;
    return awaitAssetData(asset.get(), made);
}

// The same on a new runtime of the chunk, for a texture.
inline ZUtils::Result makeChunkTexture(HV::Planet* planet, HV::AssetMaker* maker, const HV::ChunkKey& key,
                                       uint32_t category, uint32_t name, ZUtils::Ptr<HV::Texture>& texture)
{
    auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet, key, 0u, nullptr);
    return makeAssetOn(chunk.get(), maker, category, name, texture);
}

} // namespace PlanetTest
