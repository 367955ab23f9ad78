// A hash of chunk keys for the planet's hashed look-ups of chunks by key.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "planet/ChunkKey.h"

namespace HV {

struct ChunkKeyHash {
    size_t operator()(const ChunkKey& key) const
    {
        // The indices fill the low bits; the group and level spread the rest.
        uint64_t h = (uint64_t(key.x) << 32 | key.y) * 0x9E3779B97F4A7C15ull;
        h ^= (uint64_t(key.group) << 40 | uint64_t(key.level) << 8) + (h >> 29);
        return static_cast<size_t>(h * 0xBF58476D1CE4E5B9ull ^ (h >> 31));
    }
};

} // namespace HV
