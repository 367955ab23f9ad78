// The nodes of one planet, allocated in blocks of 512 and recycled through a free list,
// so that splitting and merging allocate nothing per node.
#pragma once

#include <stdint.h>

#include <vector>

#include "PlanetNode.h"

namespace HV {

class PlanetNodePool {
public:
    static constexpr uint32_t kBlockSize = 512;

    PlanetNodePool() = default;
    PlanetNodePool(const PlanetNodePool&) = delete;
    PlanetNodePool& operator=(const PlanetNodePool&) = delete;
    ~PlanetNodePool() { clear(); }

    // Clears the pool, remembers what every node is built with and grows one block.
    void setContext(const PatchTopology* topology, PlanetNodeContext* context);
    // A reset node, or none when no block can be had.
    PlanetNode* allocate();
    // Resets the node and puts it back at the head of the free list.
    void release(PlanetNode* node);
    // Destroys every node of every block.
    void clear();

    size_t blockCount() const { return mBlocks.size(); }

private:
    bool grow();

    PlanetNode* mFree = nullptr;
    std::vector<PlanetNode*> mBlocks;
    const PatchTopology* mTopology = nullptr;
    PlanetNodeContext* mContext = nullptr;
};

} // namespace HV
