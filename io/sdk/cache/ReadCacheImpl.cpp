/*
 * Hands out blocks of an object's data, found by object and rounded offset, and bounds the memory
 * of blocks that sit idle. getBlock gives its caller one reference and one use for each success.
 * The maps hold plain pointers, while the idle list holds a reference to each block in it, so a
 * block outside the list lives only as long as its users keep it. When evict or removeObject lets
 * go of a block, its map entry goes first, because dropping the list's reference may destroy it.
 */
#include "ReadCacheImpl.h"

#include "CacheBlockImpl.h"
#include "IOLog.h"
#include "zutils/Allocator.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"

namespace ZIO {

ReadCacheImpl::ReadCacheImpl()
{
    if (ZUtils::succeeded(mStatsManager.create(ZUtils::CStatsManager::kCLSID)))
        mStatsManager->addProvider(this);
}

ReadCacheImpl::~ReadCacheImpl()
{
    if (mStatsManager)
        mStatsManager->removeProvider(this);
    // This empties the idle list, so the loop below meets only blocks that someone still uses.
    clear();
    // Blocks still in use live on with their users, without a cache.
    for (auto& object : mObjects)
        for (auto& entry : object.value)
            entry.value->mCache = nullptr;
}

CacheBlockImpl* ReadCacheImpl::findBlock(CacheObject* object, uint64_t roundedOffset)
{
    BlockMap* blocks = mObjects.find(object);
    if (!blocks)
        return nullptr;
    CacheBlockImpl** block = blocks->find(roundedOffset);
    return block ? *block : nullptr;
}

ZUtils::Result ReadCacheImpl::getBlock(CacheObject* object, uint64_t offset, CacheBlock** out)
{
    *out = nullptr;
    uint32_t blockSize = object->blockSize();
    if (blockSize == 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, ioCategory());
    // Blocks start at multiples of the block size: with 4096, offset 8500 gives 8500 - 308 = 8192.
    uint64_t rounded = offset - offset % blockSize;

    if (CacheBlockImpl* found = findBlock(object, rounded)) {
        found->addRef();
        found->addUse();
        *out = found;
        return ZUtils::kSuccess;
    }

    uint64_t objectSize = object->size();
    // The last block is cut to the object's end: size 9000 and start 8192 leave 808 bytes. A start
    // at or past the end gives 0 instead of wrapping around.
    uint64_t left = objectSize > rounded ? objectSize - rounded : 0;
    uint32_t size = left < blockSize ? static_cast<uint32_t>(left) : blockSize;
    CacheBlockImpl* block =
        new (ZUtils::CAllocator::theAllocator()) CacheBlockImpl(this, object, rounded, size, blockSize);
    if (!block)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    BlockMap* blocks = mObjects.findOrAdd(object);
    // The data is checked before the insert, so a block without memory never gets into the map.
    if (!block->getData() || !blocks || !blocks->insert(rounded, block)) {
        block->release();
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    }
    // Passing through the idle list makes room for the new block, as older idle blocks are evicted
    // there once the limit is reached.
    putIntoIdleList(block);
    block->addUse();
    *out = block; // the creation reference
    return ZUtils::kSuccess;
}

bool ReadCacheImpl::isCached(CacheObject* object, uint64_t offset)
{
    uint32_t blockSize = object->blockSize();
    if (blockSize == 0)
        return false;
    return findBlock(object, offset - offset % blockSize) != nullptr;
}

void ReadCacheImpl::putIntoIdleList(CacheBlockImpl* block)
{
    // The test comes before the block is counted, so the total can pass the limit by part of a
    // block: with a limit of 100 kB and blocks of 64 kB, the second goes in at 64 and makes 128.
    // With a limit of 0 the loop ends at the empty list and the block still goes in.
    while (mUsed >= mLimit && mIdleTail)
        evict(mIdleTail, nullptr);
    block->addRef();
    block->mIdlePrevious = nullptr;
    block->mIdleNext = mIdleHead;
    if (mIdleHead)
        mIdleHead->mIdlePrevious = block;
    else
        mIdleTail = block;
    mIdleHead = block;
    block->mIdle = true;
    mUsed += block->mCapacity;
}

void ReadCacheImpl::takeFromIdleList(CacheBlockImpl* block)
{
    if (block->mIdlePrevious)
        block->mIdlePrevious->mIdleNext = block->mIdleNext;
    else
        mIdleHead = block->mIdleNext;
    if (block->mIdleNext)
        block->mIdleNext->mIdlePrevious = block->mIdlePrevious;
    else
        mIdleTail = block->mIdlePrevious;
    block->mIdlePrevious = nullptr;
    block->mIdleNext = nullptr;
    block->mIdle = false;
    mUsed -= block->mCapacity;
    // Last, because it may destroy the block; the links and the byte count must be settled by
    // then.
    block->release();
}

void ReadCacheImpl::removeFromMaps(CacheBlockImpl* block, CacheObject* object)
{
    if (!object)
        return;
    BlockMap* blocks = mObjects.find(object);
    if (!blocks)
        return;
    CacheBlockImpl** entry = blocks->find(block->mOffset);
    // Another block may stand at this offset by now, and its entry must stay.
    if (!entry || *entry != block)
        return;
    blocks->remove(block->mOffset);
    if (blocks->empty())
        mObjects.remove(object);
}

ZUtils::Result ReadCacheImpl::evict(CacheBlock* block, CacheObject* object)
{
    // Only this cache makes blocks.
    CacheBlockImpl* own = static_cast<CacheBlockImpl*>(block);
    // A block in use leaves the map as well: its users keep it, but the next getBlock for that
    // offset makes a new one.
    removeFromMaps(own, object ? object : own->mObject);
    if (own->mIdle)
        takeFromIdleList(own); // may drop the last reference
    return ZUtils::kSuccess;
}

ZUtils::Result ReadCacheImpl::clear()
{
    while (mIdleHead)
        evict(mIdleHead, nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result ReadCacheImpl::setLimit(uint32_t bytes)
{
    mLimit = bytes;
    while (mUsed > mLimit && mIdleTail)
        evict(mIdleTail, nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result ReadCacheImpl::removeObject(CacheObject* object)
{
    BlockMap* blocks = mObjects.find(object);
    if (!blocks)
        return ZUtils::kSuccess;
    // Collect first: dropping the list's reference may destroy a block.
    ZUtils::Vector<CacheBlockImpl*> idle;
    for (auto& entry : *blocks) {
        CacheBlockImpl* block = entry.value;
        block->mObject = nullptr; // blocks in use live on, never to be read again
        if (block->mIdle)
            idle.add(block);
    }
    // This destroys the map that blocks points to, so it has to follow the loop. The idle blocks
    // are still held by the list's references.
    mObjects.remove(object);
    for (CacheBlockImpl* block : idle)
        takeFromIdleList(block);
    return ZUtils::kSuccess;
}

ZUtils::Result ReadCacheImpl::invalidateRange(CacheObject* object, uint64_t from, uint64_t to)
{
    uint32_t blockSize = object->blockSize();
    BlockMap* blocks = mObjects.find(object);
    if (blockSize == 0 || !blocks)
        return ZUtils::kSuccess;
    uint64_t size = object->size();
    // A start past the end is pulled back to the end, so that the block holding the end, which may
    // have been cut short, is included: with size 10000 and blocks of 4096, from 20000 becomes
    // 10000, then 8192. The end of the range, to, is exclusive.
    if (from > size)
        from = size;
    from -= from % blockSize;

    // Collect first: giving a use back may evict, which changes the map.
    ZUtils::Vector<CacheBlockImpl*> touched;
    for (auto it = blocks->lowerBound(from); it.valid() && it->key < to; ++it) {
        // The reference keeps the block alive through removeUse below, until the matching release.
        it->value->addRef();
        it->value->addUse();
        touched.add(it->value);
    }
    for (CacheBlockImpl* block : touched) {
        block->invalidate();
        block->removeUse(); // evicts it unless someone else uses it
        block->release();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ReadCacheImpl::updateStatistics(uint32_t, float)
{
    // The statistic is given the address of mStatisticText, so later updates change that same
    // member.
    if (!mStatistic)
        mStatistic = ZUtils::make<ZUtils::StatisticImpl>("IO Cache", ioCategory(), 1, &mStatisticText);
    mStatisticText = ZUtils::String();
    mStatisticText.printf("Used: %d kB, Max: %d kB", static_cast<int>(mUsed >> 10), static_cast<int>(mLimit >> 10));
    return ZUtils::kSuccess;
}

ZUtils::Result ReadCacheImpl::getStatistics(ZUtils::UnknownCollector* collector)
{
    if (!collector)
        return ZUtils::kFailure;
    if (mStatistic) {
        ZUtils::Unknown* statistic = static_cast<ZUtils::Statistic*>(mStatistic.get());
        collector->add(1, &statistic);
    }
    return ZUtils::kSuccess;
}

} // namespace ZIO
