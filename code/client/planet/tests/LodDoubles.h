// Stand-ins for the planet's side of the level-of-detail nodes: a chunk source that
// keeps a weak registry of runtimes and the chunk slots they use, like the planet does,
// runtimes whose one asset (the height map) is ready, pending or failing as a test
// sets it per chunk key, with the data a test gives it, and asset handles a renderer
// may hand out besides.
#pragma once

#include <stdint.h>

#include <map>
#include <set>

#include "ChunkKeyMap.h"
#include "PlanetChunkSlots.h"
#include "PlanetNodeContext.h"
#include "task/Task.h"
#include "zutils/Implement.h"

namespace PlanetTest {

class ChunkSourceDouble;

// The data an asset handle gives once it is made.
class ChunkMapDouble final : public ZUtils::Implement<ZUtils::Unknown> {};

class HeightHandleDouble final : public ZUtils::Implement<HV::AssetHandle> {
public:
    HeightHandleDouble(ChunkSourceDouble* source, const HV::ChunkKey& key) : mSource(source), mKey(key) {}

    ZUtils::Result getTaskHandle(HV::TaskHandle** out) override;
    ZUtils::Result getData(ZUtils::Unknown** out) override;

private:
    ChunkSourceDouble* mSource;
    HV::ChunkKey mKey;
    // Kept once made.
    ZUtils::Ptr<ZUtils::Unknown> mData;
};

// An asset handle whose data is pending, there or failing as a test sets `result`
// (kTaskNotReady, kSuccess or a failure); counts the requests for its task.
class AssetHandleDouble final : public ZUtils::Implement<HV::AssetHandle> {
public:
    ZUtils::Result getTaskHandle(HV::TaskHandle** out) override
    {
        *out = nullptr;
        ++taskRequests;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getData(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        if (result != ZUtils::kSuccess)
            return result;
        *out = new (ZUtils::CAllocator::theAllocator()) ChunkMapDouble;
        return ZUtils::kSuccess;
    }

    ZUtils::Result result = HV::kTaskNotReady;
    uint32_t taskRequests = 0;
};

class ChunkRuntimeDouble final : public ZUtils::Implement<HV::ChunkRuntime> {
public:
    ChunkRuntimeDouble(ChunkSourceDouble* source, const HV::ChunkKey& key, uint32_t slot)
        : mSource(source), mKey(key), mSlot(slot)
    {}
    ~ChunkRuntimeDouble() override;

    ZUtils::Result getAssets(uint32_t, ZUtils::UnknownCollector*) override { return ZUtils::kFailure; }
    ZUtils::Result getAsset(uint32_t category, uint32_t name, HV::AssetHandle** out) override
    {
        if (category != 0x1000086 || name != 0x100006C)
            return ZUtils::kFailure;
        // One handle per asset, as the chunk's own assets give.
        if (!mHeight)
            mHeight.attach(new (ZUtils::CAllocator::theAllocator()) HeightHandleDouble(mSource, mKey));
        *out = mHeight.get();
        mHeight->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getPlanet(HV::Planet** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    uint32_t getSlotIndex() override { return mSlot; }
    const HV::ChunkKey& getKey() override { return mKey; }
    ZUtils::Result getRenderer(HV::Renderer** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }

private:
    ChunkSourceDouble* mSource;
    HV::ChunkKey mKey;
    uint32_t mSlot;
    ZUtils::Ptr<HeightHandleDouble> mHeight;
};

class ChunkSourceDouble final : public HV::ChunkRuntimeSource {
public:
    explicit ChunkSourceDouble(HV::PlanetNodeContext& context) : mContext(context), mSlots(context.slots)
    {
        mReadyMap.attach(new (ZUtils::CAllocator::theAllocator()) ChunkMapDouble);
    }

    ZUtils::Result getChunkRuntime(const HV::ChunkKey& key, HV::ChunkRuntime** out) override
    {
        *out = nullptr;
        if (refused.count(key))
            return ZUtils::kFailure;
        auto [found, added] = mRegistry.tryEmplace(key, nullptr);
        if (!added) {
            found->addRef();
            *out = found;
            return ZUtils::kSuccess;
        }
        const uint32_t slot = allocateSlot();
        auto* runtime = new (ZUtils::CAllocator::theAllocator()) ChunkRuntimeDouble(this, key, slot);
        found = runtime;
        mContext.slots[slot].runtime = runtime;
        *out = runtime;
        return ZUtils::kSuccess;
    }

    void forget(ChunkRuntimeDouble* runtime)
    {
        mRegistry.erase(runtime->getKey(), runtime);
        mSlots.release(runtime->getSlotIndex());
    }
    ZUtils::Result dataFor(const HV::ChunkKey& key, ZUtils::Unknown** out)
    {
        *out = nullptr;
        if (failing.count(key))
            return ZUtils::kFailure;
        if (pending.count(key) || key.level >= pendingFromLevel)
            return HV::kTaskNotReady;
        const auto given = heightData.find(key);
        *out = given != heightData.end() ? given->second.get() : mReadyMap.get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    size_t liveRuntimes() const { return mRegistry.size(); }
    bool isLive(const HV::ChunkRuntime* runtime) const
    {
        bool live = false;
        mRegistry.forEach([&](const HV::ChunkKey&, const ChunkRuntimeDouble* held) { live = live || held == runtime; });
        return live;
    }

    std::set<HV::ChunkKey> refused;
    std::set<HV::ChunkKey> failing;
    std::set<HV::ChunkKey> pending;
    // What the height map of a key gives once made (the one ready stand-in otherwise).
    std::map<HV::ChunkKey, ZUtils::Ptr<ZUtils::Unknown>> heightData;
    // Every key of this level or deeper is pending too.
    uint32_t pendingFromLevel = UINT32_MAX;
    uint32_t taskRequests = 0;

private:
    uint32_t allocateSlot() { return mSlots.allocate(); }

    HV::PlanetNodeContext& mContext;
    HV::PlanetChunkSlots mSlots;
    // The data of every height map made without data of its own: made once, as the
    // maps of a planet whose chunks are all ready cost nothing more to hand out.
    ZUtils::Ptr<ChunkMapDouble> mReadyMap;
    HV::ChunkKeyMap<ChunkRuntimeDouble*> mRegistry;
};

inline ZUtils::Result HeightHandleDouble::getTaskHandle(HV::TaskHandle** out)
{
    *out = nullptr;
    ++mSource->taskRequests;
    return ZUtils::kSuccess;
}

inline ZUtils::Result HeightHandleDouble::getData(ZUtils::Unknown** out)
{
    if (!mData) {
        const ZUtils::Result result = mSource->dataFor(mKey, mData.put());
        if (!mData)
            return result;
    }
    *out = mData.get();
    mData->addRef();
    return ZUtils::kSuccess;
}

inline ChunkRuntimeDouble::~ChunkRuntimeDouble()
{
    mSource->forget(this);
}

} // namespace PlanetTest
