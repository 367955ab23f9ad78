// Chunk assets: the stored descriptions of how a chunk's data is made, a renderer and
// an ordered list of asset makers (the data creators), and the chunk store that picks
// the chunk asset of a key from its layers. The default kind applies to every key,
// the clip kind wherever its clip store has a clip for the key or an ancestor.
//
//     ZUtils::Ptr<HV::ChunkAssetMaker> asset;
//     if (ZUtils::succeeded(store->getChunkAsset(key, asset.put())))
//         asset->makeAsset(library);          // each maker files its assets
#pragma once

#include <stdint.h>

#include "planet/ChunkKey.h"
#include "planet/PlanetParts.h"
#include "task/Asset.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

class AssetMakerSet : public AssetMaker {
public:
    Z_INTERFACE(AssetMakerSet, AssetMaker, "{B26A25A6-56EC-11DC-9900-0019D1030FFD}");
    virtual ZUtils::Result addMaker(AssetMaker* maker) = 0;
};

class ChunkAssetMaker : public AssetMakerSet {
public:
    Z_INTERFACE(ChunkAssetMaker, AssetMakerSet, "{327B2A8A-8090-11DB-8F00-000FEA25C2F5}");
    virtual bool isValidFor(const ChunkKey& key) = 0;
    virtual ZUtils::Result setRenderer(Renderer* renderer) = 0;
    // The renderer with a reference for the caller, or null.
    virtual ZUtils::Result getRenderer(Renderer** out) = 0;
};

class DefaultChunkAsset : public ChunkAssetMaker {
public:
    Z_INTERFACE(DefaultChunkAsset, ChunkAssetMaker, "{E1073ED6-BDD5-11DB-9900-0019D1030FFD}");
    virtual ZUtils::Result getValidFor(ChunkKey* key) = 0;
};

class ClipChunkAsset : public ChunkAssetMaker {
public:
    Z_INTERFACE(ClipChunkAsset, ChunkAssetMaker, "{E1073ED8-BDD5-11DB-9900-0019D1030FFD}");
    virtual ZUtils::Result setClipStore(ClipStore* store) = 0;
};

// A creatable holder of one chunk key (unset when made).
class ChunkInfoObject : public ZUtils::Unknown {
public:
    Z_INTERFACE(ChunkInfoObject, ZUtils::Unknown, "{9F0D5C90-AC91-11DB-995A-00FFBF2695DE}");
    virtual ZUtils::Result setKey(const ChunkKey& key) = 0;
    virtual const ChunkKey& getKey() = 0;
};

inline constexpr ZUtils::UUID kDefaultChunkAssetClass = ZUtils::UUID::literal("{E1073ED7-BDD5-11DB-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kClipChunkAssetClass = ZUtils::UUID::literal("{E1073ED9-BDD5-11DB-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kChunkInfoObjectClass = ZUtils::UUID::literal("{9F0D5C91-AC91-11DB-995A-00FFBF2695DE}");
inline constexpr ZUtils::UUID kChunkStoreClass = ZUtils::UUID::literal("{4E1DAAFA-1CB9-11DB-88F7-00508DE5EA5D}");

} // namespace HV
