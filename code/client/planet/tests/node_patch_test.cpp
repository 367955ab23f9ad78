// A node's patch over its drawn chunk: the height range and heights it takes from the
// chunk's height image (the whole chunk, or the part an ancestor's chunk lends it), the
// boxes they give, and the model and draw states it makes on the null device.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BaseShape.h"
#include "LodDoubles.h"
#include "PatchTopology.h"
#include "PlanetHeightImages.h"
#include "PlanetNode.h"
#include "PlanetNodePool.h"
#include "PlanetNodeTree.h"
#include "planet/Texture.h"
#include "zdrawnull/NullRenderer.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using HV::PlanetNode;
using ZUtils::Ptr;
using Vec3f = ZMath::Vec3<float>;

// A height map of 5 x 5 16-bit texels, texel (x, y) holding (x + y) / 8 of the
// range, over heights of 1 to 9 metres.
class HeightTextureDouble final : public ZUtils::Implement<HV::Texture> {
public:
    ZUtils::Result getMemoryUsage(uint32_t*, uint32_t*) override { return ZUtils::kFailure; }
    ZUtils::Result initialise(uint32_t, uint32_t, ZImageTools::PixelFormat*) override { return ZUtils::kFailure; }
    ZUtils::Result setFilterMode(int32_t, int32_t) override { return ZUtils::kFailure; }
    int32_t getFilterMode(int32_t) override { return 0; }
    bool isVideoMemory() override { return true; }
    std::pair<uint32_t, uint32_t> getSize() override { return {5, 5}; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat**) override { return ZUtils::kFailure; }
    ZUtils::Result lock(ZImageTools::Image**) override { return ZUtils::kFailure; }
    ZUtils::Result unlock(ZImageTools::Image*) override { return ZUtils::kFailure; }
    ZUtils::Result getDrawTexture(ZDraw::TextureBase**) override { return ZUtils::kFailure; }
    ZUtils::Result getDrawSampler(ZDraw::Sampler**) override { return ZUtils::kFailure; }
    ZUtils::Result readBack(ZImageTools::Image* image) override
    {
        ++readBacks;
        Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatR16);
        image->setPixelFormat(format.get());
        image->setSize(5, 5);
        image->allocate();
        for (uint32_t y = 0; y < 5; ++y)
            for (uint32_t x = 0; x < 5; ++x)
                format->writePixel(image, x, y, ZImageTools::Texel{float(x + y) / 8.0f, 0.0f, 0.0f, 1.0f});
        return ZUtils::kSuccess;
    }
    ZUtils::Result setHeightRange(int64_t, int64_t) override { return ZUtils::kFailure; }
    ZUtils::Result getHeightRange(int64_t* lowest, int64_t* highest) override
    {
        *lowest = 1000;
        *highest = 9000;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setChunkKey(const ChunkKey&) override { return ZUtils::kFailure; }
    const ChunkKey* getChunkKey() override { return nullptr; }
    ZUtils::Result setFlags(uint32_t) override { return ZUtils::kFailure; }
    uint32_t getFlags() override { return 0; }

    int readBacks = 0;
};

class NodePatch : public testing::Test {
protected:
    static constexpr float kRadius = 1000.0f;

    NodePatch()
    {
        HV::buildPatchTopology(4, true, topology);
        context.pool = &pool;
        context.chunks = &chunks;
        context.heightImages = &images;
        context.referenceRadius = kRadius;
        context.heightScale = 2.0f;
        pool.setContext(&topology, &context);
        EXPECT_TRUE(HV::makeRootNodes(HV::BaseShape::shared(), context, roots));
        root = roots[0];
    }
    ~NodePatch() override
    {
        for (PlanetNode* node : roots)
            node->destroy();
    }
    // The null device and its standard shader, which the node draws with.
    void makeDevice()
    {
        ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        ASSERT_EQ(device->createShader(ZDraw::StandardShader::kIID, shader.putVoid()), ZUtils::kSuccess);
    }
    // The first root loads its chunk, whose height map is the texture double.
    void loadRoot()
    {
        chunks.heightData[root->key()] = static_cast<HV::Texture*>(heightMap.get());
        ASSERT_TRUE(root->pollChunk());
        ASSERT_EQ(root->renderingSource(), root->chunkRuntime());
    }

    HV::PatchTopology topology;
    Ptr<ZDraw::Renderer> device;
    Ptr<ZDraw::Shader> shader;
    HV::PlanetNodeContext context;
    PlanetTest::ChunkSourceDouble chunks{context};
    HV::PlanetNodePool pool;
    HV::PlanetHeightImages images;
    std::vector<PlanetNode*> roots;
    PlanetNode* root = nullptr;
    Ptr<HeightTextureDouble> heightMap = ZTest::make<HeightTextureDouble>();
};

TEST_F(NodePatch, WithoutHeightDataThePatchLiesOnTheReferenceSphere)
{
    float lowest = -1.0f, highest = -1.0f;
    root->getHeightRange(lowest, highest);
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 0.0f);
    EXPECT_FLOAT_EQ(root->heightAt(0.5f, 0.5f), kRadius);
}

TEST_F(NodePatch, AChildDrawingItsAncestorsChunkTakesTheRangeOfItsPartOfTheImage)
{
    loadRoot();
    float lowest = 0.0f, highest = 0.0f;
    root->getHeightRange(lowest, highest);
    EXPECT_FLOAT_EQ(lowest, 2.0f) << "the chunk's whole range, height scale 2";
    EXPECT_FLOAT_EQ(highest, 18.0f);

    ASSERT_TRUE(root->createChildren());
    struct Case {
        uint32_t child;
        ChunkKey key;
        float lowest, highest;
    };
    // Square (1, 1) covers texels 2 and 3 of both axes: (x + y) from 4 to 6; square
    // (1, 0) columns 2, 3 and rows 0, 1: from 2 to 4; square (0, 1) alike.
    for (const Case& c : {Case{0, {0, 1, 1, 1}, 10.0f, 14.0f}, Case{1, {0, 1, 1, 0}, 6.0f, 10.0f},
                          Case{2, {0, 1, 0, 1}, 6.0f, 10.0f}}) {
        SCOPED_TRACE(c.child);
        PlanetNode* child = root->child(c.child);
        ASSERT_EQ(child->key(), c.key);
        child->setChunkRuntime(root->chunkRuntime());
        child->getHeightRange(lowest, highest);
        // 16-bit texels: within a texel's step of the exact values.
        EXPECT_NEAR(lowest, c.lowest, 0.01f);
        EXPECT_NEAR(highest, c.highest, 0.01f);
        // The box holds the corners lifted by the lowest and the highest height.
        const ZMath::Box3f& box = child->getBounds();
        for (uint32_t i = 0; i < 3; ++i) {
            const Vec3f top = child->corner(i).position * (kRadius + c.highest);
            const Vec3f bottom = child->corner(i).position * (kRadius + c.lowest);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(box.min[axis], std::min(top[axis], bottom[axis]) + 0.02f);
                EXPECT_GE(box.max[axis], std::max(top[axis], bottom[axis]) - 0.02f);
            }
        }
    }
    EXPECT_EQ(heightMap->readBacks, 1) << "read back once, then taken from the cache";
    for (uint32_t i = 0; i < 4; ++i)
        root->child(i)->destroy();
    root->clearChildren();
}

TEST_F(NodePatch, HeightsAreSampledBilinearlyBetweenTheChunksRange)
{
    loadRoot();
    struct Case {
        float u, v, height;
    };
    // (u, v) lands on texel (4u, 4v); heights 2 + 16 (x + y) / 8.
    for (const Case& c : {Case{0.0f, 0.0f, 2.0f}, Case{1.0f, 1.0f, 18.0f}, Case{0.5f, 0.0f, 6.0f},
                          Case{0.125f, 0.0f, 3.0f}, Case{-1.0f, 2.0f, 10.0f}}) {
        SCOPED_TRACE(testing::Message() << c.u << ", " << c.v);
        EXPECT_NEAR(root->heightAt(c.u, c.v), kRadius + c.height, 1e-3f);
    }
}

TEST_F(NodePatch, DrawingBuildsThePatchModelOnceAndSetsTheNodeStates)
{
    loadRoot();
    makeDevice();

    ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
    matrix[3] = ZMath::Vec4f(10.0f, 20.0f, 30.0f, 1.0f);
    ASSERT_EQ(root->draw(device.get(), shader.get(), matrix), ZUtils::kSuccess);
    ZDraw::Model* model = root->drawModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getIndexCount(), topology.indexCount);
    Ptr<ZDraw::VertexArray> vertices;
    ASSERT_EQ(model->getVertexArray(vertices.put()), ZUtils::kSuccess);
    ASSERT_EQ(vertices->getVertexCount(), topology.vertexCount);

    // Vertex 0 is corner 2 and the last grid vertex corner 1, both relative to the
    // centroid; skirt vertices copy their edge vertex with 1 as fourth value.
    uint32_t stride = 0;
    auto* bytes = static_cast<uint8_t*>(vertices->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, stride));
    ASSERT_NE(bytes, nullptr);
    auto position = [&](uint32_t vertex) { return reinterpret_cast<const float*>(bytes + size_t(vertex) * stride); };
    const ZMath::Vec4f& centroid = root->centroid();
    const uint32_t lastGrid = topology.gridVertexCount - 1;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(position(0)[axis], root->corner(2).position[axis] * kRadius - centroid[axis], 1e-3f);
        EXPECT_NEAR(position(lastGrid)[axis], root->corner(1).position[axis] * kRadius - centroid[axis], 1e-3f);
    }
    EXPECT_EQ(position(0)[3], 0.0f);
    for (size_t k = 0; k < topology.edgeLoop.size(); ++k) {
        EXPECT_EQ(position(topology.skirt[k])[0], position(topology.edgeLoop[k])[0]);
        EXPECT_EQ(position(topology.skirt[k])[3], 1.0f);
    }
    vertices->unlock(ZDraw::kSemanticPosition, 0);

    ZMath::Matrix4f nodeMatrix;
    ASSERT_EQ(device->getState(0x20000, 0, nodeMatrix), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(nodeMatrix[3].x, centroid.x + 10.0f);
    EXPECT_FLOAT_EQ(nodeMatrix[3].z, centroid.z + 30.0f);

    ASSERT_EQ(root->draw(device.get(), shader.get(), matrix), ZUtils::kSuccess);
    EXPECT_EQ(root->drawModel(), model) << "kept while the drawn chunk stays";
    root->setChunkRuntime(nullptr);
    root->setChunkRuntime(root->chunkRuntime());
    EXPECT_EQ(root->drawModel(), nullptr) << "dropped when the node takes a chunk to draw";
}

// Drawn as the bare sphere, the node draws a model of the tolerance's grid over the
// patch model's own vertices, with the same node states, and keeps the model of each
// grid it was asked for (the sea and the clouds draw the same node through different
// grids every frame).
TEST_F(NodePatch, DrawingOnTheSphereDrawsTheToleratedGridOverThePatchVertices)
{
    loadRoot();
    makeDevice();
    ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
    ASSERT_EQ(topology.grids.size(), 2u);

    struct Drawn {
        Ptr<ZDraw::Model> model;
        Ptr<ZDraw::VertexArray> vertices;
    };
    auto drawOnSphere = [&](float tolerance) {
        EXPECT_EQ(root->drawOnSphere(device.get(), shader.get(), matrix, kRadius, tolerance), ZUtils::kSuccess);
        Drawn drawn;
        drawn.model = root->sphereModel();
        if (drawn.model)
            drawn.model->getVertexArray(drawn.vertices.put());
        return drawn;
    };
    const Drawn coarse = drawOnSphere(1000.0f);
    ZDraw::Model* patch = root->drawModel();
    ASSERT_NE(patch, nullptr);
    Ptr<ZDraw::VertexArray> patchVertices;
    ASSERT_EQ(patch->getVertexArray(patchVertices.put()), ZUtils::kSuccess);
    ASSERT_TRUE(coarse.model);
    EXPECT_NE(coarse.model.get(), patch);
    EXPECT_EQ(coarse.model->getIndexCount(), topology.grids[1].triangles.size());
    EXPECT_EQ(coarse.vertices.get(), patchVertices.get()) << "the grid is drawn over the patch's vertices";
    ZMath::Matrix4f nodeMatrix;
    ASSERT_EQ(device->getState(0x20000, 0, nodeMatrix), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(nodeMatrix[3].x, root->centroid().x) << "the node's states are set as for its patch";

    EXPECT_EQ(drawOnSphere(1000.0f).model.get(), coarse.model.get()) << "kept for the same grid";
    const Drawn full = drawOnSphere(0.0f);
    ASSERT_TRUE(full.model);
    EXPECT_EQ(full.model->getIndexCount(), topology.grids[0].triangles.size()) << "no skirt";
    EXPECT_EQ(root->drawModel(), patch) << "the patch model stays";
    EXPECT_EQ(drawOnSphere(1000.0f).model.get(), coarse.model.get()) << "the coarse grid's model is kept";
    EXPECT_EQ(drawOnSphere(0.0f).model.get(), full.model.get()) << "and the full grid's";
}

// Seen from afar, the ground is drawn through the coarsest grid, with its skirt, that
// moves the raised patch by no more than the tolerance per distance allows at the
// patch's distance: over the patch's own vertices, the patch model kept. Without a
// tolerance, from close by, or with no height image to measure, the whole patch.
TEST_F(NodePatch, SeenFromAfarTheGroundIsDrawnThroughACoarserSkirtedGrid)
{
    makeDevice();
    const ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
    ASSERT_EQ(topology.grids.size(), 2u);
    const Vec3f centre = root->centroid().xyz();
    const Vec3f far = centre * (100.0f * kRadius / centre.length()),
                near = centre * ((kRadius + 20.0f) / centre.length());
    const auto drawn = [&](const Vec3f& eye, float tolerancePerDistance) {
        EXPECT_EQ(root->drawSeenFrom(device.get(), shader.get(), matrix, eye, tolerancePerDistance), ZUtils::kSuccess);
        return root->groundModel();
    };
    ZDraw::Model* model = drawn(far, 1.0f);
    EXPECT_EQ(model, root->drawModel()) << "no height image yet";

    loadRoot();
    model = drawn(far, 0.0f);
    ASSERT_EQ(model, root->drawModel());
    EXPECT_EQ(model->getIndexCount(), topology.indexCount);
    ZDraw::Model* coarse = drawn(far, 1.0f);
    ASSERT_NE(coarse, nullptr);
    EXPECT_NE(coarse, root->drawModel());
    EXPECT_EQ(coarse->getIndexCount(), topology.grids[1].skirted.size());
    Ptr<ZDraw::VertexArray> coarseVertices, patchVertices;
    ASSERT_EQ(coarse->getVertexArray(coarseVertices.put()), ZUtils::kSuccess);
    ASSERT_EQ(root->drawModel()->getVertexArray(patchVertices.put()), ZUtils::kSuccess);
    EXPECT_EQ(coarseVertices.get(), patchVertices.get());
    EXPECT_EQ(drawn(far, 1.0f), coarse) << "kept";
    model = drawn(near, 1.0f);
    EXPECT_EQ(model, root->drawModel()) << "the eye within the patch's reach";
    // The patch spans a twentieth of the sphere: its coarser grid lies tens of units
    // within the whole one, more than the hundred-thousandth of the distance (a unit)
    // and less than a tenth.
    EXPECT_EQ(root->groundGrid(far, 0.001f / 100.0f), 0u);
    EXPECT_EQ(root->groundGrid(far, 0.1f), 1u);
}

// The nearest distance from an eye to the node's patch on a sphere is bounded from
// below, and not by much: the grid's vertices taken to the sphere are never nearer
// than the bound, and the nearest lies within the patch's reach of it. An eye over the
// patch, beside it, far off and at the centre.
TEST_F(NodePatch, TheNearestDistanceToThePatchOnASphereIsBoundedFromBelow)
{
    loadRoot();
    const float sphere = kRadius * 1.01f;
    ZMath::Vec3<float> corners[3], mean(0.0f);
    for (int k = 0; k < 3; ++k) {
        corners[k] = root->corner(k).position;
        mean = mean + corners[k];
    }
    const ZMath::Vec3<float> over = mean * (sphere / mean.length());
    const ZMath::Vec3<float> eyes[] = {over * 1.001f, over * 3.0f, corners[0] * (sphere * 1.2f) - over * 0.5f,
                                       ZMath::Vec3<float>(0.0f, 0.0f, 0.0f)};
    const uint32_t n = topology.verticesPerSide - 1;
    for (const ZMath::Vec3<float>& eye : eyes) {
        const float bound = root->nearestSphereDistance(eye, sphere);
        float nearest = 1e30f, reach = 0.0f;
        for (uint32_t t = 0; t <= n; ++t)
            for (uint32_t j = 0; j + t <= n; ++j) {
                const ZMath::Vec3<float> flat = corners[0] * (float(j) / float(n)) +
                                                corners[1] * (float(t) / float(n)) +
                                                corners[2] * (float(n - j - t) / float(n));
                const ZMath::Vec3<float> point = flat * (sphere / flat.length());
                nearest = std::min(nearest, (point - eye).length());
                reach = std::max(reach, (point - over).length());
            }
        EXPECT_GE(bound, 0.0f);
        EXPECT_LE(bound, nearest * 1.0001f) << eye.x << " " << eye.y << " " << eye.z;
        EXPECT_GE(bound, nearest - 2.0f * reach - 1e-3f * sphere) << eye.x << " " << eye.y << " " << eye.z;
    }
}

} // namespace
