// How the machine's operations hand objects out: one object with a reference, or a
// list through the count-and-array idiom.
#pragma once

#include <stdint.h>

#include <algorithm>

#include "zutils/Result.h"

namespace ZAnimation {

// Gives the held object (or null) with a reference for the caller. 0.
template <class T>
ZUtils::Result handOut(T* held, T** out)
{
    *out = held;
    if (held)
        held->addRef();
    return ZUtils::kSuccess;
}

// No array: stores the number of items in *count. An array and a count: copies at
// most *count items. An array alone: copies all. Neither: raises kInvalidData. Each
// copied object gets a reference for the caller.
template <class T, class Items>
ZUtils::Result copyOut(const Items& items, uint32_t* count, T* out[])
{
    if (!out) {
        if (!count)
            return ZUtils::raiseError(ZUtils::kInvalidData);
        *count = static_cast<uint32_t>(items.size());
        return ZUtils::kSuccess;
    }
    size_t copied = count ? std::min<size_t>(*count, items.size()) : items.size();
    for (size_t i = 0; i < copied; ++i) {
        out[i] = items[i];
        out[i]->addRef();
    }
    if (count)
        *count = static_cast<uint32_t>(copied);
    return ZUtils::kSuccess;
}

} // namespace ZAnimation
