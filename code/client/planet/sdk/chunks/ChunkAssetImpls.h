// The two kinds of chunk asset: the default one, valid for every key, and the clip
// one, valid wherever its clip store has a clip for the key or one of its ancestors.
// Both run their makers in order to fill a chunk's asset library.
#pragma once

#include <vector>

#include "planet/ChunkAssets.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

// What both kinds share: the makers and the renderer.
template <class Face>
class ChunkAssetBase : public ZUtils::ImplementAggregatable<Face, ZIO::Persistent> {
public:
    explicit ChunkAssetBase(ZUtils::Unknown* outer) : ZUtils::ImplementAggregatable<Face, ZIO::Persistent>(outer) {}

    // Runs the makers in order with the library; the first failure ends the run.
    ZUtils::Result makeAsset(ZUtils::Unknown* library) override;
    ZUtils::Result addMaker(AssetMaker* maker) override;
    ZUtils::Result setRenderer(Renderer* renderer) override;
    ZUtils::Result getRenderer(Renderer** out) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    // "renderer", then the makers as the group "makers".
    ZUtils::Result persistShared(ZIO::Codec* codec);

    std::vector<ZUtils::Ptr<AssetMaker>> mMakers;
    ZUtils::Ptr<Renderer> mRenderer;
};

class DefaultChunkAssetImpl : public ChunkAssetBase<DefaultChunkAsset> {
public:
    explicit DefaultChunkAssetImpl(ZUtils::Unknown* outer = nullptr) : ChunkAssetBase(outer) {}

    bool isValidFor(const ChunkKey&) override { return true; }
    ZUtils::Result getValidFor(ChunkKey* key) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kDefaultChunkAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ChunkKey mValidFor;
};

class ClipChunkAssetImpl : public ChunkAssetBase<ClipChunkAsset> {
public:
    explicit ClipChunkAssetImpl(ZUtils::Unknown* outer = nullptr) : ChunkAssetBase(outer) {}

    bool isValidFor(const ChunkKey& key) override;
    ZUtils::Result setClipStore(ClipStore* store) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kClipChunkAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ZUtils::Ptr<ClipStore> mClipStore;
};

} // namespace HV
