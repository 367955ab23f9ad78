// Stand-ins for the planet's side of the level-of-detail nodes: a chunk source that
// keeps a weak registry of runtimes and the chunk slots they use, like the planet does,
// runtimes whose one asset (the height map, its handle part of the runtime) is ready,
// pending or failing as a test sets it per chunk key, with the data a test gives it,
// and asset handles a renderer may hand out besides.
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

class ChunkRuntimeDouble;

// The one handle of a runtime's height map, part of the runtime: it counts its
// references with the runtime's, so whoever holds the handle holds the runtime.
class HeightHandleDouble final : public ZUtils::Interfaces<HV::AssetHandle> {
public:
    explicit HeightHandleDouble(ChunkRuntimeDouble& runtime) : mRuntime(runtime) {}

    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        *out = _queryInterface(id);
        if (!*out)
            return ZUtils::kNoInterface;
        addRef();
        return ZUtils::kSuccess;
    }
    uint32_t addRef() override;
    uint32_t release() override;
    ZUtils::Result getTaskHandle(HV::TaskHandle** out) override;
    ZUtils::Result getData(ZUtils::Unknown** out) override;

private:
    ChunkRuntimeDouble& mRuntime;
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
        : mSource(source), mKey(key), mSlot(slot), mHeight(*this)
    {}
    ~ChunkRuntimeDouble() override;

    ZUtils::Result getAssets(uint32_t, ZUtils::UnknownCollector*) override { return ZUtils::kFailure; }
    ZUtils::Result getAsset(uint32_t category, uint32_t name, HV::AssetHandle** out) override
    {
        if (category != 0x1000086 || name != 0x100006C)
            return ZUtils::kFailure;
        // One handle per asset, as the chunk's own assets give.
        *out = &mHeight;
        mHeight.addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getPlanet(HV::Planet** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    uint32_t getSlotIndex() override { return mSlot; }
    const HV::ChunkKey& getKey() override { return mKey; }
    ZUtils::Result getRenderer(HV::Renderer** out) override;

    ChunkSourceDouble* source() const { return mSource; }

private:
    ChunkSourceDouble* mSource;
    HV::ChunkKey mKey;
    uint32_t mSlot;
    HeightHandleDouble mHeight;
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

    void prefetchPlace(const HV::ChunkKey& key) const override { mRegistry.prefetch(key); }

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
    // The renderer every runtime gives as its own (none unless a test sets one).
    ZUtils::Ptr<HV::Renderer> chunkRenderer;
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

inline uint32_t HeightHandleDouble::addRef()
{
    return mRuntime.addRef();
}

inline uint32_t HeightHandleDouble::release()
{
    // The runtime, and the handle with it, may be gone once this returns.
    return mRuntime.release();
}

inline ZUtils::Result HeightHandleDouble::getTaskHandle(HV::TaskHandle** out)
{
    *out = nullptr;
    ++mRuntime.source()->taskRequests;
    return ZUtils::kSuccess;
}

inline ZUtils::Result HeightHandleDouble::getData(ZUtils::Unknown** out)
{
    if (!mData) {
        const ZUtils::Result result = mRuntime.source()->dataFor(mRuntime.getKey(), mData.put());
        if (!mData)
            return result;
    }
    *out = mData.get();
    mData->addRef();
    return ZUtils::kSuccess;
}

inline ZUtils::Result ChunkRuntimeDouble::getRenderer(HV::Renderer** out)
{
    return ZUtils::handOut(mSource->chunkRenderer, out);
}

inline ChunkRuntimeDouble::~ChunkRuntimeDouble()
{
    mSource->forget(this);
}

} // namespace PlanetTest
