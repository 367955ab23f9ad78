// The entries of a list that a description, control or handler keeps, answered by
// index: a value copied out, or an object handed out with a reference of its own (the
// out parameter is null first, and stays null for a null entry). An index out of range
// raises 0x80000003.
//
//     ZUtils::Result getControl(uint32_t index, Control** out) { return handOutItemAt(mControls, index, out); }
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/DescriptionServices.h"
#include "zutils/Ptr.h"

namespace ZStudio {

template <class T>
ZUtils::Result copyItemAt(const std::vector<T>& items, uint32_t index, T* out)
{
    if (index >= items.size())
        return raiseIndexError();
    *out = items[index];
    return ZUtils::kSuccess;
}

template <class T, class Held>
ZUtils::Result handOutItemAt(const std::vector<ZUtils::Ptr<Held>>& items, uint32_t index, T** out)
{
    *out = nullptr;
    if (index >= items.size())
        return raiseIndexError();
    *out = items[index].get();
    if (*out)
        (*out)->addRef();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
