// What the setters of the planet and the sky bodies share: the field takes the value
// given, and the object is marked changed only when the value differs. Every such
// setter answers kSuccess.
//
//     return storeChanged(mRadius, radius, [this] { markChanged(); });
//     return storeChanged(std::tie(mStart, mEnd), {start, end}, [this] { markChanged(); });
#pragma once

#include <tuple>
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

// The same for fields set together, tied with std::tie: every field takes its value,
// and the object is marked changed once, when any value differs.
template <class... T, class Changed>
ZUtils::Result storeChanged(std::tuple<T&...> fields, const std::tuple<std::type_identity_t<T>...>& values,
                            Changed changed)
{
    if (fields != values) {
        fields = values;
        changed();
    }
    return ZUtils::kSuccess;
}

} // namespace HV
