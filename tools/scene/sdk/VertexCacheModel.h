// The post-transform vertex cache that the mesh tools measure against: a first-in
// first-out list of 32 vertex indices. Looking a vertex up does not move it; a vertex
// not in the list is appended, the oldest dropped when 32 are held.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <deque>

namespace ZScene {

class VertexCacheModel {
public:
    static constexpr size_t kSize = 32;
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    bool contains(uint32_t vertex) const
    {
        return std::find(mEntries.begin(), mEntries.end(), vertex) != mEntries.end();
    }
    // Appends the vertex; gives the one dropped to make room, or kNone.
    uint32_t push(uint32_t vertex)
    {
        uint32_t dropped = kNone;
        if (mEntries.size() == kSize) {
            dropped = mEntries.front();
            mEntries.pop_front();
        }
        mEntries.push_back(vertex);
        return dropped;
    }
    // A hit when the vertex is held; otherwise a miss and the vertex pushed.
    bool use(uint32_t vertex)
    {
        if (contains(vertex))
            return true;
        push(vertex);
        return false;
    }
    // Oldest first.
    const std::deque<uint32_t>& entries() const { return mEntries; }

private:
    std::deque<uint32_t> mEntries;
};

} // namespace ZScene
