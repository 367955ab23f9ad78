/*
 * Recycles collectors between a list of waiting ones and a set of those in use, both guarded by
 * one mutex. createInstance enters a collector in the set before handing it out, and the
 * collector's own release leads back to giveBack, which empties and shelves it.
 */
#include "PhaseCollectorPool.h"

namespace ZRender {

PhaseCollectorPool::~PhaseCollectorPool()
{
    std::vector<PhaseCollectorImpl*> held;
    {
        std::lock_guard lock(mMutex);
        held.swap(mPooled);
        held.insert(held.end(), mHandedOut.begin(), mHandedOut.end());
        mHandedOut.clear();
        // Cleared before the pool's references are dropped, so that release does not call back
        // into a pool being destroyed.
        for (PhaseCollectorImpl* collector : held)
            collector->mPool = nullptr;
    }
    for (PhaseCollectorImpl* collector : held)
        collector->release();
}

ZUtils::Result PhaseCollectorPool::createInstance(ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    if (outer)
        return ZUtils::raiseError(ZUtils::kNoAggregation);
    PhaseCollectorImpl* collector = nullptr;
    {
        std::lock_guard lock(mMutex);
        if (!mPooled.empty()) {
            collector = mPooled.back();
            mPooled.pop_back();
        }
    }
    if (!collector) {
        collector = new (ZUtils::CAllocator::theAllocator()) PhaseCollectorImpl();
        if (!collector)
            return allocationFailed(out);
        collector->mPool = this;
    }
    {
        // Entered before the query: giveBack ignores a collector missing from the set, which would
        // then never return to the pool.
        std::lock_guard lock(mMutex);
        mHandedOut.insert(collector);
    }
    ZUtils::Result result = collector->queryInterface(iid, out);
    // A failed query leaves only the pool's reference: the collector goes back.
    if (ZUtils::failed(result))
        giveBack(collector);
    return result;
}

void PhaseCollectorPool::giveBack(PhaseCollectorImpl* collector)
{
    std::lock_guard lock(mMutex);
    // erase answers 0 for a collector already given back, so it cannot enter mPooled twice.
    if (!mHandedOut.erase(collector))
        return;
    collector->empty();
    mPooled.push_back(collector);
}

size_t PhaseCollectorPool::pooledCount()
{
    std::lock_guard lock(mMutex);
    return mPooled.size();
}

} // namespace ZRender
