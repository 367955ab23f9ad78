// The chunks a detail modifier draws its detail into: listing a chunk modifies it and
// every chunk below it, and an empty list modifies every chunk. Stored as the group
// "modifyList": "size", then each key's "group", "level", "x" and "y".
#pragma once

#include <vector>

#include "planet/ChunkKey.h"
#include "zio/Persistent.h"

namespace HV {

class ModifyList {
public:
    // False (nothing changes) when the key is listed already.
    bool add(const ChunkKey& key);
    // Whether the list is empty or holds the key or one of its ancestors.
    bool covers(const ChunkKey& key) const;
    // A key that fails to read is dropped.
    ZUtils::Result code(ZIO::Codec* codec);

private:
    std::vector<ChunkKey> mKeys;
};

} // namespace HV
