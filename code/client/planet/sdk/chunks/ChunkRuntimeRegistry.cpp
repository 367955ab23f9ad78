/*
 * Keeps one live runtime per chunk key and ties each to a slot. A request finds the runtime in the
 * map or makes it from the store's chunk asset. The map and the slots hold plain pointers, so the
 * runtime's destructor must call release to clear both.
 */
#include "ChunkRuntimeRegistry.h"

#include "ChunkRuntimeImpl.h"
#include "zutils/Allocator.h"

namespace HV {

ChunkRuntimeRegistry::~ChunkRuntimeRegistry()
{
    mRuntimes.forEach([](const ChunkKey&, ChunkRuntimeImpl* runtime) {
        if (runtime)
            runtime->detachRegistry();
    });
}

ZUtils::Result ChunkRuntimeRegistry::getChunkRuntime(const ChunkKey& key, ChunkRuntime** out)
{
    *out = nullptr;
    // A missing key gets a null entry here, which stays if the request fails; every reader of the
    // map therefore checks for null.
    if (ChunkRuntimeImpl* const live = mRuntimes.tryEmplace(key, nullptr).first)
        return ZUtils::handOut(live, out);
    if (!mStore)
        return ZUtils::kFailure;
    ZUtils::Ptr<ChunkAssetMaker> asset;
    if (ZUtils::failed(mStore->getChunkAsset(key, asset.put())) || !asset)
        return ZUtils::kFailure;
    // Allocated only once the store has given an asset, so the failures above have no slot to give
    // back.
    const uint32_t slot = mSlots.allocate();
    // The caller gets the new object's first reference, hence no addRef below.
    auto* runtime = new (ZUtils::CAllocator::theAllocator()) ChunkRuntimeImpl(mPlanet, key, slot, asset.get(), this);
    // Looked up again: the store or the new runtime may have added keys, which moves
    // the entries.
    mRuntimes.tryEmplace(key, nullptr).first = runtime;
    mSlots[slot].runtime = runtime;
    *out = runtime;
    return ZUtils::kSuccess;
}

ZUtils::Result ChunkRuntimeRegistry::findChunkRuntime(const ChunkKey& key, ChunkRuntime** out)
{
    *out = nullptr;
    ChunkRuntimeImpl** found = mRuntimes.find(key);
    if (!found || !*found)
        return ZUtils::kFailure;
    (*found)->addRef();
    *out = *found;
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
    // Both the key and the slot are cleared only while they still hold this very runtime, so a
    // successor under the same key keeps its place.
    mRuntimes.erase(runtime->getKey(), runtime);
    const uint32_t slot = runtime->getSlotIndex();
    if (slot < mSlots.size() && mSlots[slot].runtime == runtime)
        mSlots.release(slot);
}

size_t ChunkRuntimeRegistry::liveCount() const
{
    size_t count = 0;
    // Null entries are not counted, so this can be less than the map's size.
    mRuntimes.forEach([&count](const ChunkKey&, ChunkRuntimeImpl* runtime) { count += runtime != nullptr; });
    return count;
}

} // namespace HV
