// Rays against an intersection mesh's kd-tree and against brute force over the same
// triangles, in one run. Prints brute force's time as a multiple of the tree's, both
// measured in the same run.
//
// Two rules of the stored tree bound it. The link words hold 14-bit indices, so no
// tree holds more than 16383 triangle records: a mesh of 100,000 triangles gets none
// (the benchmark shows it), and the mesh here has 6000. And the build stops splitting
// at 256 nodes (with leaves of more than 32 triangles and depth 14), so the stored
// tree of 6000 triangles has leaves of about 50. A second tree shows what the stored
// format itself allows: built by this benchmark with every link and leaf inside the
// 14-bit words and depth 14 (the walk's 13 pending nodes), split where the surface area
// heuristic puts the plane, handed to the same walk through the stored-tree check.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <random>

#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zscenerenderables/IntersectionTree.h"

namespace {

using ZMath::Vec3;

constexpr uint32_t kFormatDepth = 14;
// The surface area heuristic's costs: a node step against one triangle test, and the
// candidate planes per axis.
constexpr float kStepCost = 1.0f;
constexpr float kTriangleCost = 1.5f;
constexpr int kPlanes = 32;

// A tree within the stored format alone: each node is split at the plane of least
// expected cost (the surface area heuristic over a few planes on each axis), or made a
// leaf when no split pays or at depth 14; triangles go to every child whose box (grown a
// little) they overlap, and no more records or nodes than 14 bits index.
class FormatTreeBuilder {
public:
    explicit FormatTreeBuilder(const std::vector<Vec3<float>>& corners) : mCorners(corners) {}

    bool build(const std::vector<ZScene::IntersectionTriangleRecord>& triangles, const ZMath::Box3f& box,
               ZScene::IntersectionTree& tree)
    {
        std::vector<uint32_t> all(triangles.size());
        for (uint32_t i = 0; i < all.size(); ++i)
            all[i] = i;
        mNodes.assign(1, ZScene::IntersectionTreeNode{});
        mRecords.clear();
        fill(0, all, box, 1, triangles);
        if (mNodes.size() > ZScene::IntersectionTreeNode::kMaxIndex + 1 ||
            mRecords.size() > ZScene::IntersectionTreeNode::kMaxIndex)
            return false;
        return ZUtils::succeeded(tree.setStored(mRecords, mNodes, box));
    }

private:
    bool overlaps(ZMath::Box3f box, uint32_t triangle) const
    {
        const Vec3<float> grow(0.001f, 0.001f, 0.001f);
        box.min = box.min - grow;
        box.max = box.max + grow;
        return box.intersects(&mCorners[size_t(triangle) * 3], 3);
    }

    static float lane(const Vec3<float>& v, uint32_t axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
    static float& lane(Vec3<float>& v, uint32_t axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
    static float area(const ZMath::Box3f& box)
    {
        const Vec3<float> size = box.max - box.min;
        return size.x * size.y + size.y * size.z + size.z * size.x;
    }

    // The plane of least expected cost over the node's triangles, as an axis and a
    // position; false when a leaf costs less.
    bool bestPlane(const std::vector<uint32_t>& inside, const ZMath::Box3f& box, uint32_t* bestAxis,
                   float* bestAt) const
    {
        float best = kTriangleCost * float(inside.size());
        const float whole = area(box);
        bool found = false;
        for (uint32_t axis = 0; axis < 3 && whole > 0.0f; ++axis) {
            const float from = lane(box.min, axis), to = lane(box.max, axis);
            if (to <= from)
                continue;
            // Per plane: the triangles starting below it and those ending above it.
            int starts[kPlanes + 1] = {}, ends[kPlanes + 1] = {};
            const float step = (to - from) / float(kPlanes + 1);
            for (uint32_t t : inside) {
                float low = FLT_MAX, high = -FLT_MAX;
                for (int k = 0; k < 3; ++k) {
                    low = std::min(low, lane(mCorners[size_t(t) * 3 + k], axis));
                    high = std::max(high, lane(mCorners[size_t(t) * 3 + k], axis));
                }
                ++starts[std::clamp(int((low - from) / step), 0, kPlanes)];
                ++ends[std::clamp(int((high - from) / step), 0, kPlanes)];
            }
            int below = 0, above = int(inside.size());
            for (int plane = 0; plane < kPlanes; ++plane) {
                below += starts[plane];
                above -= ends[plane];
                const float at = from + step * float(plane + 1);
                ZMath::Box3f lower = box, upper = box;
                lane(lower.max, axis) = at;
                lane(upper.min, axis) = at;
                const float cost =
                    kStepCost + kTriangleCost * (area(lower) * float(below) + area(upper) * float(above)) / whole;
                if (cost < best) {
                    best = cost;
                    *bestAxis = axis;
                    *bestAt = at;
                    found = true;
                }
            }
        }
        return found;
    }

    void fill(uint32_t index, const std::vector<uint32_t>& inside, const ZMath::Box3f& box, uint32_t depth,
              const std::vector<ZScene::IntersectionTriangleRecord>& triangles)
    {
        uint32_t axis = 0;
        float middle = 0.0f;
        ZMath::Box3f lower = box, upper = box;
        std::vector<uint32_t> below, above;
        const bool planned = depth < kFormatDepth && bestPlane(inside, box, &axis, &middle);
        if (planned) {
            lane(lower.max, axis) = middle;
            lane(upper.min, axis) = middle;
            for (uint32_t t : inside) {
                if (overlaps(lower, t))
                    below.push_back(t);
                if (overlaps(upper, t))
                    above.push_back(t);
            }
        }
        // A child may be empty (the split cuts off empty space), but not hold them all.
        const bool splits = planned && below.size() < inside.size() && above.size() < inside.size();
        if (!splits) {
            mNodes[index].setLeaf(uint32_t(mRecords.size()), uint32_t(inside.size()));
            for (uint32_t t : inside)
                mRecords.push_back(triangles[t]);
            return;
        }
        const uint32_t first = uint32_t(mNodes.size());
        mNodes.resize(mNodes.size() + 2);
        mNodes[index].setSplit(middle, axis);
        mNodes[index].setChild(0, first);
        mNodes[index].setChild(1, first + 1);
        fill(first, below, lower, depth + 1, triangles);
        fill(first + 1, above, upper, depth + 1, triangles);
    }

    const std::vector<Vec3<float>>& mCorners;
    std::vector<ZScene::IntersectionTreeNode> mNodes;
    std::vector<ZScene::IntersectionTriangleRecord> mRecords;
};

struct Scene {
    std::vector<ZScene::IntersectionTriangleRecord> triangles;
    std::vector<Vec3<float>> corners;
    ZMath::Box3f box{FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    std::vector<ZMath::Rayf> rays;
    ZScene::IntersectionTree tree;
    ZScene::IntersectionTree formatTree;
};

const Scene& scene()
{
    static Scene* made = [] {
        auto* s = new Scene;
        std::mt19937 random(5);
        std::uniform_real_distribution<float> place(0.0f, 1000.0f);
        std::uniform_real_distribution<float> offset(-4.0f, 4.0f);
        while (s->triangles.size() < 6000) {
            Vec3<float> a(place(random), place(random), place(random));
            Vec3<float> b = a + Vec3<float>(offset(random), offset(random), offset(random));
            Vec3<float> c = a + Vec3<float>(offset(random), offset(random), offset(random));
            ZScene::IntersectionTriangleRecord record;
            if (!record.set(a, b, c))
                continue;
            s->triangles.push_back(record);
            s->corners.insert(s->corners.end(), {a, b, c});
            s->box.add(a);
            s->box.add(b);
            s->box.add(c);
        }
        s->tree.build(s->triangles, s->box);
        FormatTreeBuilder(s->corners).build(s->triangles, s->box, s->formatTree);
        for (int i = 0; i < 1000; ++i)
            s->rays.emplace_back(Vec3<float>(place(random), place(random), place(random)),
                                 Vec3<float>(place(random), place(random), place(random)));
        return s;
    }();
    return *made;
}

void walk(benchmark::State& state, const ZScene::IntersectionTree& tree)
{
    const Scene& s = scene();
    if (tree.empty()) {
        state.SkipWithError("no tree");
        return;
    }
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const ZMath::Rayf& ray : s.rays) {
            ZScene::IntersectionTriangleHit hit;
            hits += tree.intersect(ray, ZScene::kNearestHit, hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.rays.size()));
    state.counters["hits"] = hits;
    state.counters["nodes"] = double(tree.nodes().size());
    state.counters["records"] = double(tree.records().size());
}

void BM_TreeRays(benchmark::State& state)
{
    walk(state, scene().tree);
}

void BM_FormatTreeRays(benchmark::State& state)
{
    walk(state, scene().formatTree);
}

void BM_BruteForceRays(benchmark::State& state)
{
    const Scene& s = scene();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const ZMath::Rayf& ray : s.rays) {
            float far = ray.length();
            bool found = false;
            for (const auto& record : s.triangles) {
                ZScene::IntersectionTriangleHit hit;
                if (ZScene::intersectTriangleRecord(record, ray, 0.0f, far, hit)) {
                    far = hit.distance;
                    found = true;
                }
            }
            hits += found ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.rays.size()));
    state.counters["hits"] = hits;
}

// The build over 100,000 triangles: false, since their records cannot be indexed in
// 14 bits.
bool largeMeshGetsATree()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0.0f, 1000.0f);
    std::vector<ZScene::IntersectionTriangleRecord> triangles;
    ZMath::Box3f box{FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    while (triangles.size() < 100000) {
        Vec3<float> a(place(random), place(random), place(random));
        Vec3<float> b = a + Vec3<float>(1.0f, 0.0f, 0.0f), c = a + Vec3<float>(0.0f, 1.0f, 0.0f);
        ZScene::IntersectionTriangleRecord record;
        if (!record.set(a, b, c))
            continue;
        triangles.push_back(record);
        box.add(a);
        box.add(b);
        box.add(c);
    }
    ZScene::IntersectionTree tree;
    return tree.build(triangles, box);
}

BENCHMARK(BM_TreeRays);
BENCHMARK(BM_FormatTreeRays);
BENCHMARK(BM_BruteForceRays);

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_BruteForceRays", "BM_TreeRays"}, {"BM_BruteForceRays", "BM_FormatTreeRays"}});
    printf("a mesh of 100,000 triangles gets a tree: %s\n", largeMeshGetsATree() ? "yes" : "no");
    benchmark::Shutdown();
    return 0;
}
