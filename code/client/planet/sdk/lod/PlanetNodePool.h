// The nodes of one planet, allocated in blocks of 512 and handed out in groups of four
// neighbours in memory: the four children of a split come from one group, so the
// update, which works on siblings together, reads them from consecutive memory.
// Splitting and merging allocate nothing per node.
#pragma once

#include <stdint.h>

#include <vector>

#include "PlanetNode.h"

namespace HV {

class PlanetNodePool {
public:
    static constexpr uint32_t kBlockSize = 512;
    static constexpr uint32_t kGroupSize = 4;

    PlanetNodePool() = default;
    PlanetNodePool(const PlanetNodePool&) = delete;
    PlanetNodePool& operator=(const PlanetNodePool&) = delete;
    ~PlanetNodePool() { clear(); }

    // Clears the pool, remembers what every node is built with and grows one block.
    void setContext(const PatchTopology* topology, PlanetNodeContext* context);
    // A reset node with a group of its own (the other three stay unused until it is
    // released), or none when no block can be had.
    PlanetNode* allocate();
    // Four reset nodes side by side (the first is returned), or none when no block can
    // be had.
    PlanetNode* allocateGroup();
    // Resets the node; its group is free again once all four are released. In line:
    // every destroyed node comes through here.
    void release(PlanetNode* node)
    {
        node->reset();
        PlanetNode* first = node - node->poolGroupIndex;
        if (++first->poolGroupFree == kGroupSize)
            freeGroup(first);
    }
    // Destroys every node of every block.
    void clear();

    size_t blockCount() const { return mBlocks.size(); }
    // The patch every node draws (the nodes keep no pointer to it).
    const PatchTopology* topology() const { return mTopology; }

private:
    bool grow();
    // Out of line: a group comes free once in four releases, and growing the vector
    // (which never happens) would make every release save registers for it.
    void freeGroup(PlanetNode* first);

    // The first nodes of the free groups, the most recently freed on top; as large as
    // every group of every block, so releasing never allocates.
    std::vector<PlanetNode*> mFreeGroups;
    std::vector<PlanetNode*> mBlocks;
    const PatchTopology* mTopology = nullptr;
    PlanetNodeContext* mContext = nullptr;
};

} // namespace HV
