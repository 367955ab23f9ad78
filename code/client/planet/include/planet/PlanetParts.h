// The objects a planet links and stores with itself: its chunk store, its atmosphere,
// its detail settings, its global renderers and its clip stores. Each is a stored
// object of the scene databases; only what the planet itself calls is declared here.
#pragma once

#include <stdint.h>

#include "planet/ChunkKey.h"
#include "task/Asset.h"
#include "zrender/Renderable.h"
#include "zutils/Unknown.h"

namespace HV {

class Planet;

// The chunk store: the chunk assets of a planet by chunk key.
class Store : public ZUtils::Unknown {
public:
    Z_INTERFACE(Store, ZUtils::Unknown, "{C6AAD88E-1CB0-11DB-88F7-00508DE5EA5D}");
};

class Atmosphere : public ZUtils::Unknown {
public:
    Z_INTERFACE(Atmosphere, ZUtils::Unknown, "{293C833A-6F4A-11DB-88F7-00508DE5EA5D}");
};

class PlanetDetailSettings : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlanetDetailSettings, ZUtils::Unknown, "{456E33F6-91E9-11E0-B250-90FBA6984601}");
};

// A renderer of one of the planet's parts (ocean, buildings, sprinkles ...).
class Renderer : public ZRender::Renderable {
public:
    Z_INTERFACE(Renderer, ZRender::Renderable, "{F785186C-6381-11DB-88F7-00508DE5EA5D}");
};

// A source of chunk clips.
class ClipStore : public ZUtils::Unknown {
public:
    Z_INTERFACE(ClipStore, ZUtils::Unknown, "{7B7A51AA-1E31-11DB-9069-00FF90B54E33}");

    // The planet the store fetches clips for (held).
    virtual ZUtils::Result setPlanet(Planet* planet) = 0;
};

// The live state of one chunk of a planet: its assets by category and key, its key
// and the chunk slot the planet gave it.
class ChunkRuntime : public AssetSource {
public:
    Z_INTERFACE(ChunkRuntime, AssetSource, "{327B2A8B-8090-11DB-8F00-000FEA25C2F5}");

    // With a reference.
    virtual ZUtils::Result getPlanet(Planet** out) = 0;
    virtual uint32_t getSlotIndex() = 0;
    virtual const ChunkKey& getKey() = 0;
    // With a reference; none when unset.
    virtual ZUtils::Result getRenderer(Renderer** out) = 0;
};

} // namespace HV
