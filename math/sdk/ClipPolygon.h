// The working polygon of the box polygon test: vertices with their outcodes against
// the box's six faces. Storage lives on the caller's stack for the common case and
// comes from the process allocator beyond that, so every call has its own buffers.
#pragma once

#include <stdint.h>

namespace ZMath {

struct ClipVertex {
    float coordinates[3];
    uint32_t outcode;
};

class ClipPolygon {
public:
    // Enough for a convex polygon of up to 32 vertices clipped by all six faces (one
    // more vertex per face) with the room reserve() asks for before each clip.
    static constexpr uint32_t kInlineCapacity = 2 * (32 + 6);

    ClipPolygon() = default;
    ~ClipPolygon() { releaseStorage(); }
    ClipPolygon(const ClipPolygon&) = delete;
    ClipPolygon& operator=(const ClipPolygon&) = delete;

    // Empties the polygon and makes room for `capacity` vertices; false when that
    // memory cannot be had.
    bool reset(uint64_t capacity);

    // The caller keeps within the capacity given to reset().
    void push(const ClipVertex& vertex) { mData[mSize++] = vertex; }
    uint32_t size() const { return mSize; }
    const ClipVertex& operator[](uint32_t index) const { return mData[index]; }

private:
    void releaseStorage();

    ClipVertex mInline[kInlineCapacity];
    ClipVertex* mData = mInline;
    uint32_t mCapacity = kInlineCapacity;
    uint32_t mSize = 0;
};

} // namespace ZMath
