// The pool of chunk textures shared by every planet: textures the data creators made
// for a chunk, kept after the chunk is dropped so that coming back to it reuses them.
// Typed buckets keep textures under (planet, texture type, chunk key); a type with a
// bucket of its own is managed separately, every other type shares the default
// bucket. Three modified-map caches (0 colour, 1 material type, 2 height with images)
// keep what the GPU modifiers made under (planet, chunk key). Each store has a byte
// budget and drops its least recently used entries to make room. Safe to call from
// any thread.
//
//     ZUtils::Ptr<HV::Texture> texture;
//     if (cache->find(planet, type, key, texture.put()) != ZUtils::kSuccess) {
//         ... make the texture ...
//         cache->store(planet, type, key, texture.get());
//     }
#pragma once

#include <stdint.h>

#include "planet/ChunkKey.h"
#include "planet/Planet.h"
#include "planet/Texture.h"
#include "zimagetools/ImageTools.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

class PlanetTextureCache : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlanetTextureCache, ZUtils::Unknown, "{224967CA-EF41-11E0-B250-90FBA6984601}");

    // Budgets change only while the bucket holds nothing (else kFailure raised).
    virtual ZUtils::Result setDefaultBudget(uint32_t bytes) = 0;
    virtual uint32_t getDefaultBudget() = 0;
    virtual uint32_t getDefaultUsed() = 0;
    // A type without a bucket gets one and is managed separately from then on.
    virtual ZUtils::Result setBudget(uint32_t type, uint32_t bytes) = 0;
    // kFailure raised for a type that is not managed separately.
    virtual ZUtils::Result getBudget(uint32_t type, uint32_t* bytes) = 0;
    virtual ZUtils::Result getUsed(uint32_t type, uint32_t* bytes) = 0;
    // 0 kept (or kept already); kFalse not kept (origin flags, excluded type, no
    // budget); kInvalidData larger than the bucket's whole budget.
    virtual ZUtils::Result store(Planet* planet, uint32_t type, const ChunkKey& key, Texture* texture) = 0;
    // 0 with the texture; kFalse for a type excluded for the planet; kFailure (not
    // raised) when there is none.
    virtual ZUtils::Result find(Planet* planet, uint32_t type, const ChunkKey& key, Texture** out) = 0;
    // Drops every entry that belongs to the planet.
    virtual ZUtils::Result forgetPlanet(Planet* planet) = 0;
    // The modified-map caches, index 0 to 2 (kFailure raised for any other).
    virtual ZUtils::Result storeModified(Planet* planet, int32_t index, const ChunkKey& key, Texture* texture) = 0;
    virtual ZUtils::Result storeModifiedWithImage(Planet* planet, int32_t index, const ChunkKey& key,
                                                  ZImageTools::Image* image, Texture* texture) = 0;
    // kFailure (not raised) when there is none or the index is out of range.
    virtual ZUtils::Result findModified(Planet* planet, int32_t index, const ChunkKey& key, Texture** out) = 0;
    virtual ZUtils::Result findModifiedWithImage(Planet* planet, int32_t index, const ChunkKey& key,
                                                 ZImageTools::Image** image, Texture** texture) = 0;
};

inline constexpr ZUtils::UUID kPlanetTextureCacheClass =
    ZUtils::UUID::literal("{224967CB-EF41-11E0-B250-90FBA6984601}");

} // namespace HV
