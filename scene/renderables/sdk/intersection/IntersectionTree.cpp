// Building and walking the kd-tree of an intersection mesh.
#include "zscenerenderables/IntersectionTree.h"

#include <math.h>

#include <memory>

#include "KdTreeWalk.h"

namespace ZScene {

namespace {

// Leaves hold up to this many triangles; deeper or larger trees stop splitting.
constexpr size_t kLeafTriangles = 32;
// Tested before a split adds its two nodes. The count runs 1, 3, 5 and so on, so 255 may still
// split and the largest tree has 257 nodes.
constexpr uint32_t kMaxBuildNodes = 256;
// The root is depth 1, so a node at depth 14 becomes a leaf and a path passes at most 13 splits.
constexpr uint32_t kMaxDepth = 14;
// Equals kMaxDepth - 1: each split on a path through a built tree can leave one child waiting. The
// two constants have to change together.
constexpr uint32_t kMaxPending = 13;
// An absolute margin in the mesh's own units; it does not scale with the box.
constexpr float kGrowth = 0.001f;
// Even sixths of the box. Five planes on three axes make up to 15 candidates per node, each
// costing two passes over the node's triangles.
constexpr float kFractions[] = {1.0f / 6, 1.0f / 3, 1.0f / 2, 2.0f / 3, 5.0f / 6};

// The sign tells to which side b turns from a; the inside test below relies on that sign alone.
float cross2(const ZMath::Vec2<float>& a, const ZMath::Vec2<float>& b)
{
    return a.x * b.y - a.y * b.x;
}

// Returns a reference so that split can write through it. An axis other than 0 or 1 selects z.
float& lane(ZMath::Vec3<float>& v, uint32_t axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

void grow(ZMath::Box3f& box)
{
    box.min = box.min - ZMath::Vec3<float>(kGrowth, kGrowth, kGrowth);
    box.max = box.max + ZMath::Vec3<float>(kGrowth, kGrowth, kGrowth);
}

// The two halves of the box on either side of `value` along the axis, each grown a
// little so that a triangle on the plane falls in both.
struct SplitBoxes {
    ZMath::Box3f below;
    ZMath::Box3f above;
};

// A box from 0 to 6 on the axis, split at 2, gives -0.001 to 2.001 and 1.999 to 6.001. The other
// two axes grow as well, and since build passes the grown halves down, the margins add up with
// depth.
SplitBoxes split(const ZMath::Box3f& box, uint32_t axis, float value)
{
    SplitBoxes halves{box, box};
    lane(halves.below.max, axis) = value;
    lane(halves.above.min, axis) = value;
    grow(halves.below);
    grow(halves.above);
    return halves;
}

// The tree while it is built: nodes in the order made, each a leaf with its triangle
// indices or a split with its two children.
struct BuildNode {
    // A child that receives no triangles is not passed to build, so this default is what makes it
    // a valid, empty leaf.
    bool leaf = true;
    uint32_t axis = 0;
    float split = 0.0f;
    std::vector<uint32_t> triangles;
    std::unique_ptr<BuildNode> lower;
    std::unique_ptr<BuildNode> upper;
};

struct Builder {
    // Held by reference: the vector must outlive the builder and keep its order, since triangle t
    // owns entries 3t to 3t + 2.
    const std::vector<ZMath::Vec3<float>>& corners; // three per triangle
    size_t distinct;
    uint32_t nodeCount = 1;
    // Entries in the leaves finished so far; a triangle counts once for each leaf that lists it.
    uint64_t references = 0;

    bool overlaps(const ZMath::Box3f& box, uint32_t triangle) const
    {
        return box.intersects(&corners[static_cast<size_t>(triangle) * 3], 3);
    }

    uint32_t count(const ZMath::Box3f& box, const std::vector<uint32_t>& triangles) const
    {
        uint32_t n = 0;
        for (uint32_t t : triangles)
            n += overlaps(box, t) ? 1 : 0;
        return n;
    }

    void makeLeaf(BuildNode& node)
    {
        node.leaf = true;
        references += node.triangles.size();
    }

    void build(BuildNode& node, const ZMath::Box3f& box, uint32_t depth)
    {
        size_t n = node.triangles.size();
        // The reference test limits duplication: with 100 triangles, once finished leaves hold
        // more than 200 entries, the nodes still to be built become leaves whatever their size.
        if (!(n > kLeafTriangles && references <= 2 * distinct && nodeCount <= kMaxBuildNodes && depth != kMaxDepth))
            return makeLeaf(node);
        bool found = false;
        float best = 0.0f;
        uint32_t bestAxis = 0;
        float bestValue = 0.0f;
        float half = static_cast<float>(n) / 2.0f;
        for (uint32_t axis = 0; axis < 3; ++axis) {
            ZMath::Box3f bounds = box;
            float low = lane(bounds.min, axis);
            float extent = lane(bounds.max, axis) - low;
            // On a flat axis all five fractions give the same plane. If no axis has any extent,
            // found stays false and the node becomes a leaf.
            if (extent == 0.0f)
                continue;
            for (float fraction : kFractions) {
                float value = low + extent * fraction;
                const auto [below, above] = split(box, axis, value);
                float lowerCount = static_cast<float>(count(below, node.triangles));
                float upperCount = static_cast<float>(count(above, node.triangles));
                // Highest when each side gets half the triangles. For n = 40, a 20/20 split scores
                // 20.5 * 20.5 = 420.25 and 10/30 scores 110.25, while 40/0 and 40/40 both score
                // 0.25. The 0.5 keeps both factors above zero.
                float score = (half - fabsf(upperCount - half) + 0.5f) * (half - fabsf(lowerCount - half) + 0.5f);
                // The strict comparison keeps the earlier candidate on a tie, so the lower axis
                // and then the smaller fraction wins.
                if (!found || score > best) {
                    found = true;
                    best = score;
                    bestAxis = axis;
                    bestValue = value;
                }
            }
        }
        if (!found)
            return makeLeaf(node);
        const auto [below, above] = split(box, bestAxis, bestValue);
        node.leaf = false;
        node.axis = bestAxis;
        node.split = bestValue;
        node.lower = std::make_unique<BuildNode>();
        node.upper = std::make_unique<BuildNode>();
        // A triangle that overlaps both halves goes into both lists; this is where duplicate
        // records come from.
        for (uint32_t t : node.triangles) {
            if (overlaps(below, t))
                node.lower->triangles.push_back(t);
            if (overlaps(above, t))
                node.upper->triangles.push_back(t);
        }
        // The indices now live in the children, so the memory is given back before the recursion
        // goes deeper.
        node.triangles.clear();
        node.triangles.shrink_to_fit();
        // Raised before the recursion so that the children see the new total. The lower half is
        // built to its end first and thus has first call on the node and reference budgets.
        nodeCount += 2;
        if (!node.lower->triangles.empty())
            build(*node.lower, below, depth + 1);
        if (!node.upper->triangles.empty())
            build(*node.upper, above, depth + 1);
    }
};

} // namespace

// The record's x, y and z are corners 0, 1 and 2, not coordinates. Each is a point in the plane
// frame, where the normal is the y axis, hence the 0 in the middle when it is carried back to mesh
// space.
ZMath::Vec3<float> triangleRecordCorner(const IntersectionTriangleRecord& record, int i)
{
    const ZMath::Vec2<float>& local = i == 0 ? record.x : i == 1 ? record.y : record.z;
    ZMath::Matrix4f frame;
    record.getFrame(record.direction, ZMath::Vec4f(record.direction.up(), 0.0f), frame);
    ZMath::Vec4f p = ZMath::Vec4f(local.x, 0.0f, local.y, 1.0f) * frame;
    return ZMath::Vec3<float>(p.x, p.y, p.z);
}

bool intersectTriangleRecord(const IntersectionTriangleRecord& record, const ZMath::Rayf& ray, float near, float far,
                             IntersectionTriangleHit& hit)
{
    ZMath::Matrix3f rotation(record.direction);
    ZMath::Vec3<float> normal = rotation[1];
    ZMath::Vec3<float> start = ray.start().xyz();
    ZMath::Vec3<float> direction = ray.direction().xyz();
    float dn = ZMath::dot(direction, normal);
    // Only rays running against the normal can hit, so a triangle is invisible from behind. The
    // negated form also turns away NaN.
    if (!(dn < 0.0f))
        return false;
    // Solves dot(normal, p) + distance = 0 along the ray. For the plane y = 2 with normal (0, 1,
    // 0), distance is -2; a ray from y = 5 going down with direction y = -1 gives t = -(-2 + 5) /
    // -1 = 3.
    float t = -(record.distance + ZMath::dot(start, normal)) / dn;
    if (!(near <= t && t <= far))
        return false;
    ZMath::Vec3<float> point(start.x + t * direction.x, start.y + t * direction.y, start.z + t * direction.z);
    // Into the plane frame: the frame's x and z axes through the plane's nearest point.
    ZMath::Vec3<float> offset(point.x + record.distance * normal.x, point.y + record.distance * normal.y,
                              point.z + record.distance * normal.z);
    // Uses the same axes and origin as getFrame, so h can be compared directly with the stored
    // corners.
    ZMath::Vec2<float> h(ZMath::dot(offset, rotation[0]), ZMath::dot(offset, rotation[2]));
    const ZMath::Vec2<float>& a = record.x;
    const ZMath::Vec2<float>& b = record.y;
    const ZMath::Vec2<float>& c = record.z;
    bool orientation = cross2(b - a, c - b) < 0.0f;
    for (float edge : {cross2(b - a, h - a), cross2(c - b, h - b), cross2(a - c, h - c)}) {
        // A point exactly on an edge gives zero. Positive zero counts as inside; negative zero
        // goes through the sign test as "not negative" and passes only when orientation is false.
        bool positiveZero = edge == 0.0f && !signbit(edge);
        if (!positiveZero && (edge < 0.0f) != orientation)
            return false;
    }
    hit.point = point;
    hit.normal = normal;
    // A ray parameter in multiples of ray.direction(), which lets the tree's leaf test use it as
    // the next far limit.
    hit.distance = t;
    return true;
}

// The box has to enclose the triangles: at a split, one that touches neither half ends up in no
// child. False means that the node or record numbers do not fit a node's index range.
bool IntersectionTree::build(const std::vector<IntersectionTriangleRecord>& triangles, const ZMath::Box3f& box)
{
    // Dropping first means that a failed build leaves an empty tree, not one for the previous
    // triangles.
    drop();
    std::vector<ZMath::Vec3<float>> corners;
    corners.reserve(triangles.size() * 3);
    for (const IntersectionTriangleRecord& record : triangles)
        for (int i = 0; i < 3; ++i)
            corners.push_back(triangleRecordCorner(record, i));
    Builder builder{corners, triangles.size()};
    BuildNode root;
    root.triangles.resize(triangles.size());
    for (uint32_t i = 0; i < triangles.size(); ++i)
        root.triangles[i] = i;
    builder.build(root, box, 1);
    if (builder.nodeCount > IntersectionTreeNode::kMaxIndex + 1 || builder.references > IntersectionTreeNode::kMaxIndex)
        return false;

    // Depth first from node 0: an inner node takes the next two free indices for its
    // children; the lower child is filled next and the upper one waits.
    std::vector<IntersectionTreeNode> nodes(builder.nodeCount);
    std::vector<IntersectionTriangleRecord> records;
    records.reserve(static_cast<size_t>(builder.references));
    std::vector<std::pair<const BuildNode*, uint32_t>> pending{{&root, 0}};
    uint32_t next = 1;
    while (!pending.empty()) {
        // Copies the pair, so that it survives the pop_back and the later pushes.
        auto [node, index] = pending.back();
        pending.pop_back();
        IntersectionTreeNode& out = nodes[index];
        out.clear();
        if (node->leaf) {
            // The run's start is read before its records are appended, which keeps each leaf's
            // records contiguous.
            out.setLeaf(static_cast<uint32_t>(records.size()), static_cast<uint32_t>(node->triangles.size()));
            for (uint32_t t : node->triangles)
                records.push_back(triangles[t]);
            continue;
        }
        out.setSplit(node->split, node->axis);
        // If the root splits it takes 1 and 2; if node 1 splits next it takes 3 and 4. A child's
        // index is therefore above its parent's, which checkIntersectionTree demands of stored
        // trees.
        out.setChild(0, next);
        out.setChild(1, next + 1);
        pending.push_back({node->upper.get(), next + 1});
        pending.push_back({node->lower.get(), next});
        next += 2;
    }
    mNodes = std::move(nodes);
    mRecords = std::move(records);
    mBox = ZMath::Box4f(box);
    return true;
}

ZUtils::Result IntersectionTree::setStored(std::vector<IntersectionTriangleRecord> records,
                                           std::vector<IntersectionTreeNode> nodes, const ZMath::Box3f& box)
{
    if (records.size() > IntersectionTreeNode::kMaxIndex)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Stored count out of range");
    ZUtils::Result result =
        checkIntersectionTree(nodes.data(), static_cast<uint32_t>(nodes.size()), static_cast<uint32_t>(records.size()));
    if (ZUtils::failed(result))
        return result;
    // Members change only after both checks, so refused data leaves the current tree in place.
    mRecords = std::move(records);
    mNodes = std::move(nodes);
    mBox = ZMath::Box4f(box);
    return ZUtils::kSuccess;
}

// mBox keeps its old value; intersect looks at mNodes first and so does not use it.
void IntersectionTree::drop()
{
    mRecords.clear();
    mNodes.clear();
}

bool IntersectionTree::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionTriangleHit& hit) const
{
    if (mNodes.empty() || !mBox.intersects(ray, nullptr))
        return false;
    // A non-zero low byte asks for the nearest hit; otherwise the first one found will do.
    // NodeBoxArray reads the flags the same way.
    bool nearest = (flags & 0xFFu) != 0;
    auto splitOf = [this](uint32_t node, KdSplit& split) {
        const IntersectionTreeNode& current = mNodes[node];
        if (current.isLeaf())
            return false;
        split = {current.getAxis(), current.split, current.getChild(0), current.getChild(1)};
        return true;
    };
    auto leaf = [&](uint32_t node, float tmin, float far) {
        const IntersectionTreeNode& current = mNodes[node];
        bool found = false;
        uint32_t first = current.getFirstTriangle();
        uint32_t end = first + current.getTriangleCount();
        for (uint32_t r = first; r < end; ++r) {
            IntersectionTriangleHit candidate;
            if (!intersectTriangleRecord(mRecords[r], ray, tmin, far, candidate))
                continue;
            hit = candidate;
            found = true;
            if (!nearest)
                return true;
            // Narrows the range for the rest of this leaf, so a later candidate is accepted only
            // if it is no farther than the current hit.
            far = candidate.distance;
        }
        return found;
    };
    return walkKdTree<kMaxPending>(ray, splitOf, leaf);
}

} // namespace ZScene
