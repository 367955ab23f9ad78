// The packed kd-tree of intersectable mesh data: 16-byte nodes (node 0 the root, the
// two children of a node next to each other), up to seven triangle indices inside a
// leaf and the lists of larger leaves in an overflow array; 16-bit triangle indices,
// so a tree covers at most 65536 triangles.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Box.h"
#include "zmath/Triangle.h"
#include "zutils/Result.h"

namespace ZIO {
class Codec;
}
namespace ZMath {
class Rayf;
}

namespace ZScene {

class MeshTriangles;
class VertexStream;

struct PackedTreeNode {
    uint32_t d[2];
    uint16_t extras[4];
};
static_assert(sizeof(PackedTreeNode) == 16);

class MeshTree {
public:
    static constexpr uint32_t kMaxTriangles = 65536;
    // The build never goes deeper, which keeps the node count within 14-bit indices.
    static constexpr uint32_t kMaxDepth = 13;
    static constexpr uint32_t kMaxNodes = 1u << 14;
    // A leaf's triangle count has 15 bits.
    static constexpr uint32_t kMaxLeafTriangles = 0x7FFF;

    // Builds the tree over every triangle inside `box` (triangle corners read from
    // `positions`, all at the origin without one). kInvalidData, with an empty tree,
    // for more than kMaxTriangles triangles or a leaf that would hold more than
    // kMaxLeafTriangles.
    ZUtils::Result build(const ZMath::Box3f& box, const MeshTriangles& triangles, const VertexStream* positions);
    void clear();
    bool empty() const { return mNodes.empty(); }
    const std::vector<PackedTreeNode>& nodes() const { return mNodes; }
    const std::vector<uint16_t>& overflow() const { return mOverflow; }

    // Walks the ray (in mesh space) front to back through the tree; true with the hit
    // and its triangle. Without `nearest` the first hit found ends the walk.
    bool intersect(const ZMath::Rayf& ray, bool nearest, const MeshTriangles& triangles, const VertexStream& positions,
                   ZMath::TriangleHit& hit, uint32_t& triangle) const;

    // "packedTree", "overflowCount" and "overflowData". Stored trees are checked
    // before use: kInvalidData for a child that does not come after its parent, a
    // split axis above z or a leaf list outside the overflow array.
    ZUtils::Result persist(ZIO::Codec* codec);

private:
    ZUtils::Result check() const;

    std::vector<PackedTreeNode> mNodes;
    std::vector<uint16_t> mOverflow;
};

} // namespace ZScene
