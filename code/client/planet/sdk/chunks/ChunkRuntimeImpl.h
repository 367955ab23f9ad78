// The chunk runtime: the asset library of one chunk, which the chunk asset's makers
// fill once, before the first asset is asked for. Made by the planet's registry, which
// it does not hold and tells of its end; destruction listeners are told before its
// members go.
#pragma once

#include <stdint.h>

#include <map>

#include "planet/ChunkAssets.h"
#include "planet/ChunkRuntime.h"
#include "planet/Planet.h"
#include "task/Task.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class ChunkRuntimeRegistry;

class ChunkRuntimeImpl : public ZUtils::Implement<ChunkRuntime, AssetLibrary, DestructionNotifier> {
public:
    ChunkRuntimeImpl(Planet* planet, const ChunkKey& key, uint32_t slotIndex, ChunkAssetMaker* asset,
                     ChunkRuntimeRegistry* registry = nullptr);
    ~ChunkRuntimeImpl() override;

    // In ascending key order; 0x80000000 for a category the library does not hold.
    ZUtils::Result getAssets(uint32_t category, ZUtils::UnknownCollector* out) override;
    // 0x80000000 for a category or key the library does not hold.
    ZUtils::Result getAsset(uint32_t category, uint32_t key, AssetHandle** out) override;
    ZUtils::Result addAsset(uint32_t category, uint32_t key, Asset* asset) override;
    ZUtils::Result getPlanet(Planet** out) override { return ZUtils::handOut(mPlanet, out); }
    uint32_t getSlotIndex() override { return mSlotIndex; }
    const ChunkKey& getKey() override { return mKey; }
    ZUtils::Result getRenderer(Renderer** out) override { return ZUtils::handOut(mRenderer, out); }
    ZUtils::Result addDestructionListener(DestructionListener* listener) override
    {
        return mNotifier.addListener(listener);
    }
    ZUtils::Result removeDestructionListener(DestructionListener* listener) override
    {
        return mNotifier.removeListener(listener);
    }

    // The registry went first: the end is no longer reported.
    void detachRegistry() { mRegistry = nullptr; }

private:
    // Runs the chunk asset's makers once (their failure is not reported).
    void fill();

    std::map<uint32_t, std::map<uint32_t, ZUtils::Ptr<Asset>>> mLibrary;
    ZUtils::Ptr<ChunkAssetMaker> mMaker;
    DestructionNotifierBase mNotifier;
    Planet* mPlanet;
    ChunkKey mKey;
    uint32_t mSlotIndex;
    ZUtils::Ptr<Renderer> mRenderer;
    ChunkRuntimeRegistry* mRegistry;
};

} // namespace HV
