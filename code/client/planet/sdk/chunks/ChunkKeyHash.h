// A hash of chunk keys for the planet's hashed look-ups of chunks by key.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "planet/ChunkKey.h"

namespace HV {

// The four quarters of a chunk (the keys one level down whose indices differ only in
// their lowest bits) hash to four neighbouring values: the hash of the quarters' block
// with the quarter in the two lowest bits. A table indexed by the low bits keeps them
// side by side, and the nodes of a split ask for and let go of them together.
struct ChunkKeyHash {
    size_t operator()(const ChunkKey& key) const
    {
        // The block's indices fill the low bits; the group and level spread the rest.
        uint64_t h = (uint64_t(key.x >> 1) << 32 | (key.y >> 1)) * 0x9E3779B97F4A7C15ull;
        h ^= (uint64_t(key.group) << 40 | uint64_t(key.level) << 8) + (h >> 29);
        h = h * 0xBF58476D1CE4E5B9ull ^ (h >> 31);
        return static_cast<size_t>((h & ~uint64_t(3)) | (key.x & 1) << 1 | (key.y & 1));
    }
};

} // namespace HV
