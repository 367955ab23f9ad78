// The planet's registry of chunk runtimes: the runtime of a chunk key, made from the
// chunk store's chunk asset on the first request and kept (without a reference) until
// its last user lets it go, and the chunk slot it draws through.
//
//     HV::ChunkRuntimeRegistry chunks(planet, context.slots);
//     chunks.setStore(store);
//     ZUtils::Ptr<HV::ChunkRuntime> runtime;
//     chunks.getChunkRuntime({0, 1, 1, 0}, runtime.put());   // made, or the live one
#pragma once

#include <stdint.h>

#include <vector>

#include "ChunkKeyMap.h"
#include "PlanetChunkSlots.h"
#include "PlanetNodeContext.h"
#include "planet/ChunkRuntime.h"
#include "planet/PlanetParts.h"

namespace HV {

class ChunkRuntimeImpl;
class Planet;

class ChunkRuntimeRegistry final : public ChunkRuntimeSource {
public:
    ChunkRuntimeRegistry(Planet* planet, std::vector<PlanetChunkSlot>& slots) : mPlanet(planet), mSlots(slots) {}
    // Runtimes still alive no longer report their end here.
    ~ChunkRuntimeRegistry();
    ChunkRuntimeRegistry(const ChunkRuntimeRegistry&) = delete;
    ChunkRuntimeRegistry& operator=(const ChunkRuntimeRegistry&) = delete;

    // The store that gives the chunk assets of new runtimes (not held: the planet holds it).
    void setStore(Store* store) { mStore = store; }

    // The live runtime of the key, or a new one in a free slot; with a reference.
    // kFailure when there is no store or it has no chunk asset for the key (a later
    // call asks the store again).
    ZUtils::Result getChunkRuntime(const ChunkKey& key, ChunkRuntime** out) override;
    // The key's place in the registry, which a request looks up and the runtime's end
    // erases.
    void prefetchPlace(const ChunkKey& key) const override { mRuntimes.prefetch(key); }
    // The live runtime without making one; kFailure when there is none.
    ZUtils::Result findChunkRuntime(const ChunkKey& key, ChunkRuntime** out);
    // kFailure for a free slot or an index past the slots.
    ZUtils::Result getChunkRuntimeAt(uint32_t slot, ChunkRuntime** out);
    // No reference added; null for a free slot or an index past the slots.
    ChunkRuntime* slotRuntime(uint32_t slot);
    // A runtime's end: its key leaves the registry and its slot is freed.
    void release(ChunkRuntimeImpl* runtime);

    size_t liveCount() const;
    PlanetChunkSlots& slots() { return mSlots; }

private:
    Planet* mPlanet;
    Store* mStore = nullptr;
    PlanetChunkSlots mSlots;
    // An entry without a runtime stands for a key the store had nothing for. Hashed in
    // one array: the nodes look chunks up by key on every split, and their runtimes go
    // on every merge.
    ChunkKeyMap<ChunkRuntimeImpl*> mRuntimes;
};

} // namespace HV
