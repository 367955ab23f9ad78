// What the planet's setters share: the field takes the value given, and the object is
// marked changed only when the value differs. Every such setter answers kSuccess.
//
//     return storeChanged(mRadius, radius, [this] { markChanged(); });
#pragma once

#include <type_traits>

#include "zutils/Result.h"

namespace HV {

template <class T, class Changed>
ZUtils::Result storeChanged(T& field, const std::type_identity_t<T>& value, Changed changed)
{
    if (field != value) {
        field = value;
        changed();
    }
    return ZUtils::kSuccess;
}

} // namespace HV
