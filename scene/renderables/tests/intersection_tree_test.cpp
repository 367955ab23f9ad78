// The intersection mesh's kd-tree: splitting rules, the record ray test, and ray tests
// through the tree equal to brute force over all triangles on random meshes.
#include <gtest/gtest.h>

#include <cfloat>
#include <random>

#include "zscenerenderables/IntersectionTree.h"

namespace {

using ZMath::Box3f;
using ZMath::Vec3;
using ZScene::IntersectionTree;
using ZScene::IntersectionTriangleHit;
using ZScene::IntersectionTriangleRecord;

// The box starts inverted, with min at FLT_MAX and max at -FLT_MAX, so the first point added sets
// both corners. The triangles and their box go to IntersectionTree::build together.
struct Mesh {
    std::vector<IntersectionTriangleRecord> triangles;
    Box3f box{FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};

    void add(const Vec3<float>& a, const Vec3<float>& b, const Vec3<float>& c)
    {
        IntersectionTriangleRecord record;
        // A triangle that set() refuses leaves both members as they were, so the box covers the
        // corners of accepted triangles only.
        if (!record.set(a, b, c))
            return;
        triangles.push_back(record);
        for (const Vec3<float>* p : {&a, &b, &c})
            box.add(*p);
    }
};

// Small triangles scattered in a cube of side `size`, both windings.
Mesh randomMesh(std::mt19937& random, int count, float size)
{
    std::uniform_real_distribution<float> place(0.0f, size);
    std::uniform_real_distribution<float> offset(-1.0f, 1.0f);
    Mesh mesh;
    // The loop counts accepted triangles, not attempts: a refused triple is drawn again, and the
    // mesh ends with exactly `count` records.
    while (static_cast<int>(mesh.triangles.size()) < count) {
        Vec3<float> a(place(random), place(random), place(random));
        mesh.add(a, a + Vec3<float>(offset(random), offset(random), offset(random)),
                 a + Vec3<float>(offset(random), offset(random), offset(random)));
    }
    return mesh;
}

// `best` and `far` move together, so the last accepted hit is the nearest. With hits at 7, 4 and 5
// in that order, 4 replaces 7 and 5 then falls outside the window 0 to 4. `best` stays untouched
// on a miss.
bool bruteForce(const Mesh& mesh, const ZMath::Rayf& ray, IntersectionTriangleHit& best)
{
    bool found = false;
    // A ray here is a segment between two points, so its length closes the window at the second
    // point.
    float far = ray.length();
    for (const IntersectionTriangleRecord& record : mesh.triangles) {
        IntersectionTriangleHit hit;
        if (ZScene::intersectTriangleRecord(record, ray, 0.0f, far, hit)) {
            best = hit;
            far = hit.distance;
            found = true;
        }
    }
    return found;
}

TEST(IntersectionTree, ThirtyTwoTrianglesMakeOneLeafAndThirtyThreeSplitOnX)
{
    Mesh mesh;
    for (int i = 0; i < 33; ++i) {
        // Triangle i spans x from 3i to 3i + 1, so no two overlap and the box runs from 0 to 97 in
        // x, against 0 in y and 1 in z.
        float x = static_cast<float>(i) * 3.0f;
        mesh.add(Vec3<float>(x, 0, 0), Vec3<float>(x + 1, 0, 0), Vec3<float>(x, 0, 1));
    }
    Mesh first32;
    first32.triangles.assign(mesh.triangles.begin(), mesh.triangles.begin() + 32);
    IntersectionTree tree;
    // The box of all 33 triangles is passed for 32 of them, so the two builds differ in the
    // triangle count alone.
    ASSERT_TRUE(tree.build(first32.triangles, mesh.box));
    ASSERT_EQ(tree.nodes().size(), 1u);
    EXPECT_TRUE(tree.nodes()[0].isLeaf());
    EXPECT_EQ(tree.nodes()[0].getTriangleCount(), 32u);

    ASSERT_TRUE(tree.build(mesh.triangles, mesh.box));
    ASSERT_GT(tree.nodes().size(), 1u);
    EXPECT_EQ(tree.nodes()[0].getAxis(), 0u);
    float extent = mesh.box.max.x - mesh.box.min.x;
    // The split expected here is x = 48.5. It cuts triangle 16 (48 to 49) and leaves sixteen
    // triangles on either side.
    float fraction = (tree.nodes()[0].split - mesh.box.min.x) / extent;
    EXPECT_NEAR(fraction, 0.5f, 1e-5f); // the most even of the five fractions
    EXPECT_EQ(ZScene::checkIntersectionTree(tree.nodes().data(), static_cast<uint32_t>(tree.nodes().size()),
                                            static_cast<uint32_t>(tree.records().size())),
              ZUtils::kSuccess);
}

TEST(IntersectionTree, RecordTestHitsAlongAnEdgeAndMissesFromBehind)
{
    // Facing up (normal (0, 1, 0) with this winding): rays from above hit.
    IntersectionTriangleRecord record;
    ASSERT_TRUE(record.set(Vec3<float>(0, 0, 0), Vec3<float>(0, 0, 1), Vec3<float>(1, 0, 0)));
    IntersectionTriangleHit hit;
    EXPECT_TRUE(ZScene::intersectTriangleRecord(
        record, ZMath::Rayf(Vec3<float>(0.25f, 5, 0.25f), Vec3<float>(0.25f, -5, 0.25f)), 0.0f, 10.0f, hit));
    // The distance is in world units, not a fraction of the ray: from y = 5 down to the plane y =
    // 0 is 5, halfway along a ray of length 10.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    // The reversed ray crosses the same point at the same distance, so facing alone decides this
    // miss.
    EXPECT_FALSE(ZScene::intersectTriangleRecord(
        record, ZMath::Rayf(Vec3<float>(0.25f, -5, 0.25f), Vec3<float>(0.25f, 5, 0.25f)), 0.0f, 10.0f, hit));
    // Straight down the edge x = 0.
    EXPECT_TRUE(ZScene::intersectTriangleRecord(record, ZMath::Rayf(Vec3<float>(0, 5, 0.5f), Vec3<float>(0, -5, 0.5f)),
                                                0.0f, 10.0f, hit));
    // Outside the distance window.
    EXPECT_FALSE(ZScene::intersectTriangleRecord(
        record, ZMath::Rayf(Vec3<float>(0.25f, 5, 0.25f), Vec3<float>(0.25f, -5, 0.25f)), 0.0f, 4.0f, hit));
}

TEST(IntersectionTree, RayTestsEqualBruteForceOnRandomMeshes)
{
    std::mt19937 random(11);
    // Ten triangles stay within the 32 of a single leaf, while 200 and 3000 have to split.
    for (int count : {10, 200, 3000}) {
        SCOPED_TRACE(count);
        Mesh mesh = randomMesh(random, count, 40.0f);
        IntersectionTree tree;
        ASSERT_TRUE(tree.build(mesh.triangles, mesh.box));
        // Ray ends are drawn from 5 units beyond the cube on every side, so rays can start or end
        // inside it as well as outside.
        std::uniform_real_distribution<float> place(-5.0f, 45.0f);
        int hits = 0;
        for (int r = 0; r < 2000; ++r) {
            ZMath::Rayf ray(Vec3<float>(place(random), place(random), place(random)),
                            Vec3<float>(place(random), place(random), place(random)));
            IntersectionTriangleHit expected, nearest, any;
            bool hitExpected = bruteForce(mesh, ray, expected);
            bool hitNearest = tree.intersect(ray, ZScene::kNearestHit, nearest);
            // A disagreement ends the test at once, because the distances compared below mean
            // something only when both sides hit.
            ASSERT_EQ(hitNearest, hitExpected) << "ray " << r;
            // Without kNearestHit the tree may return a different triangle, so only hit or miss
            // has to match.
            EXPECT_EQ(tree.intersect(ray, 0, any), hitExpected);
            if (!hitExpected)
                continue;
            ++hits;
            EXPECT_NEAR(nearest.distance, expected.distance, 1e-3f);
            EXPECT_LE(nearest.distance, any.distance + 1e-3f);
        }
        // Without this check the test would also pass if every ray missed.
        EXPECT_GT(hits, 0);
    }
}

TEST(IntersectionTree, TooManyRecordsForTheLinkWordsGiveNoTree)
{
    std::mt19937 random(3);
    Mesh mesh = randomMesh(random, 20000, 100.0f);
    IntersectionTree tree;
    EXPECT_FALSE(tree.build(mesh.triangles, mesh.box));
    // A failed build must leave the tree empty, and an empty tree answers a ray with a miss.
    EXPECT_TRUE(tree.empty());
    IntersectionTriangleHit hit;
    EXPECT_FALSE(tree.intersect(ZMath::Rayf(Vec3<float>(0, 0, 0), Vec3<float>(100, 100, 100)), 1, hit));
}

} // namespace

namespace {

TEST(IntersectionTree, StoredArraysAreCheckedBeforeUse)
{
    std::mt19937 random(9);
    Mesh mesh = randomMesh(random, 500, 20.0f);
    IntersectionTree built;
    ASSERT_TRUE(built.build(mesh.triangles, mesh.box));
    IntersectionTree loaded;
    ASSERT_EQ(loaded.setStored(built.records(), built.nodes(), mesh.box), ZUtils::kSuccess);
    // The ray runs along x through the middle of the 20-unit cube, starting and ending one unit
    // outside it.
    ZMath::Rayf ray(Vec3<float>(-1, 10, 10), Vec3<float>(21, 10, 10));
    IntersectionTriangleHit a, b;
    EXPECT_EQ(loaded.intersect(ray, ZScene::kNearestHit, a), built.intersect(ray, ZScene::kNearestHit, b));

    // A leaf whose run ends past the records is refused and leaves no tree.
    std::vector<ZScene::IntersectionTreeNode> nodes = built.nodes();
    // Valid record indices end at size - 1, so a run of one record starting at size is the
    // smallest overrun.
    nodes.back().setLeaf(static_cast<uint32_t>(built.records().size()), 1);
    IntersectionTree hostile;
    EXPECT_EQ(hostile.setStored(built.records(), nodes, mesh.box), ZUtils::kInvalidData);
    EXPECT_TRUE(hostile.empty());
}

} // namespace
