// A chunk's map made with one maker, for tools and demos that make maps of a planet
// ahead of drawing it (normal maps from height maps, noise colour maps): the maker
// files its asset on the planet's runtime of the chunk (unless the chunk has the asset
// already) and the asset's making starts. The caller keeps the asset handle, lets the
// engine's tasks run until the task has ended, and takes the map as the asset's data.
//
//     ZUtils::Ptr<HV::AssetHandle> asset;
//     ZUtils::Ptr<HV::TaskHandle> task;
//     HV::startChunkMap(planet, normals, {group, 0, 0, 0}, HV::kChunkMapsCategory, HV::kNormalMapKey,
//                       asset, task);
//     while (task && task->getStatus() == HV::kTaskNotFinished) { ... run the engine ... }
//     asset->getData(map.put());
#pragma once

#include <stdint.h>

#include "planet/ChunkRuntime.h"
#include "planet/Planet.h"
#include "task/Asset.h"
#include "zutils/Ptr.h"

namespace HV {

// kFailure when the planet has no runtime for the key (it needs its chunk store) or the
// asset cannot be filed; the task is none when the asset is made already.
inline ZUtils::Result startChunkMap(Planet* planet, AssetMaker* maker, const ChunkKey& key, uint32_t category,
                                    uint32_t name, ZUtils::Ptr<AssetHandle>& asset, ZUtils::Ptr<TaskHandle>& task)
{
    asset.reset();
    task.reset();
    ZUtils::Ptr<ChunkRuntime> chunk;
    ZUtils::Result result = planet->getChunkRuntime(key, chunk.put());
    if (ZUtils::failed(result) || !chunk)
        return ZUtils::kFailure;
    if (ZUtils::failed(chunk->getAsset(category, name, asset.put())) || !asset) {
        result = maker->makeAsset(chunk.get());
        if (ZUtils::failed(result))
            return result;
        result = chunk->getAsset(category, name, asset.put());
        if (ZUtils::failed(result) || !asset)
            return ZUtils::kFailure;
    }
    return asset->getTaskHandle(task.put());
}

} // namespace HV
