// Counts read from stored data (lists of nodes and references) are bounded before they
// drive a loop or size anything: stored data may come from downloads.
#pragma once

#include <stddef.h>

#include "zutils/Result.h"

namespace ZIO {
class Codec;
}

namespace ZScene {

// More elements than any scene object keeps in one list.
inline constexpr size_t kMaxStoredCount = size_t(1) << 20;

// kSuccess, or kInvalidData raised ("Stored count out of range", category "io").
ZUtils::Result checkStoredCount(size_t count);

// Opens the group `group` and codes its "size": the count to write, or the count read,
// which is checked as above.
ZUtils::Result beginCountedGroup(ZIO::Codec* codec, const char* group, size_t& size);

} // namespace ZScene
