// The chunk store: an ordered list of chunk assets (layers), stored as "levels"; for
// a key the last layer valid for it wins.
#pragma once

#include <vector>

#include "planet/ChunkAssets.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class ChunkStoreImpl : public ZUtils::ImplementAggregatable<Store, ZIO::Persistent> {
public:
    explicit ChunkStoreImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}

    ZUtils::Result addChunkAsset(ChunkAssetMaker* asset) override;
    ZUtils::Result getChunkAsset(const ChunkKey& key, ChunkAssetMaker** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kChunkStoreClass, 3);
    }
    // Every version is read with the one layout; layers that cannot be read are left
    // out.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    size_t getLayerCount() const { return mLevels.size(); }

private:
    std::vector<ZUtils::Ptr<ChunkAssetMaker>> mLevels;
};

// A holder of one chunk key.
class ChunkInfoObjectImpl : public ZUtils::Implement<ChunkInfoObject> {
public:
    ZUtils::Result setKey(const ChunkKey& key) override
    {
        mKey = key;
        return ZUtils::kSuccess;
    }
    const ChunkKey& getKey() override { return mKey; }

private:
    ChunkKey mKey;
};

} // namespace HV
