/*
 * Constructs nodes in place in raw aligned blocks and keeps the first node of each free group on a
 * stack. Taking a group pops that stack, adding a block when it is empty; the last of four
 * releases pushes the group back. setContext must come first, since nodes are built with its
 * context pointer.
 */
#include "PlanetNodePool.h"

#include <new>

namespace HV {

void PlanetNodePool::setContext(const PatchTopology* topology, PlanetNodeContext* context)
{
    clear();
    mTopology = topology;
    mContext = context;
    grow();
}

bool PlanetNodePool::grow()
{
    void* memory = ::operator new(sizeof(PlanetNode) * kBlockSize, std::align_val_t(alignof(PlanetNode)), std::nothrow);
    if (!memory)
        return false;
    // With one block already held this reserves 2 * 128 = 256 entries, one for each group there
    // will be, so later pushes never reallocate.
    mFreeGroups.reserve((mBlocks.size() + 1) * (kBlockSize / kGroupSize));
    mBlocks.push_back(static_cast<PlanetNode*>(memory));
    PlanetNode* block = mBlocks.back();
    for (uint32_t i = 0; i < kBlockSize; ++i) {
        new (block + i) PlanetNode(mContext);
        block[i].poolGroupIndex = static_cast<uint8_t>(i % kGroupSize);
    }
    // Taken in address order.
    for (uint32_t group = kBlockSize / kGroupSize; group-- > 0;)
        mFreeGroups.push_back(block + group * kGroupSize);
    return true;
}

PlanetNode* PlanetNodePool::allocateGroup()
{
    if (mFreeGroups.empty() && !grow())
        return nullptr;
    PlanetNode* first = mFreeGroups.back();
    mFreeGroups.pop_back();
    first->poolGroupFree = 0;
    // The group the next split gets: its nodes are written whole then, so they are
    // fetched now, while this group is filled.
    if (!mFreeGroups.empty())
#pragma GCC unroll 16
        for (size_t offset = 0; offset < kGroupSize * sizeof(PlanetNode); offset += 64)
            __builtin_prefetch(reinterpret_cast<const char*>(mFreeGroups.back()) + offset, 1);
    return first;
}

PlanetNode* PlanetNodePool::allocate()
{
    PlanetNode* first = allocateGroup();
    // Counts the three unused neighbours as already released, so releasing this node alone brings
    // the count to 4.
    if (first)
        first->poolGroupFree = kGroupSize - 1;
    return first;
}

void PlanetNodePool::freeGroup(PlanetNode* first)
{
    mFreeGroups.push_back(first);
}

void PlanetNodePool::clear()
{
    // Nodes still handed out are destroyed too: pointers to them dangle afterwards.
    for (PlanetNode* block : mBlocks) {
        for (uint32_t i = 0; i < kBlockSize; ++i)
            block[i].~PlanetNode();
        ::operator delete(block, std::align_val_t(alignof(PlanetNode)));
    }
    mBlocks.clear();
    mFreeGroups.clear();
}

} // namespace HV
