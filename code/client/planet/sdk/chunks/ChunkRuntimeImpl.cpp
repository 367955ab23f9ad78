/*
 * Fills a chunk's asset library on first demand and hands out handles to its assets. Both look-ups
 * call fill, which passes this object to the chunk asset as the library; assets filed through
 * addAsset land in the map the look-up then searches. At its end the runtime tells its listeners
 * and then its registry.
 */
#include "ChunkRuntimeImpl.h"

#include <vector>

#include "ChunkRuntimeRegistry.h"

namespace HV {

ChunkRuntimeImpl::ChunkRuntimeImpl(Planet* planet, const ChunkKey& key, uint32_t slotIndex, ChunkAssetMaker* asset,
                                   ChunkRuntimeRegistry* registry)
    : mMaker(asset), mPlanet(planet), mKey(key), mSlotIndex(slotIndex), mRegistry(registry)
{
    // Fetched now because fill gives the maker up.
    if (mMaker)
        mMaker->getRenderer(mRenderer.put());
}

ChunkRuntimeImpl::~ChunkRuntimeImpl()
{
    mNotifier.notify(static_cast<ChunkRuntime*>(this));
    // The registry reads the key and the slot index from this object, so it must be told while the
    // members still exist.
    if (mRegistry)
        mRegistry->release(this);
}

void ChunkRuntimeImpl::fill()
{
    if (!mMaker)
        return;
    // Taken out before the run, so a look-up made by a maker during the fill does not start a
    // second one. The local reference keeps the chunk asset alive until it returns.
    ZUtils::Ptr<ChunkAssetMaker> maker = std::move(mMaker);
    maker->makeAsset(static_cast<AssetLibrary*>(this));
}

ZUtils::Result ChunkRuntimeImpl::getAssets(uint32_t category, ZUtils::UnknownCollector* out)
{
    fill();
    auto found = mLibrary.find(category);
    if (found == mLibrary.end())
        return ZUtils::kFailure;
    out->reserve(static_cast<uint32_t>(found->second.size()));
    for (const auto& [key, asset] : found->second) {
        ZUtils::Ptr<AssetHandle> handle;
        ZUtils::Result result = asset->getHandle(handle.put());
        // Handles added before the failure stay in the collector.
        if (ZUtils::failed(result))
            return result;
        ZUtils::Unknown* item = handle.get();
        out->add(1, &item);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ChunkRuntimeImpl::getAsset(uint32_t category, uint32_t key, AssetHandle** out)
{
    *out = nullptr;
    fill();
    auto found = mLibrary.find(category);
    if (found == mLibrary.end())
        return ZUtils::kFailure;
    auto asset = found->second.find(key);
    if (asset == found->second.end())
        return ZUtils::kFailure;
    return asset->second->getHandle(out);
}

ZUtils::Result ChunkRuntimeImpl::addAsset(uint32_t category, uint32_t key, Asset* asset)
{
    // Creates the category when needed; a second asset under the same key replaces the first.
    mLibrary[category][key] = asset;
    return ZUtils::kSuccess;
}

} // namespace HV
