// The planet's level-of-detail forest: the shared patch grid, node keys and
// priorities, chunk loading, and a camera that descends to the surface and rises again
// while the tree splits and merges, its chunk slots and runtimes kept consistent.
//
// Index: PatchTopology tests; the LodWorld fixture; keys and node matrices;
// intersection; priorities; readiness and the order of splits; failed chunks;
// descending and rising; the merge pass in flight; loading steps wherever a leaf is; drawing ancestors' chunks
// and keeping loaded descendants; destroying everything.
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <vector>

#include "BaseShape.h"
#include "LodDoubles.h"
#include "LodParameters.h"
#include "PatchTopology.h"
#include "PlanetNode.h"
#include "PlanetNodePool.h"
#include "PlanetNodeTree.h"
#include "PlanetPartDoubles.h"

namespace {

using HV::ChunkKey;
using HV::PlanetNode;
using Vec3f = ZMath::Vec3<float>;

struct TopologyCase {
    uint32_t n;
    bool extrude;
    uint32_t grid, vertices, indices;
};

TEST(PatchTopology, CountsAndIndicesStayInsideTheGrid)
{
    const TopologyCase cases[] = {
        {40, true, 861, 981, 5520}, {40, false, 861, 861, 4800}, {1, false, 3, 3, 3}, {1, true, 3, 6, 21}};
    for (const TopologyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " extrude " << c.extrude);
        HV::PatchTopology topology;
        HV::buildPatchTopology(c.n, c.extrude, topology);
        EXPECT_EQ(topology.gridVertexCount, c.grid);
        EXPECT_EQ(topology.vertexCount, c.vertices);
        EXPECT_EQ(topology.indexCount, c.indices);
        EXPECT_EQ(topology.verticesPerSide, c.n + 1);
        ASSERT_EQ(topology.triangles.size(), c.indices);
        EXPECT_EQ(topology.edgeLoop.size(), c.extrude ? 3 * c.n : 0u);
        for (uint16_t index : topology.triangles)
            EXPECT_LT(index, c.vertices);
    }
}

TEST(PatchTopology, SmallestGridIsOneTriangleAndTheEdgeLoopGoesRound)
{
    HV::PatchTopology topology;
    HV::buildPatchTopology(1, false, topology);
    EXPECT_EQ(topology.triangles, (std::vector<uint16_t>{0, 1, 2}));

    // n = 2: rows (0 1 2), (3 4), (5): row 0, last of rows 1 and 2, first of row 1.
    HV::buildPatchTopology(2, true, topology);
    EXPECT_EQ(topology.edgeLoop, (std::vector<uint16_t>{0, 1, 2, 4, 5, 3}));
    EXPECT_EQ(topology.skirt, (std::vector<uint16_t>{6, 7, 8, 9, 10, 11}));
    // The last skirt quad closes the loop back to its first vertex.
    const std::vector<uint16_t> lastQuad(topology.triangles.end() - 6, topology.triangles.end());
    EXPECT_EQ(lastQuad, (std::vector<uint16_t>{3, 11, 0, 11, 6, 0}));

    HV::clearPatchTopology(topology);
    EXPECT_TRUE(topology.triangles.empty() && topology.edgeLoop.empty() && topology.skirt.empty());
}

// The coarser grids: every power-of-two step that divides n, each over the vertices at
// multiples of its step only, the step-1 grid being the patch's own grid triangles.
TEST(PatchTopology, SphereGridsUseEveryStepthVertexOfTheGrid)
{
    const std::pair<uint32_t, std::vector<uint32_t>> cases[] = {
        {40, {1, 2, 4, 8}}, {12, {1, 2, 4}}, {7, {1}}, {2, {1}}, {1, {1}}};
    for (const auto& [n, steps] : cases) {
        SCOPED_TRACE(testing::Message() << "n " << n);
        HV::PatchTopology topology;
        HV::buildPatchTopology(n, true, topology);
        ASSERT_EQ(topology.grids.size(), steps.size());
        const std::vector<uint16_t> own(topology.triangles.begin(), topology.triangles.begin() + 3 * n * n);
        EXPECT_EQ(topology.grids[0].triangles, own);
        // Vertex -> (row, place in the row).
        std::vector<std::pair<uint32_t, uint32_t>> at;
        for (uint32_t t = 0; t <= n; ++t)
            for (uint32_t j = 0; j + t <= n; ++j)
                at.emplace_back(t, j);
        for (size_t g = 0; g < steps.size(); ++g) {
            const HV::PatchGrid& grid = topology.grids[g];
            EXPECT_EQ(grid.step, steps[g]);
            const uint32_t segments = n / grid.step;
            ASSERT_EQ(grid.triangles.size(), 3u * segments * segments);
            for (uint16_t index : grid.triangles) {
                ASSERT_LT(index, topology.gridVertexCount);
                EXPECT_EQ(at[index].first % grid.step, 0u);
                EXPECT_EQ(at[index].second % grid.step, 0u);
            }
        }
    }
}

// The ground's coarser grids keep a skirt: after the grid's triangles, one quad from each
// of its edge vertices (every step-th of the edge loop) to the next, down to the skirt
// vertices below them, round to the first; a patch without a skirt has none.
TEST(PatchTopology, GroundGridsHangASkirtFromTheirOwnEdgeVertices)
{
    for (const bool extrude : {true, false}) {
        HV::PatchTopology topology;
        HV::buildPatchTopology(40, extrude, topology);
        ASSERT_EQ(topology.grids.size(), 4u);
        EXPECT_TRUE(topology.grids[0].skirted.empty());
        for (size_t g = 1; g < topology.grids.size(); ++g) {
            const HV::PatchGrid& grid = topology.grids[g];
            SCOPED_TRACE(testing::Message() << "extrude " << extrude << " step " << grid.step);
            if (!extrude) {
                EXPECT_TRUE(grid.skirted.empty());
                continue;
            }
            const size_t quads = topology.edgeLoop.size() / grid.step;
            ASSERT_EQ(grid.skirted.size(), grid.triangles.size() + 6 * quads);
            EXPECT_TRUE(std::equal(grid.triangles.begin(), grid.triangles.end(), grid.skirted.begin()));
            for (size_t q = 0; q < quads; ++q) {
                const size_t k = q * grid.step, next = (k + grid.step) % topology.edgeLoop.size();
                const std::vector<uint16_t> quad(grid.skirted.begin() + grid.triangles.size() + 6 * q,
                                                 grid.skirted.begin() + grid.triangles.size() + 6 * q + 6);
                EXPECT_EQ(quad,
                          (std::vector<uint16_t>{topology.edgeLoop[k], topology.skirt[k], topology.edgeLoop[next],
                                                 topology.skirt[k], topology.skirt[next], topology.edgeLoop[next]}));
            }
        }
    }
}

// The chosen grid's triangles, their corners on the sphere, never reach deeper below
// it than the tolerance, checked by sampling each triangle; coarser grids come with
// larger tolerances and smaller patches, and the full grid is the answer when none
// keeps within it.
TEST(PatchTopology, TheChosenSphereGridKeepsWithinTheTolerance)
{
    constexpr float kRadius = 1000.0f;
    HV::PatchTopology topology;
    HV::buildPatchTopology(40, true, topology);
    const HV::BaseShape& shape = HV::BaseShape::shared();
    ZMath::Vec4f a, b, c;
    ASSERT_TRUE(shape.getFacePositions(0, a, b, c));
    auto unit = [](const Vec3f& v) { return v / v.length(); };
    // A root face and the triangles of its first corner's quarter, levels down.
    std::vector<std::array<Vec3f, 3>> patches;
    std::array<Vec3f, 3> patch{unit(a.xyz()), unit(b.xyz()), unit(c.xyz())};
    for (int level = 0; level <= 9; ++level) {
        patches.push_back(patch);
        patch = {patch[0], unit((patch[0] + patch[1]) * 0.5f), unit((patch[0] + patch[2]) * 0.5f)};
    }
    auto deepestDip = [&](const std::array<Vec3f, 3>& corners, const HV::PatchGrid& grid) {
        const uint32_t n = topology.verticesPerSide - 1;
        std::vector<Vec3f> vertices;
        for (uint32_t t = 0; t <= n; ++t)
            for (uint32_t j = 0; j + t <= n; ++j) {
                const float u = float(j) / n, v = float(t) / n;
                vertices.push_back(unit(corners[2] + (corners[0] - corners[2]) * u + (corners[1] - corners[2]) * v) *
                                   kRadius);
            }
        float deepest = 0.0f;
        for (size_t k = 0; k < grid.triangles.size(); k += 3)
            for (int p = 0; p <= 6; ++p)
                for (int q = 0; p + q <= 6; ++q) {
                    const Vec3f point = vertices[grid.triangles[k]] * (p / 6.0f) +
                                        vertices[grid.triangles[k + 1]] * (q / 6.0f) +
                                        vertices[grid.triangles[k + 2]] * ((6 - p - q) / 6.0f);
                    deepest = std::max(deepest, kRadius - point.length());
                }
        return deepest;
    };
    for (size_t level = 0; level < patches.size(); ++level) {
        size_t last = 0;
        for (const float tolerance : {0.0f, 0.001f, 0.01f, 0.1f, 1.0f, 10.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " tolerance " << tolerance);
            const size_t grid = HV::coarsestSphereGrid(topology, patches[level].data(), kRadius, tolerance);
            ASSERT_LT(grid, topology.grids.size());
            EXPECT_GE(grid, last) << "a larger tolerance never takes a finer grid";
            last = grid;
            if (grid > 0) {
                EXPECT_LE(deepestDip(patches[level], topology.grids[grid]), tolerance * 1.001f + 1e-4f);
            }
        }
    }
    EXPECT_EQ(HV::coarsestSphereGrid(topology, patches[0].data(), kRadius, 0.0f), 0u);
    EXPECT_EQ(HV::coarsestSphereGrid(topology, patches[0].data(), kRadius, 0.1f), 0u) << "a root face is too large";
    EXPECT_EQ(HV::coarsestSphereGrid(topology, patches[9].data(), kRadius, 0.1f), topology.grids.size() - 1);
    const std::array<Vec3f, 3> flat{patches[0][0], patches[0][0], patches[0][0]};
    EXPECT_EQ(HV::coarsestSphereGrid(topology, flat.data(), kRadius, 100.0f), 0u) << "no triangle";
}

// A planet of radius 1 at the origin with the base shape's 20 roots.
class LodWorld : public testing::Test {
protected:
    LodWorld()
    {
        HV::buildPatchTopology(4, true, topology);
        context.pool = &pool;
        context.chunks = &chunks;
        pool.setContext(&topology, &context);
    }
    ~LodWorld() override { tree.destroyAll(); }

    void plantRoots()
    {
        ASSERT_TRUE(HV::makeRootNodes(HV::BaseShape::shared(), context, roots));
        for (PlanetNode* root : roots)
            tree.addRoot(root);
    }
    void placeCamera(const Vec3f& position)
    {
        context.cameraWorldPosition = position;
        context.cameraPosition = position;
    }
    // Updates until the forest stays the same for a few updates (chunks load over
    // several updates).
    void settle()
    {
        size_t last = 0;
        for (int i = 0, same = 0; i < 5000 && same < 4; ++i) {
            tree.update();
            const size_t count = liveNodes();
            same = count == last ? same + 1 : 0;
            last = count;
        }
    }

    template <class Visit>
    static void forEachNode(PlanetNode* node, Visit&& visit)
    {
        visit(node);
        for (uint32_t i = 0; i < 4 && node->hasChildren(); ++i)
            forEachNode(node->child(i), visit);
    }
    uint32_t deepestLevel()
    {
        uint32_t deepest = 0;
        for (PlanetNode* root : roots)
            forEachNode(root, [&](PlanetNode* node) { deepest = std::max(deepest, node->key().level); });
        return deepest;
    }
    size_t liveNodes()
    {
        size_t count = 0;
        for (PlanetNode* root : roots)
            forEachNode(root, [&](PlanetNode*) { ++count; });
        return count;
    }
    // Every drawing node draws a live runtime and is listed in its slot, and every slot
    // lists only nodes of the forest that draw its runtime.
    void expectConsistentSlots()
    {
        std::set<const PlanetNode*> forest;
        for (PlanetNode* root : roots)
            forEachNode(root, [&](PlanetNode* node) {
                forest.insert(node);
                if (HV::ChunkRuntime* source = node->renderingSource()) {
                    ASSERT_TRUE(chunks.isLive(source));
                    ASSERT_EQ(node->chunkSlot(), static_cast<int32_t>(source->getSlotIndex()));
                } else {
                    ASSERT_EQ(node->chunkSlot(), -1);
                }
            });
        for (const HV::PlanetChunkSlot& slot : context.slots)
            for (PlanetNode* node : slot.nodes) {
                ASSERT_TRUE(forest.count(node)) << "a destroyed node is still listed";
                ASSERT_EQ(node->renderingSource(), slot.runtime);
            }
    }
    PlanetNode* leafNear(const Vec3f& direction)
    {
        PlanetNode* best = nullptr;
        float bestDot = -2.0f;
        PlanetNode* node = tree.firstLeaf();
        do {
            const ZMath::Vec4f& c = node->centroid();
            const float d = ZMath::dot(Vec3f(c.x, c.y, c.z), direction);
            if (d > bestDot) {
                bestDot = d;
                best = node;
            }
            node = node->listNext;
        } while (node != tree.firstLeaf());
        return best;
    }

    HV::PatchTopology topology;
    HV::PlanetNodeContext context;
    HV::PlanetNodePool pool;
    PlanetTest::ChunkSourceDouble chunks{context};
    HV::PlanetNodeTree tree;
    std::vector<PlanetNode*> roots;
};

TEST_F(LodWorld, FirstSplitOfTheFirstRootGivesTheChildrensSquares)
{
    plantRoots();
    PlanetNode* root = roots[0];
    ASSERT_TRUE(root->createChildren());
    const ChunkKey expected[4] = {{root->key().group, 1, 1, 1},
                                  {root->key().group, 1, 1, 0},
                                  {root->key().group, 1, 0, 1},
                                  {root->key().group, 1, 1, 1}};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(root->child(i)->key(), expected[i]) << "child " << i;
        EXPECT_EQ(root->child(i)->parent(), root);
        EXPECT_EQ(root->child(i)->childIndex(), i);
        EXPECT_NEAR(root->child(i)->corner(0).position.length(), 1.0f, 1e-5f);
    }
    // Child 0's corners, in its own square, are those of the root's first corner.
    EXPECT_EQ(root->child(0)->textureOffset(0).x, 1.0f);
    EXPECT_EQ(root->child(0)->textureOffset(0).y, 1.0f);
}

TEST_F(LodWorld, NodeMatricesMapTheUnitCornersOntoTheTriangleAndItsSquare)
{
    context.referenceRadius = 2.0f;
    plantRoots();
    ASSERT_TRUE(roots[5]->createChildren());
    std::vector<PlanetNode*> nodes(roots.begin(), roots.end());
    for (uint32_t i = 0; i < 4; ++i)
        nodes.push_back(roots[5]->child(i));
    const ZMath::Vec4f unit[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 0, 1}};
    for (PlanetNode* node : nodes) {
        SCOPED_TRACE(testing::Message() << "level " << node->key().level << " x " << node->key().x);
        Vec3f sum(0.0f);
        for (uint32_t k = 0; k < 3; ++k) {
            const ZMath::Vec4f corner = unit[k] * node->cornerMatrix();
            const Vec3f& expected = node->corner(k).position;
            EXPECT_NEAR(corner.x, expected.x, 1e-6f);
            EXPECT_NEAR(corner.y, expected.y, 1e-6f);
            EXPECT_NEAR(corner.z, expected.z, 1e-6f);
            const ZMath::Vec4f texel = unit[k] * node->textureMatrix();
            EXPECT_NEAR(texel.x, node->corner(k).u, 1e-6f);
            EXPECT_NEAR(texel.y, node->corner(k).v, 1e-6f);
            sum = sum + expected;
        }
        const ZMath::Vec4f& centroid = node->centroid();
        EXPECT_NEAR(centroid.x, sum.x * 2.0f / 3.0f, 1e-5f);
        EXPECT_NEAR(centroid.z, sum.z * 2.0f / 3.0f, 1e-5f);
        EXPECT_EQ(centroid.w, 1.0f);
        EXPECT_GT(ZMath::dot(node->normal(), Vec3f(centroid.x, centroid.y, centroid.z)), 0.0f) << "points outwards";
        EXPECT_NEAR(node->normal().length(), 1.0f, 1e-5f);
        // The patch box holds the corners on the reference sphere.
        const ZMath::Box3f& box = node->getBounds();
        for (uint32_t k = 0; k < 3; ++k)
            EXPECT_TRUE(box.expandBy(1e-5f).contains(node->corner(k).position * 2.0f));
        const ZMath::Matrix4f& frame = node->rotationFrame();
        for (uint32_t row = 0; row < 3; ++row)
            EXPECT_NEAR(frame[row].xyz().length(), 1.0f, 1e-5f);
    }
}

TEST_F(LodWorld, DirectionsMeetTheTriangleTheyPassThrough)
{
    context.referenceRadius = 3.0f;
    plantRoots();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec3f direction;
        bool hits;
    };
    const Case cases[] = {
        {"north pole", {0.0f, 1.0f, 0.0f}, true}, {"south pole", {0.0f, -1.0f, 0.0f}, true},
        {"along x", {1.0f, 0.0f, 0.0f}, true},    {"oblique", {0.48f, -0.6f, 0.64f}, true},
        {"zero", {0.0f, 0.0f, 0.0f}, false},      {"not a number", {nan, 0.0f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        uint32_t hits = 0;
        for (PlanetNode* root : roots) {
            float radius = 0.0f;
            if (root->intersect(c.direction, &radius)) {
                ++hits;
                EXPECT_EQ(radius, 3.0f) << c.name;
            }
        }
        if (c.hits)
            EXPECT_GE(hits, 1u) << c.name;
        else
            EXPECT_EQ(hits, 0u) << c.name;
    }

    // A root's own centre is met by that root and by none on the far side.
    PlanetNode* root = roots[7];
    const ZMath::Vec4f& centre = root->centroid();
    Vec3f through;
    ZMath::normalize(through, Vec3f(centre.x, centre.y, centre.z));
    float radius = 0.0f;
    EXPECT_TRUE(root->intersect(through, &radius));
    uint32_t hits = 0;
    for (PlanetNode* other : roots)
        hits += other->intersect(through, &radius) ? 1 : 0;
    EXPECT_EQ(hits, 1u);

    // Split, the middle of the edge between children 0 and 3 is met by one of them
    // (which one is up to rounding) and by no other child.
    ASSERT_TRUE(root->createChildren());
    PlanetNode* corner = root->child(0);
    Vec3f edge;
    ZMath::normalize(edge, corner->corner(1).position + corner->corner(2).position);
    EXPECT_TRUE(root->child(0)->intersect(edge, &radius) || root->child(3)->intersect(edge, &radius));
    EXPECT_FALSE(root->child(1)->intersect(edge, &radius));
    EXPECT_FALSE(root->child(2)->intersect(edge, &radius));
    EXPECT_TRUE(root->intersect(edge, &radius));
    EXPECT_EQ(radius, 3.0f);
    EXPECT_EQ(root->heightBelow(edge), 3.0f);
}

TEST_F(LodWorld, PriorityFollowsDistanceAndRisesTowardsTheFourthLevelFromHighUp)
{
    plantRoots();
    PlanetNode* root = roots[0];
    const ZMath::Box3f box = root->getBounds();
    const float maxTessellation = HV::lodParameters().maxTessellation;
    const float minimumDistance = HV::lodParameters().minimumDistance;
    const Vec3f onFace = root->corner(0).position;
    // A point minimumDistance out along x from the box: a computed level of 0.
    const Vec3f beside(box.max.x + minimumDistance, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2);
    struct Case {
        const char* name;
        Vec3f world, planet;
        float priority;
    };
    const Case cases[] = {
        {"camera on the patch", onFace, onFace, maxTessellation},
        {"level 0 high above the planet", beside, Vec3f(0.0f, 0.0f, 10.0f), 1.6f},
        {"level 0 at altitude zero", beside, Vec3f(0.0f, 0.0f, 1.0f), 0.0f},
        {"level 0 just below the fade end", beside, Vec3f(0.0f, 0.0f, 1.0f + minimumDistance / 2048), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.cameraWorldPosition = c.world;
        context.cameraPosition = c.planet;
        root->resetPriority();
        EXPECT_NEAR(root->computePriority(), c.priority, 1e-4f);
        EXPECT_EQ(root->wantsSplit(), c.priority > 0.0f);
    }
}

TEST_F(LodWorld, UpdateReportsReadyOnlyOnceEveryRootIsLoaded)
{
    placeCamera(Vec3f(0.0f, 0.0f, 1.001f));
    chunks.pending.insert(ChunkKey{0, 0, 0, 0});
    plantRoots();
    EXPECT_FALSE(tree.update());
    EXPECT_FALSE(tree.update());
    EXPECT_GT(tree.pendingRoots(), 0u);
    EXPECT_EQ(liveNodes(), 20u) << "nothing splits before every root is loaded";

    chunks.pending.clear();
    EXPECT_TRUE(tree.update());
    EXPECT_EQ(tree.pendingRoots(), 0u);
    EXPECT_TRUE(tree.update());
    EXPECT_GT(liveNodes(), 20u);
}

// The splits of an update: the leaves that want to split by their noted load
// priority, highest first, ties to the node at the higher address, each one's children
// that want to split joining them as it splits (their load priority is still 0, so
// they split after every leaf of the list, by address). A new pool hands out the
// groups of its block in address order: the children's addresses give the order of
// the splits.
TEST_F(LodWorld, SplitsGoByLoadPriorityThenByAddress)
{
    Vec3f direction;
    ZMath::normalize(direction, Vec3f(0.3f, 0.5f, 0.8f));
    placeCamera(direction * 1.5f);
    plantRoots();
    ASSERT_TRUE(tree.update());
    ASSERT_EQ(liveNodes(), 20u);
    using Candidate = std::pair<float, uintptr_t>;
    std::vector<Candidate> waiting;
    for (PlanetNode* root : roots)
        waiting.emplace_back(root->loadPriority(), reinterpret_cast<uintptr_t>(root));
    tree.update();

    std::vector<PlanetNode*> splits;
    for (PlanetNode* root : roots)
        forEachNode(root, [&](PlanetNode* node) {
            if (node->hasChildren())
                splits.push_back(node);
        });
    ASSERT_EQ(pool.blockCount(), 1u);
    std::sort(splits.begin(), splits.end(),
              [](const PlanetNode* a, const PlanetNode* b) { return a->child(0) < b->child(0); });

    // The roots that split, then the queue as the split children join it.
    std::vector<Candidate> queue;
    std::set<float> rootPriorities;
    for (const Candidate& root : waiting)
        if (reinterpret_cast<PlanetNode*>(root.second)->hasChildren()) {
            queue.push_back(root);
            rootPriorities.insert(root.first);
        }
    std::vector<PlanetNode*> expected;
    while (!queue.empty()) {
        const auto next = std::max_element(queue.begin(), queue.end());
        PlanetNode* split = reinterpret_cast<PlanetNode*>(next->second);
        queue.erase(next);
        expected.push_back(split);
        for (uint32_t i = 0; i < 4; ++i)
            if (split->child(i)->hasChildren())
                queue.emplace_back(0.0f, reinterpret_cast<uintptr_t>(split->child(i)));
    }
    ASSERT_GT(rootPriorities.size(), 3u) << "roots of different priorities split";
    ASSERT_GT(expected.size(), rootPriorities.size() + 4) << "children split in the same update";
    EXPECT_EQ(splits, expected);
    expectConsistentSlots();
}

TEST_F(LodWorld, FailedOrRefusedChunksAreNotAskedForAgain)
{
    const ChunkKey failing{0, 0, 0, 0};
    const ChunkKey refused{1, 0, 0, 0};
    chunks.failing.insert(failing);
    chunks.refused.insert(refused);
    plantRoots();
    tree.update();
    const uint32_t requests = chunks.taskRequests;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tree.update());
    EXPECT_EQ(chunks.taskRequests, requests);
    for (PlanetNode* root : roots) {
        if (root->key() == failing) {
            EXPECT_EQ(root->chunkState(), PlanetNode::ChunkState::Failed);
            EXPECT_EQ(root->chunkRuntime(), nullptr);
        } else if (root->key() == refused) {
            EXPECT_EQ(root->chunkState(), PlanetNode::ChunkState::Requested);
        }
    }
    EXPECT_GT(tree.pendingRoots(), 0u);
}

TEST_F(LodWorld, DescendingSplitsDeeperAndRisingMergesWithoutLosingAChunk)
{
    Vec3f direction;
    ZMath::normalize(direction, Vec3f(0.3f, 0.5f, 0.8f));
    const float altitudes[] = {9.0f, 1.0f, 0.1f, 0.01f, 0.001f, 0.0001f};
    placeCamera(direction * (1.0f + altitudes[0]));
    plantRoots();

    std::vector<uint32_t> depths;
    auto visit = [&](float altitude) {
        placeCamera(direction * (1.0f + altitude));
        settle();
        expectConsistentSlots();
        depths.push_back(deepestLevel());
    };
    for (float altitude : altitudes)
        visit(altitude);
    const uint32_t deepest = depths.back();
    EXPECT_GE(deepest, 10u);
    for (size_t i = 1; i < depths.size(); ++i)
        EXPECT_GE(depths[i], depths[i - 1]) << "altitude " << altitudes[i];
    EXPECT_GT(depths.back(), depths.front());

    const size_t nodesAtTheSurface = liveNodes();
    for (int i = static_cast<int>(std::size(altitudes)) - 2; i >= 0; --i)
        visit(altitudes[i]);
    for (size_t i = std::size(altitudes); i < depths.size(); ++i)
        EXPECT_LE(depths[i], depths[i - 1]);
    EXPECT_EQ(depths.back(), depths.front()) << testing::PrintToString(depths);
    EXPECT_LT(liveNodes(), nodesAtTheSurface);

    // The leaf under the camera draws its own chunk once everything is loaded.
    PlanetNode* under = leafNear(direction);
    EXPECT_EQ(under->chunkState(), PlanetNode::ChunkState::Loaded);
    EXPECT_EQ(under->renderingSource(), under->chunkRuntime());
}

TEST_F(LodWorld, RisingMergesEveryLevelInOneUpdate)
{
    Vec3f direction;
    ZMath::normalize(direction, Vec3f(0.3f, 0.5f, 0.8f));
    placeCamera(direction * 10.0f);
    plantRoots();
    settle();
    const size_t nodesHighUp = liveNodes();
    const size_t chunksHighUp = chunks.liveRuntimes();
    placeCamera(direction * 1.0001f);
    settle();
    ASSERT_GE(deepestLevel(), 10u);
    placeCamera(direction * 10.0f);
    tree.update();
    EXPECT_EQ(liveNodes(), nodesHighUp) << "one update takes the forest back up";
    EXPECT_EQ(chunks.liveRuntimes(), chunksHighUp) << "the nodes merged away let their chunks go in that update";
    expectConsistentSlots();
}

TEST_F(LodWorld, EveryMergeCandidateIsWeighedInEachUpdateOfAFlight)
{
    // Round the planet and down towards it, a new place every update: after each update
    // the candidates left want to split, but for at most the one parent that joined the
    // list behind its last node when that node merged (it is weighed in the next update).
    // Chunks load at once, or below level 1 only every third update, so that unloaded
    // nodes merge and keep their loaded descendants, which split again later.
    for (const uint32_t loadEvery : {1u, 3u}) {
        SCOPED_TRACE(testing::Message() << "deep chunks load every " << loadEvery << " updates");
        tree.destroyAll();
        roots.clear();
        plantRoots();
        for (int frame = 0; frame < 48; ++frame) {
            const float angle = float(frame) * 0.2f;
            Vec3f direction(cosf(angle), 0.3f * sinf(angle), sinf(angle));
            ZMath::normalize(direction, direction);
            placeCamera(direction * (1.0f + 0.5f * powf(0.8f, float(frame))));
            chunks.pendingFromLevel = frame % loadEvery == 0 ? UINT32_MAX : 2;
            tree.update();
            size_t unweighed = 0, candidates = 0;
            if (PlanetNode* node = tree.firstMergeCandidate()) {
                do {
                    ++candidates;
                    node->computePriority();
                    unweighed += node->wantsSplit() ? 0 : 1;
                    node = node->listNext;
                } while (node != tree.firstMergeCandidate());
            }
            ASSERT_LE(unweighed, 1u) << "frame " << frame << " of " << candidates << " candidates";
        }
        expectConsistentSlots();
    }
}

TEST_F(LodWorld, EveryLeafStillLoadingIsSteppedWhereverItIsInTheList)
{
    placeCamera(Vec3f(0.0f, 0.0f, 1.0001f));
    plantRoots();
    tree.update();
    chunks.pendingFromLevel = 1;
    settle();
    // Every other leaf in list order stays pending; the rest load in one update.
    std::vector<PlanetNode*> leaves;
    PlanetNode* node = tree.firstLeaf();
    do {
        leaves.push_back(node);
        node = node->listNext;
    } while (node != tree.firstLeaf());
    ASSERT_GT(leaves.size(), 40u);
    for (size_t i = 1; i < leaves.size(); i += 2)
        if (leaves[i]->key().level > 0)
            chunks.pending.insert(leaves[i]->key());
    chunks.pendingFromLevel = UINT32_MAX;
    tree.update();
    for (size_t i = 0; i < leaves.size(); ++i) {
        const bool pending = chunks.pending.count(leaves[i]->key()) > 0;
        EXPECT_EQ(leaves[i]->chunkState(), pending ? PlanetNode::ChunkState::Loading : PlanetNode::ChunkState::Loaded)
            << "leaf " << i << " of " << leaves.size();
    }

    chunks.pending.clear();
    tree.update();
    for (PlanetNode* leaf : leaves) {
        EXPECT_EQ(leaf->chunkState(), PlanetNode::ChunkState::Loaded);
        EXPECT_EQ(leaf->renderingSource(), leaf->chunkRuntime());
    }
    expectConsistentSlots();
}

TEST_F(LodWorld, AChunkLoadsOnceEveryHandleItsRenderersDrawFromHasDataAndFailsWithAnyOfThem)
{
    // A global renderer draws every chunk from two handles besides the height map (the
    // second twice over: it is waited for once).
    auto renderer = ZUtils::make<PlanetTest::RendererDouble>();
    auto ready = ZUtils::make<PlanetTest::AssetHandleDouble>();
    auto held = ZUtils::make<PlanetTest::AssetHandleDouble>();
    ready->result = ZUtils::kSuccess;
    renderer->attributes = {ZUtils::Ptr<ZUtils::Unknown>(ready.get()), ZUtils::Ptr<ZUtils::Unknown>(held.get()),
                            ZUtils::Ptr<ZUtils::Unknown>(held.get())};
    context.renderers.emplace_back(renderer.get());
    placeCamera(Vec3f(0.0f, 0.0f, 10.0f));
    plantRoots();

    tree.update();
    tree.update();
    EXPECT_EQ(tree.pendingRoots(), roots.size()) << "one handle has no data yet";
    for (PlanetNode* root : roots)
        EXPECT_EQ(root->chunkState(), PlanetNode::ChunkState::Loading);
    EXPECT_GE(held->taskRequests, roots.size()) << "every root started the making";
    EXPECT_GE(ready->taskRequests, roots.size());

    // Data for the root of one group, a failure for the rest.
    held->result = ZUtils::kSuccess;
    roots[0]->pollChunk();
    EXPECT_EQ(roots[0]->chunkState(), PlanetNode::ChunkState::Loaded);
    held->result = ZUtils::kFailure;
    tree.update();
    for (size_t i = 1; i < roots.size(); ++i) {
        EXPECT_EQ(roots[i]->chunkState(), PlanetNode::ChunkState::Failed) << "root " << i;
        EXPECT_EQ(roots[i]->chunkRuntime(), nullptr) << "root " << i;
    }
    EXPECT_EQ(roots[0]->chunkState(), PlanetNode::ChunkState::Loaded) << "a loaded chunk asks no more";
}

TEST_F(LodWorld, AChunkWaitsForWhatItsOwnRendererDrawsFromWithNoRendererOfThePlanets)
{
    auto renderer = ZUtils::make<PlanetTest::RendererDouble>();
    auto held = ZUtils::make<PlanetTest::AssetHandleDouble>();
    renderer->attributes = {ZUtils::Ptr<ZUtils::Unknown>(held.get())};
    chunks.chunkRenderer = renderer.get();
    placeCamera(Vec3f(0.0f, 0.0f, 10.0f));
    plantRoots();

    tree.update();
    tree.update();
    EXPECT_EQ(tree.pendingRoots(), roots.size()) << "the own renderer's handle has no data yet";
    EXPECT_GE(held->taskRequests, roots.size()) << "every root started the making";
    held->result = ZUtils::kSuccess;
    tree.update();
    EXPECT_EQ(tree.pendingRoots(), 0u);
    for (PlanetNode* root : roots)
        EXPECT_EQ(root->chunkState(), PlanetNode::ChunkState::Loaded);
}

TEST_F(LodWorld, ChildrenDrawTheirAncestorsChunkUntilTheirOwnLoads)
{
    placeCamera(Vec3f(0.0f, 0.0f, 1.0001f));
    plantRoots();
    tree.update();
    // Roots loaded; every deeper chunk is held back while the tree splits.
    chunks.pendingFromLevel = 1;
    settle();
    expectConsistentSlots();
    PlanetNode* leaf = leafNear(Vec3f(0.0f, 0.0f, 1.0f));
    ASSERT_GT(leaf->key().level, 4u) << "splitting does not wait for the children's chunks";
    PlanetNode* root = leaf;
    while (root->parent())
        root = root->parent();
    EXPECT_EQ(leaf->chunkState(), PlanetNode::ChunkState::Loading);
    EXPECT_EQ(leaf->renderingSource(), root->chunkRuntime());
    // The corners are mapped into the root's square, inside the leaf's own square there.
    const float side = 1.0f / float(1u << leaf->key().level);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(leaf->corner(i).u, (leaf->key().x + leaf->textureOffset(i).x) * side, 1e-5f);
        EXPECT_NEAR(leaf->corner(i).v, (leaf->key().y + leaf->textureOffset(i).y) * side, 1e-5f);
    }

    chunks.pendingFromLevel = UINT32_MAX;
    tree.update();
    EXPECT_EQ(leaf->chunkState(), PlanetNode::ChunkState::Loaded);
    EXPECT_EQ(leaf->renderingSource(), leaf->chunkRuntime());
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(leaf->corner(i).u, leaf->textureOffset(i).x);
    expectConsistentSlots();
}

TEST_F(LodWorld, MergingAnUnloadedNodeKeepsALoadedDescendantDrawingUntilItLoads)
{
    Vec3f direction;
    ZMath::normalize(direction, Vec3f(0.2f, 0.9f, 0.3f));
    auto above = [&](float altitude) {
        placeCamera(direction * (1.0f + altitude));
        settle();
        expectConsistentSlots();
    };
    // Two levels under the camera; of the chunks below the roots only the level-2 one
    // under the camera loads.
    chunks.pendingFromLevel = 1;
    placeCamera(direction * 4.0f);
    plantRoots();
    above(1.0f);
    PlanetNode* grandchild = leafNear(direction);
    ASSERT_EQ(grandchild->key().level, 2u);
    PlanetNode* child = grandchild->parent();
    for (uint32_t group = 0; group < 10; ++group)
        for (uint32_t x = 0; x < 4; ++x)
            for (uint32_t y = 0; y < 4; ++y) {
                chunks.pending.insert(ChunkKey{group, 1, x >> 1, y >> 1});
                if (ChunkKey{group, 2, x, y} != grandchild->key())
                    chunks.pending.insert(ChunkKey{group, 2, x, y});
            }
    chunks.pendingFromLevel = 3;
    tree.update();
    ASSERT_EQ(grandchild->chunkState(), PlanetNode::ChunkState::Loaded);
    ASSERT_NE(child->chunkState(), PlanetNode::ChunkState::Loaded);

    // Higher up the level-1 node merges; its chunk is still loading.
    above(3.0f);
    ASSERT_TRUE(child->flags() & PlanetNode::kLeaf);
    ASSERT_EQ(child->key().level, 1u);
    ASSERT_TRUE(child->hasChildren());
    EXPECT_EQ(grandchild->parent(), child);
    EXPECT_EQ(grandchild->flags() & (PlanetNode::kLeaf | PlanetNode::kInMergeList), 0u) << "kept in no list";
    EXPECT_EQ(grandchild->renderingSource(), grandchild->chunkRuntime());
    EXPECT_EQ(child->renderingSource(), nullptr);
    for (uint32_t i = 0; i < 4; ++i) {
        const PlanetNode* sibling = child->child(i);
        EXPECT_EQ(sibling->renderingSource(),
                  sibling == grandchild ? grandchild->chunkRuntime() : child->parent()->chunkRuntime());
    }

    // Once the merged node's chunk loads, it draws itself and the kept nodes go.
    chunks.pending.clear();
    chunks.pendingFromLevel = UINT32_MAX;
    tree.update();
    EXPECT_EQ(child->chunkState(), PlanetNode::ChunkState::Loaded);
    EXPECT_FALSE(child->hasChildren());
    EXPECT_EQ(child->renderingSource(), child->chunkRuntime());
    expectConsistentSlots();
}

TEST_F(LodWorld, DestroyingEverythingReleasesEveryRuntimeAndSlot)
{
    placeCamera(Vec3f(0.0f, 0.6f, 0.8001f));
    plantRoots();
    settle();
    EXPECT_GT(chunks.liveRuntimes(), 20u);
    tree.destroyAll();
    roots.clear();
    EXPECT_EQ(chunks.liveRuntimes(), 0u);
    for (const HV::PlanetChunkSlot& slot : context.slots) {
        EXPECT_EQ(slot.runtime, nullptr);
        EXPECT_TRUE(slot.nodes.empty());
    }
}

} // namespace
