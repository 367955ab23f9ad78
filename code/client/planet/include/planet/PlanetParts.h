// The objects a planet links and stores with itself: its chunk store, its atmosphere,
// its detail settings, its global renderers and its clip stores. Each is a stored
// object of the scene databases; only what the planet itself calls is declared here.
#pragma once

#include "planet/Atmosphere.h"
#include "planet/ChunkKey.h"
#include "planet/DetailMaterials.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zstore/Clip.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"
#include "zutils/WorkQueue.h"

namespace HV {

class AssetSource;
class ChunkAssetMaker;
class Planet;

// The chunk store: the chunk assets of a planet by chunk key, in layers of which the
// last that applies to a key wins (see planet/ChunkAssets.h).
class Store : public ZUtils::Unknown {
public:
    Z_INTERFACE(Store, ZUtils::Unknown, "{C6AAD88E-1CB0-11DB-88F7-00508DE5EA5D}");

    // Appends a layer; 0.
    virtual ZUtils::Result addChunkAsset(ChunkAssetMaker* asset) = 0;
    // The newest layer valid for the key, with a reference for the caller; 0x80000000
    // (nothing written) when none is.
    virtual ZUtils::Result getChunkAsset(const ChunkKey& key, ChunkAssetMaker** out) = 0;
};

// A renderer of one of the planet's parts (its chunks, ocean, buildings, sprinkles
// ...). Besides drawing, it names the chunk data it draws from, so that the
// level-of-detail nodes have them loaded before a chunk is drawn.
class Renderer : public ZRender::Renderable {
public:
    Z_INTERFACE(Renderer, ZRender::Renderable, "{F785186C-6381-11DB-88F7-00508DE5EA5D}");

    // Hands the collector the handles of the source's assets the renderer draws from.
    virtual ZUtils::Result collectAttributes(AssetSource* source, ZUtils::UnknownCollector* collector) = 0;
    // The shader the renderer draws with (may be null).
    virtual ZUtils::Result setSource(ZRender::Shader* shader) = 0;
    // With a reference; null when none is held.
    virtual ZUtils::Result getSource(ZRender::Shader** out) = 0;
    // The planet drawn for (not held); the first one given stays.
    virtual ZUtils::Result setPlanet(Planet* planet) = 0;
};

// A source of chunk clips: one kind of chunk data, whose clip names a name format
// makes from chunk keys (see ClipNameFormat), fetched from the chunk servers into the
// local clip cache.
class ClipStore : public ZUtils::Unknown {
public:
    Z_INTERFACE(ClipStore, ZUtils::Unknown, "{7B7A51AA-1E31-11DB-9069-00FF90B54E33}");

    virtual uint32_t getName() = 0;
    virtual ZUtils::Result setName(uint32_t name) = 0;
    // Copies the format; 0x80000003 (the old one kept) for a format that is not a
    // clip name format.
    virtual ZUtils::Result setNameFormat(const char* format) = 0;
    virtual const char* getNameFormat() = 0;
    // A new loader of the key's clip with one reference for the caller (null when
    // none can be made); it stores the clip in *holder, which must outlive it. 0.
    // A loader whose chunk server could not give the clip now (no answer, a 5xx, a
    // body cut short or bytes that do not decode) ends with kClipServerUnavailable:
    // a later loader may get it.
    virtual ZUtils::Result createLoader(const ChunkKey* key, ZUtils::Ptr<ZStore::Clip>* holder,
                                        ZUtils::WorkItem** out) = 0;
    // Whether the store gives a clip for the key.
    virtual bool hasClip(const ChunkKey* key) = 0;
    // The planet the store fetches clips for: a planet that lists the store gives
    // itself as it lists it. The store does not hold it (the planet holds the store);
    // of the planets given, the first that has not left is the store's planet.
    virtual ZUtils::Result setPlanet(Planet* planet) = 0;
    // The planet with a reference for the caller, or null.
    virtual ZUtils::Result getPlanet(Planet** out) = 0;
    // A planet given before that no longer lists the store (it is being freed, or
    // reads its list anew) leaves it; the store never reaches it again. 0.
    virtual ZUtils::Result forgetPlanet(Planet* planet) = 0;
};

inline constexpr ZUtils::Result kClipServerUnavailable = ZUtils::resultCode(0x80041701);

inline constexpr ZUtils::UUID kClipStoreClass = ZUtils::UUID::literal("{7B7A51AB-1E31-11DB-9069-00FF90B54E33}");

} // namespace HV
