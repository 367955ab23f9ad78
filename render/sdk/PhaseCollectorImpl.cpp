/*
 * Keeps a growing list of values and a read position that next and skip advance, stopping at the
 * end of the list.
 */
#include "PhaseCollectorImpl.h"

#include <algorithm>

#include "zutils/Ptr.h"

namespace ZRender {

ZUtils::Result PhaseCollectorImpl::next(uint32_t n, uint32_t* out, uint32_t* fetched)
{
    // With 5 values and the position at 3, next(4) copies 2, moves to 5 and returns kEnd.
    uint32_t count = std::min(n, remaining());
    std::copy_n(mValues.begin() + mPosition, count, out);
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

ZUtils::Result PhaseCollectorImpl::reset()
{
    mPosition = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result PhaseCollectorImpl::clone(ZUtils::EnumUInt32** out)
{
    auto copy = ZUtils::make<PhaseCollectorImpl>();
    if (!copy) {
        *out = nullptr;
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    copy->mValues = mValues;
    *out = copy.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PhaseCollectorImpl::add(uint32_t n, const uint32_t* values)
{
    // The position stays put, so values added after a kEnd can still be read.
    mValues.insert(mValues.end(), values, values + n);
    return ZUtils::kSuccess;
}

ZUtils::Result PhaseCollectorImpl::reserve(uint32_t n)
{
    if (n == 0) {
        mValues = {};
        // Must go with the emptied list: remaining subtracts the position from the size and would
        // wrap.
        mPosition = 0;
    } else {
        mValues.reserve(n);
    }
    return ZUtils::kSuccess;
}

} // namespace ZRender
