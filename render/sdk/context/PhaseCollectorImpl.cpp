/*
 * Stores a growing run of 32-bit values and reads it back through a moving position. add appends
 * at mCount, while next and skip advance mPosition but never past mCount, so remaining cannot wrap
 * below zero. When release leaves one reference on a pooled collector, it goes back to its
 * factory.
 */
#include "PhaseCollectorImpl.h"

#include <algorithm>

#include "PhaseCollectorPool.h"
#include "zutils/Ptr.h"

namespace ZRender {

uint32_t PhaseCollectorImpl::release()
{
    // Read before the count drops, since Implement::release may destroy this object when no pool
    // holds a reference.
    PhaseCollectorPool* pool = mPool;
    uint32_t count = Implement::release();
    // Only the pool's reference is left: the user is done with it.
    if (count == 1 && pool)
        pool->giveBack(this);
    return count;
}

ZUtils::Result PhaseCollectorImpl::next(uint32_t n, uint32_t* out, uint32_t* fetched)
{
    // With n 5 and three values left, three are copied, fetched becomes 3 and the answer is kEnd.
    uint32_t count = std::min(n, remaining());
    for (uint32_t i = 0; i < count; ++i)
        out[i] = valueAt(mPosition + i);
    mPosition += count;
    if (fetched)
        *fetched = count;
    return count < n ? ZUtils::kEnd : ZUtils::kSuccess;
}

ZUtils::Result PhaseCollectorImpl::skip(uint32_t n)
{
    uint32_t count = std::min(n, remaining());
    mPosition += count;
    return count < n ? ZUtils::kEnd : ZUtils::kSuccess;
}

ZUtils::Result PhaseCollectorImpl::clone(ZUtils::EnumUInt32** out)
{
    // mPool stays null in the copy, so its release never calls giveBack.
    auto copy = ZUtils::make<PhaseCollectorImpl>();
    if (!copy) {
        *out = nullptr;
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    copy->mCount = mCount;
    std::copy_n(mInline, kInline, copy->mInline);
    copy->mOverflow = mOverflow;
    *out = copy.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PhaseCollectorImpl::add(uint32_t n, const uint32_t* values)
{
    for (uint32_t i = 0; i < n; ++i) {
        // The ninth value finds mCount at 8 and becomes mOverflow[0], where valueAt(8) looks for
        // it.
        if (mCount < kInline)
            mInline[mCount] = values[i];
        else
            mOverflow.push_back(values[i]);
        ++mCount;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PhaseCollectorImpl::reserve(uint32_t n)
{
    // Room is kept anyway; asking for none empties the collector.
    if (n == 0)
        empty();
    return ZUtils::kSuccess;
}

void PhaseCollectorImpl::empty()
{
    mCount = 0;
    mPosition = 0;
    mOverflow = {};
}

} // namespace ZRender
