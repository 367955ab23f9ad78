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
    PlanetNode* block = static_cast<PlanetNode*>(memory);
    for (uint32_t i = 0; i < kBlockSize; ++i)
        new (block + i) PlanetNode(mTopology, mContext);
    for (uint32_t i = 0; i + 1 < kBlockSize; ++i)
        block[i].nextFree = block + i + 1;
    if (mFree) {
        block[kBlockSize - 1].nextFree = mFree->nextFree;
        mFree->nextFree = block;
    } else {
        mFree = block;
    }
    mBlocks.push_back(block);
    return true;
}

PlanetNode* PlanetNodePool::allocate()
{
    if (!mFree || (!mFree->nextFree && !grow()))
        return nullptr;
    PlanetNode* node = mFree;
    mFree = node->nextFree;
    node->nextFree = nullptr;
    return node;
}

void PlanetNodePool::release(PlanetNode* node)
{
    node->reset();
    node->nextFree = mFree;
    mFree = node;
}

void PlanetNodePool::clear()
{
    for (PlanetNode* block : mBlocks) {
        for (uint32_t i = 0; i < kBlockSize; ++i)
            block[i].~PlanetNode();
        ::operator delete(block, std::align_val_t(alignof(PlanetNode)));
    }
    mBlocks.clear();
    mFree = nullptr;
}

} // namespace HV
