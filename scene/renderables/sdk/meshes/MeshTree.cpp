// Building, walking and storing the packed kd-tree of mesh data.
#include "MeshTree.h"

#include <string.h>

#include <array>
#include <memory>

#include "KdTreeWalk.h"
#include "MeshTriangles.h"
#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zmath/Ray.h"
#include "zscenehelp/SceneLog.h"
#include "zscenerenderables/VertexData.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// More overflow entries than any tree of kMaxTriangles triangles holds.
constexpr uint32_t kMaxStoredOverflow = 1u << 24;
// A packed leaf has room for seven triangles of 16 bits: one in the upper half of d[0], two in
// d[1] and four in extras. Larger leaves keep their whole list in the overflow array.
constexpr uint32_t kLeafInline = 7;
// Fills extras that hold no triangle. Readers go by the leaf's count and don't look for this
// value.
constexpr uint16_t kUnused = 0xFFFF;

using TriangleList = std::vector<uint16_t>;

// The triangles touching each half of a box. A triangle that crosses the plane is in both lists.
// The lists are shared, so copying a SplitMemory at every level copies pointers and not triangles.
struct Split {
    std::shared_ptr<const TriangleList> lower;
    std::shared_ptr<const TriangleList> upper;
};
// The last split chosen on each axis on the path from the root.
using SplitMemory = std::array<Split, 3>;

// A node's two halves may be one subtree: the halves of an axis on which the box has
// no extent are the same box with the same triangles, and build the same.
struct MeshBuildNode {
    // A fresh node is an empty leaf. Leaves use only the triangle list; internal nodes use only
    // axis, split and the two halves.
    bool leaf = true;
    uint32_t axis = 0;
    float split = 0.0f;
    TriangleList triangles;
    std::shared_ptr<const MeshBuildNode> lower;
    std::shared_ptr<const MeshBuildNode> upper;
};

bool sameBox(const ZMath::Box3f& a, const ZMath::Box3f& b)
{
    // The comparison is by bits, so 0.0 and -0.0 differ. That merely costs a second build of the
    // same half.
    return memcmp(&a, &b, sizeof a) == 0;
}

// Builds the subtrees below the root by recursive halving, cycling through the axes. It works on
// corner positions copied up front, and its nodes are linked by pointers until Packer flattens
// them.
class MeshTreeBuilder {
public:
    // Each triangle's corners are read once (at the origin without positions), as
    // every node tests its triangles against six boxes.
    MeshTreeBuilder(const MeshTriangles& triangles, const VertexStream* positions) : mCorners(triangles.count())
    {
        for (uint32_t triangle = 0; triangle < mCorners.size(); ++triangle) {
            uint32_t index[3];
            if (positions && ZUtils::succeeded(triangles.get(triangle, index[0], index[1], index[2])))
                for (int i = 0; i < 3; ++i)
                    positions->get(index[i], mCorners[triangle][i]);
        }
    }

    // The memory is taken by value: each child sees the splits on its own path from the root, and
    // nothing from its sibling's subtree.
    std::shared_ptr<const MeshBuildNode> build(const ZMath::Box3f& box, const TriangleList& list, uint32_t depth,
                                               uint32_t axis, SplitMemory memory)
    {
        auto node = std::make_shared<MeshBuildNode>();
        // At the depth limit a node becomes a leaf however many triangles it has, which is one way
        // a leaf outgrows the inline room. walkKdTree is instantiated with the same limit.
        if (list.size() <= kLeafInline || depth >= MeshTree::kMaxDepth) {
            node->triangles = list;
            return node;
        }
        Split kept;
        float keptAt = 0.0f;
        size_t keptDifference = SIZE_MAX;
        // Tries planes at a quarter, half and three quarters of the box and keeps the most even
        // division. For a box from 0 to 8 these are 2, 4 and 6; if the halves differ by 5, 1 and 1
        // triangles, 4 is kept, as a tie doesn't replace the earlier plane.
        for (int k = 1; k <= 3; ++k) {
            float at = box.min[axis] + static_cast<float>(k) * (box.max[axis] - box.min[axis]) * 0.25f;
            ZMath::Box3f lowerBox = box;
            ZMath::Box3f upperBox = box;
            lowerBox.max[axis] = at;
            upperBox.min[axis] = at;
            // The boxes are tested slightly enlarged, so a triangle lying in the plane goes to
            // both halves and isn't lost to rounding. The children's own boxes are made again
            // below without the margin, so it doesn't add up with depth.
            Split split = divide(list, lowerBox.expandBy(0.001f), upperBox.expandBy(0.001f));
            size_t a = split.lower->size();
            size_t b = split.upper->size();
            size_t difference = a > b ? a - b : b - a;
            if (difference < keptDifference) {
                keptDifference = difference;
                kept = std::move(split);
                keptAt = at;
            }
        }
        const Split& before = memory[axis];
        // If the previous split on this axis gave the same two lists, splitting further separates
        // nothing, and the node becomes a leaf. For example, eight triangles that land in both
        // halves on axis 0 at depth 1, and all arrive at depth 4 to do so again, stay together
        // there in a leaf of eight.
        if (before.lower && *before.lower == *kept.lower && *before.upper == *kept.upper) {
            node->triangles = list;
            return node;
        }
        memory[axis] = kept;
        node->leaf = false;
        node->axis = axis;
        node->split = keptAt;
        ZMath::Box3f lowerBox = box;
        ZMath::Box3f upperBox = box;
        lowerBox.max[axis] = keptAt;
        upperBox.min[axis] = keptAt;
        uint32_t next = (axis + 1) % 3;
        node->lower = build(lowerBox, *kept.lower, depth + 1, next, memory);
        // For a flat mesh with z from 5 to 5 the plane is at 5 and both halves are the same box.
        // Sharing the subtree avoids doubling the work at each such level. Packer still writes it
        // once per parent.
        node->upper = sameBox(lowerBox, upperBox) && *kept.lower == *kept.upper
                          ? node->lower
                          : build(upperBox, *kept.upper, depth + 1, next, memory);
        return node;
    }

private:
    // Both lists keep the order of the input, which is what lets build compare lists with a plain
    // equality. A triangle touching neither box is dropped from this branch.
    Split divide(const TriangleList& list, const ZMath::Box3f& lowerBox, const ZMath::Box3f& upperBox) const
    {
        auto lower = std::make_shared<TriangleList>();
        auto upper = std::make_shared<TriangleList>();
        lower->reserve(list.size());
        upper->reserve(list.size());
        for (uint16_t triangle : list) {
            const ZMath::Vec3<float>* corners = mCorners[triangle].data();
            if (lowerBox.intersects(corners, 3))
                lower->push_back(triangle);
            if (upperBox.intersects(corners, 3))
                upper->push_back(triangle);
        }
        return {std::move(lower), std::move(upper)};
    }

    std::vector<std::array<ZMath::Vec3<float>, 3>> mCorners;
};

uint32_t floatBits(float value)
{
    uint32_t bits;
    // Copying the bytes is the defined way to reinterpret a float; a pointer cast would break the
    // aliasing rules.
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

float bitsFloat(uint32_t bits)
{
    float value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

// Bit 0 of d[0] tells the two layouts apart. A leaf has its count in bits 1 to 15 and its first
// triangle in bits 16 to 31. An internal node has the axis in bits 1 to 3, the lower child in bits
// 4 to 17 and the upper child in bits 18 to 31, with the split's float bits in d[1]. Axis 2 with
// children 1 and 2 gives 0x80014. The accessors for one kind mean nothing on the other.
bool isLeaf(const PackedTreeNode& node)
{
    return node.d[0] & 1;
}
uint32_t leafCount(const PackedTreeNode& node)
{
    return (node.d[0] >> 1) & 0x7FFF;
}
uint32_t splitAxis(const PackedTreeNode& node)
{
    return (node.d[0] >> 1) & 7;
}
uint32_t lowerChild(const PackedTreeNode& node)
{
    return (node.d[0] >> 4) & 0x3FFF;
}
uint32_t upperChild(const PackedTreeNode& node)
{
    return node.d[0] >> 18;
}

// Flattens the linked nodes into the array. Two siblings are always appended together and after
// their parent, the order check() demands of a stored tree. It appends to the vectors it is given,
// so they must be empty at the start for the root to be node 0.
class Packer {
public:
    Packer(std::vector<PackedTreeNode>& nodes, std::vector<uint16_t>& overflow) : mNodes(nodes), mOverflow(overflow) {}

    ZUtils::Result pack(const MeshBuildNode& root)
    {
        mNodes.push_back({});
        if (root.leaf)
            return writeLeaf(0, root);
        // (place, node) of internal nodes whose children are still to be appended.
        std::vector<std::pair<uint32_t, const MeshBuildNode*>> waiting;
        uint32_t place = 0;
        const MeshBuildNode* node = &root;
        for (;;) {
            auto first = static_cast<uint32_t>(mNodes.size());
            // Checked before the children are added, because a child index has just 14 bits in the
            // packed node.
            if (first + 2 > MeshTree::kMaxNodes)
                return ZUtils::kInvalidData;
            mNodes.push_back({});
            mNodes.push_back({});
            // The parent is written by index after the appends, since growing the vector may move
            // its nodes.
            mNodes[place] = {{(node->axis << 1) | (first << 4) | ((first + 1) << 18), floatBits(node->split)},
                             {kUnused, kUnused, kUnused, kUnused}};
            for (uint32_t i = 0; i < 2; ++i) {
                const MeshBuildNode& child = i == 0 ? *node->lower : *node->upper;
                if (child.leaf) {
                    ZUtils::Result result = writeLeaf(first + i, child);
                    if (ZUtils::failed(result))
                        return result;
                }
            }
            // Goes down the lower half first and leaves an internal upper half on the stack; its
            // place in the array is already reserved. An explicit stack takes the place of
            // recursion here.
            if (!node->lower->leaf) {
                if (!node->upper->leaf)
                    waiting.emplace_back(first + 1, node->upper.get());
                place = first;
                node = node->lower.get();
            } else if (!node->upper->leaf) {
                place = first + 1;
                node = node->upper.get();
            } else if (!waiting.empty()) {
                place = waiting.back().first;
                node = waiting.back().second;
                waiting.pop_back();
            } else {
                return ZUtils::kSuccess;
            }
        }
    }

private:
    ZUtils::Result writeLeaf(uint32_t place, const MeshBuildNode& leaf)
    {
        const TriangleList& list = leaf.triangles;
        auto count = static_cast<uint32_t>(list.size());
        if (count > MeshTree::kMaxLeafTriangles)
            return ZUtils::kInvalidData;
        // Triangles 5, 9 and 12 give a d[0] of 0x50007, which is the leaf bit, the count 3 and
        // triangle 5, and a d[1] of 0xC0009. leafTriangle reads this layout back, so the two must
        // change together.
        PackedTreeNode packed{{1u | (count << 1), 0}, {kUnused, kUnused, kUnused, kUnused}};
        if (count >= 1 && count <= kLeafInline) {
            packed.d[0] |= static_cast<uint32_t>(list[0]) << 16;
            packed.d[1] = (count > 1 ? list[1] : 0) | (count > 2 ? static_cast<uint32_t>(list[2]) << 16 : 0);
            for (uint32_t i = 3; i < count; ++i)
                packed.extras[i - 3] = list[i];
        } else if (count > kLeafInline) {
            // For a large leaf d[1] is the start of its run in the overflow array; the upper half
            // of d[0] stays 0.
            packed.d[1] = static_cast<uint32_t>(mOverflow.size());
            mOverflow.insert(mOverflow.end(), list.begin(), list.end());
        }
        mNodes[place] = packed;
        return ZUtils::kSuccess;
    }

    std::vector<PackedTreeNode>& mNodes;
    std::vector<uint16_t>& mOverflow;
};

// The leaf's triangle i (below its count).
uint32_t leafTriangle(const PackedTreeNode& node, uint32_t i, const std::vector<uint16_t>& overflow)
{
    if (leafCount(node) > kLeafInline)
        return overflow[node.d[1] + i];
    switch (i) {
    case 0:
        return node.d[0] >> 16;
    case 1:
        return node.d[1] & 0xFFFF;
    case 2:
        return node.d[1] >> 16;
    default:
        return node.extras[i - 3];
    }
}

} // namespace

void MeshTree::clear()
{
    mNodes.clear();
    mOverflow.clear();
}

ZUtils::Result MeshTree::build(const ZMath::Box3f& box, const MeshTriangles& triangles, const VertexStream* positions)
{
    clear();
    uint32_t count = triangles.count();
    // Triangle numbers are stored in 16 bits, so the count is refused before any of them is
    // narrowed.
    if (count > kMaxTriangles)
        return ZUtils::kInvalidData;
    // Without triangles the root stays an empty leaf, and the packed tree has one node, not none.
    MeshBuildNode root;
    if (count > 0) {
        TriangleList all(count);
        for (uint32_t i = 0; i < count; ++i)
            all[i] = static_cast<uint16_t>(i);
        // The root always splits at the middle of z, even for a single triangle, and hands both
        // halves the full list. Three triangles thus give three nodes, with all three triangles in
        // each leaf. Division by position starts one level down, on axis 0.
        float split = (box.min.z + box.max.z) * 0.5f;
        ZMath::Box3f lowerBox = box;
        ZMath::Box3f upperBox = box;
        lowerBox.max.z = split;
        upperBox.min.z = split;
        MeshTreeBuilder builder(triangles, positions);
        root.leaf = false;
        root.axis = 2;
        root.split = split;
        root.lower = builder.build(lowerBox, all, 1, 0, {});
        root.upper = sameBox(lowerBox, upperBox) ? root.lower : builder.build(upperBox, all, 1, 0, {});
    }
    ZUtils::Result result = Packer(mNodes, mOverflow).pack(root);
    // A failed pack leaves part of a tree in the arrays, so they are emptied; intersect then finds
    // nothing.
    if (ZUtils::failed(result))
        clear();
    return result;
}

bool MeshTree::intersect(const ZMath::Rayf& ray, bool nearest, const MeshTriangles& triangles,
                         const VertexStream& positions, ZMath::TriangleHit& hit, uint32_t& triangle) const
{
    if (mNodes.empty())
        return false;
    // Answers false at a leaf, which tells the walk to call the leaf function for that node.
    auto splitOf = [this](uint32_t at, KdSplit& split) {
        const PackedTreeNode& node = mNodes[at];
        if (isLeaf(node))
            return false;
        split = {splitAxis(node), bitsFloat(node.d[1]), lowerChild(node), upperChild(node)};
        return true;
    };
    auto leaf = [&](uint32_t at, float tmin, float tmax) {
        const PackedTreeNode& node = mNodes[at];
        bool found = false;
        for (uint32_t i = 0, count = leafCount(node); i < count; ++i) {
            uint32_t candidate = leafTriangle(node, i, mOverflow);
            ZMath::TriangleHit tried;
            if (triangles.intersectTriangle(candidate, positions, ray, tmin, tmax, tried) == 0) {
                hit = tried;
                // Each hit shortens the range, so a later triangle of this leaf has to be nearer
                // to replace it. With hits at 8, 5 and 6 in turn, the one at 5 remains. Without
                // nearest the first hit ends the search. hit and triangle are left untouched on a
                // miss.
                tmax = tried.distance;
                triangle = candidate;
                if (!nearest)
                    return true;
                found = true;
            }
        }
        return found;
    };
    return walkKdTree<kMaxDepth>(ray, splitOf, leaf);
}

ZUtils::Result MeshTree::check() const
{
    auto count = static_cast<uint32_t>(mNodes.size());
    for (uint32_t i = 0; i < count; ++i) {
        const PackedTreeNode& node = mNodes[i];
        if (isLeaf(node)) {
            uint32_t triangles = leafCount(node);
            // Written as a subtraction because the start plus the count could wrap around in 32
            // bits. With 20 overflow entries, a run of 8 from 15 is refused, as only 5 remain.
            // Inline leaves don't refer to the overflow array.
            if (triangles > kLeafInline && (node.d[1] > mOverflow.size() || triangles > mOverflow.size() - node.d[1]))
                return ZUtils::kInvalidData;
        } else if (splitAxis(node) > 2 || lowerChild(node) <= i || upperChild(node) <= i || lowerChild(node) >= count ||
                   upperChild(node) >= count) {
            // Children always follow their parent, so a walk can only go forward.
            return ZUtils::kInvalidData;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result MeshTree::persist(ZIO::Codec* codec)
{
    bool reading = codec->isReading();
    size_t size = mNodes.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "packedTree", size);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        // The count is bounded before the nodes are read, so a damaged one can't make the list
        // grow without limit.
        if (ZUtils::failed(result = ZIO::checkStoredCountWithin(size, kMaxNodes)))
            return result;
        mNodes.clear();
        for (size_t i = 0; i < size; ++i) {
            PackedTreeNode node{};
            // A failed node leaves the stream out of step: the tree ends there.
            if (ZUtils::failed(codec->codeUInt32("d[0]", &node.d[0])) ||
                ZUtils::failed(codec->codeUInt32("d[1]", &node.d[1])) ||
                ZUtils::failed(codec->codeUInt16Array("extras", 4, node.extras)))
                break;
            mNodes.push_back(node);
        }
    } else {
        // Writing stops at the first failure and returns it, unlike reading, where a short tree is
        // left for check() to judge.
        for (PackedTreeNode& node : mNodes)
            if (ZUtils::failed(result = codec->codeUInt32("d[0]", &node.d[0])) ||
                ZUtils::failed(result = codec->codeUInt32("d[1]", &node.d[1])) ||
                ZUtils::failed(result = codec->codeUInt16Array("extras", 4, node.extras)))
                return result;
    }
    if (ZUtils::failed(result = codec->endGroup("packedTree")))
        return result;
    auto overflowCount = static_cast<uint32_t>(mOverflow.size());
    if (ZUtils::failed(result = codec->codeUInt32("overflowCount", &overflowCount)))
        return result;
    if (reading) {
        if (ZUtils::failed(result = ZIO::checkStoredCountWithin(overflowCount, kMaxStoredOverflow)))
            return result;
        // The array gets its full size first, as the codec reads straight into its memory below.
        mOverflow.assign(overflowCount, 0);
    }
    if (ZUtils::failed(result = codec->beginGroup("overflowData")) ||
        ZUtils::failed(result = codec->codeUInt16Array("overflowTree", overflowCount, mOverflow.data())) ||
        ZUtils::failed(result = codec->endGroup("overflowData")))
        return result;
    // Checked only now, because the leaves can be judged only once the overflow array is in. This
    // also catches a tree cut short above whose nodes point to children that were not read.
    if (reading && ZUtils::failed(check())) {
        clear();
        return ZUtils::raiseError(ZUtils::kInvalidData, "Stored intersection tree invalid", sceneCategory().id());
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
