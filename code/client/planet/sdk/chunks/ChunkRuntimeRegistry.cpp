#include "ChunkRuntimeRegistry.h"

#include "ChunkRuntimeImpl.h"
#include "zutils/Allocator.h"

namespace HV {

ChunkRuntimeRegistry::~ChunkRuntimeRegistry()
{
    for (auto& [key, runtime] : mRuntimes)
        if (runtime)
            runtime->detachRegistry();
}

ZUtils::Result ChunkRuntimeRegistry::getChunkRuntime(const ChunkKey& key, ChunkRuntime** out)
{
    *out = nullptr;
    ChunkRuntimeImpl*& entry = mRuntimes[key];
    if (entry) {
        entry->addRef();
        *out = entry;
        return ZUtils::kSuccess;
    }
    if (!mStore)
        return ZUtils::kFailure;
    ZUtils::Ptr<ChunkAssetMaker> asset;
    if (ZUtils::failed(mStore->getChunkAsset(key, asset.put())) || !asset)
        return ZUtils::kFailure;
    const uint32_t slot = mSlots.allocate();
    entry = new (ZUtils::CAllocator::theAllocator()) ChunkRuntimeImpl(mPlanet, key, slot, asset.get(), this);
    mSlots[slot].runtime = entry;
    *out = entry;
    return ZUtils::kSuccess;
}

ZUtils::Result ChunkRuntimeRegistry::findChunkRuntime(const ChunkKey& key, ChunkRuntime** out)
{
    *out = nullptr;
    auto found = mRuntimes.find(key);
    if (found == mRuntimes.end() || !found->second)
        return ZUtils::kFailure;
    found->second->addRef();
    *out = found->second;
    return ZUtils::kSuccess;
}

ZUtils::Result ChunkRuntimeRegistry::getChunkRuntimeAt(uint32_t slot, ChunkRuntime** out)
{
    *out = slotRuntime(slot);
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ChunkRuntime* ChunkRuntimeRegistry::slotRuntime(uint32_t slot)
{
    return slot < mSlots.size() ? mSlots[slot].runtime : nullptr;
}

void ChunkRuntimeRegistry::release(ChunkRuntimeImpl* runtime)
{
    auto found = mRuntimes.find(runtime->getKey());
    if (found != mRuntimes.end() && found->second == runtime)
        mRuntimes.erase(found);
    const uint32_t slot = runtime->getSlotIndex();
    if (slot < mSlots.size() && mSlots[slot].runtime == runtime)
        mSlots.release(slot);
}

size_t ChunkRuntimeRegistry::liveCount() const
{
    size_t count = 0;
    for (const auto& [key, runtime] : mRuntimes)
        count += runtime != nullptr;
    return count;
}

} // namespace HV
