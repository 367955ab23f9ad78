// The records of an intersection mesh's kd-tree: a triangle kept in its own plane
// frame, and a tree node whose two 16-bit link words pack a split axis, child indices
// or a leaf's run of triangle records (14-bit indices, bit 15 of the second word marks
// a leaf). Both are stored as one group each.
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vector.h"
#include "zutils/Result.h"

namespace ZIO {
class Codec;
}

namespace ZScene {

struct IntersectionTriangleRecord {
    // The frame's rotation: the first edge as direction, the unit normal as up axis.
    ZMath::Quat4f direction;
    // A point p lies in the plane when normal · p + distance = 0.
    float distance = 0.0f;
    // The corners in the frame as (local x, local z); their local y is 0.
    ZMath::Vec2<float> x;
    ZMath::Vec2<float> y;
    ZMath::Vec2<float> z;

    // The record of the triangle (p0, p1, p2); false for a degenerate triangle.
    bool set(const ZMath::Vec3<float>& p0, const ZMath::Vec3<float>& p1, const ZMath::Vec3<float>& p2);
    // The frame matrix: rotation from `rotation`, translation −distance × normal.
    void getFrame(const ZMath::Quat4f& rotation, const ZMath::Vec4f& normal, ZMath::Matrix4f& out) const;
    // The group `name` with "direction", "distance", "x", "y", "z".
    ZUtils::Result persist(ZIO::Codec* codec, const char* name);
};

struct IntersectionTreeNode {
    static constexpr uint16_t kIndexMask = 0x3FFF;
    static constexpr uint16_t kLeafMark = 0x8000;
    // The largest node index, first record and record count a node can hold.
    static constexpr uint32_t kMaxIndex = kIndexMask;

    // Along the node's axis, in mesh space (not read in a leaf).
    float split = 0.0f;
    uint16_t child_1 = 0;
    uint16_t child_2 = 0;

    void clear() { child_1 = child_2 = 0; }
    // These two only or bits in: clear an inner node before filling it.
    void setSplit(float value, uint32_t axis)
    {
        split = value;
        child_1 = static_cast<uint16_t>(child_1 | ((axis & 3u) << 14));
    }
    void setChild(uint32_t side, uint32_t node)
    {
        uint16_t& word = side ? child_2 : child_1;
        word = static_cast<uint16_t>(word | (node & kIndexMask));
    }
    void setLeaf(uint32_t first, uint32_t count)
    {
        child_1 = static_cast<uint16_t>(first & kIndexMask);
        child_2 = static_cast<uint16_t>((count & kIndexMask) | kLeafMark);
    }
    uint32_t getAxis() const { return child_1 >> 14; }
    bool isLeaf() const { return (child_2 & kLeafMark) != 0; }
    uint32_t getChild(uint32_t side) const { return (side ? child_2 : child_1) & kIndexMask; }
    uint32_t getFirstTriangle() const { return child_1; }
    uint32_t getTriangleCount() const { return child_2 & kIndexMask; }

    // The group `name` with "split", "child_1", "child_2".
    ZUtils::Result persist(ZIO::Codec* codec, const char* name);
};

// Checks stored trees before a walk trusts them: every inner node's children lie in
// the node array and after their parent (so no walk can loop), its axis is 0 to 2, and
// every leaf's run lies in the record array. 0 when sound, 0x80000003 otherwise.
ZUtils::Result checkIntersectionTree(const IntersectionTreeNode* nodes, uint32_t nodeCount, uint32_t recordCount);

} // namespace ZScene
