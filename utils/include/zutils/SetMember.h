// The body of a setter that only keeps its value, written in the class:
//
//     ZUtils::Result setEnabled(bool enabled) override { return ZUtils::setMember(mEnabled, enabled); }
#pragma once

#include <utility>

#include "zutils/Result.h"

namespace ZUtils {

// Keeps `value` in `member`; kSuccess.
template <class Member, class Value>
Result setMember(Member& member, Value&& value)
{
    member = std::forward<Value>(value);
    return kSuccess;
}

} // namespace ZUtils
