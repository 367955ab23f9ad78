// What the level-of-detail nodes of a planet share while the planet updates them: the
// node pool, the chunk slots the drawing nodes join, the camera, the planet's placement
// and the source of chunk runtimes.
#pragma once

#include <stdint.h>

#include <vector>

#include "planet/ChunkKey.h"
#include "planet/ChunkRuntime.h"
#include "planet/PlanetParts.h"
#include "task/Asset.h"
#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Vector.h"
#include "zutils/InlineVector.h"
#include "zutils/Ptr.h"

namespace HV {

class PlanetHeightImages;
class PlanetNode;
class PlanetNodePool;

// The nodes drawing from one chunk slot, the first two of them inside the slot: a node
// joining or leaving a slot of one or two nodes (the usual case) touches only the
// slot's line.
using SlotNodeList = ZUtils::InlineVector<PlanetNode*, 2>;

// One chunk being drawn: its runtime, the nodes drawing from it and their box. One
// cache line: a node joining or leaving a slot of up to two nodes touches only it.
struct alignas(64) PlanetChunkSlot {
    // None while the slot is free.
    ChunkRuntime* runtime = nullptr;
    ZMath::Box3f box;
    // Set when a node joins or leaves; the box is rebuilt from the nodes then.
    bool changed = true;
    SlotNodeList nodes;
};

// Gives the runtime of a chunk key, making it when there is none (the planet).
class ChunkRuntimeSource {
public:
    // With a reference; kFailure when no runtime could be had.
    virtual ZUtils::Result getChunkRuntime(const ChunkKey& key, ChunkRuntime** out) = 0;
    // Starts fetching where the source keeps the key's runtime, which asking for it and
    // its end read first; nothing else changes.
    virtual void prefetchPlace(const ChunkKey& key) const = 0;

protected:
    ~ChunkRuntimeSource() = default;
};

struct PlanetNodeContext {
    PlanetNodePool* pool = nullptr;
    std::vector<PlanetChunkSlot> slots = std::vector<PlanetChunkSlot>(16);
    // The camera in planet units (planet-local position divided by the radius).
    ZMath::Vec3<float> cameraPosition{0.0f};
    ZMath::Vec3<float> cameraWorldPosition{0.0f};
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    ChunkRuntimeSource* chunks = nullptr;
    // The planet's radius (distances are measured in it) and the reference radius the
    // patches are built on.
    float radius = 1.0f;
    float referenceRadius = 1.0f;
    float heightScale = 1.0f;
    // The planet's cache of chunk height images; without it patches lie on the
    // reference sphere.
    PlanetHeightImages* heightImages = nullptr;
    // From this chunk level on, nodes hand their rotation frame to the draws.
    uint32_t detailStartLevel = 1000;
    // The planet's global renderers, copied by every update.
    std::vector<ZUtils::Ptr<Renderer>> renderers;
    // Where a node collects the handles its chunk's renderers draw from before it keeps
    // them (kept here so that its storage is reused).
    std::vector<ZUtils::Ptr<AssetHandle>> collectedAssets;
};

} // namespace HV
