// The intersection mesh: triangles given vertex by vertex, ray tests through its tree
// equal to brute force over all triangles on random meshes, its stored form through
// both codecs, and stored trees that are refused.
#include <gtest/gtest.h>

#include <cfloat>
#include <random>

#include "CodecRoundTrip.h"
#include "IntersectionMeshImpl.h"
#include "zscene/Intersection.h"
#include "ztest/LogRecorder.h"

namespace {

using ZMath::Vec3;
using ZScene::IntersectionMeshImpl;
using ZUtils::Ptr;

struct Corners {
    Vec3<float> p[3];
};

Ptr<IntersectionMeshImpl> makeMesh(const std::vector<Corners>& triangles)
{
    auto mesh = ZUtils::make<IntersectionMeshImpl>(nullptr);
    for (const Corners& t : triangles)
        for (uint32_t v = 0; v < 3; ++v)
            mesh->setField(mesh->getTriangleCount(), v, 0, 0, t.p[v]);
    mesh->applyVertexChanges();
    return mesh;
}

std::vector<Corners> randomTriangles(std::mt19937& random, int count, float size)
{
    std::uniform_real_distribution<float> place(0.0f, size);
    std::uniform_real_distribution<float> offset(-1.0f, 1.0f);
    std::vector<Corners> out;
    while (static_cast<int>(out.size()) < count) {
        Vec3<float> a(place(random), place(random), place(random));
        out.push_back({{a, a + Vec3<float>(offset(random), offset(random), offset(random)),
                        a + Vec3<float>(offset(random), offset(random), offset(random))}});
    }
    return out;
}

TEST(IntersectionMeshTest, TrianglesAreAppendedVertexByVertex)
{
    ZTest::LogRecorder log;
    auto mesh = makeMesh({{{Vec3<float>(0, 0, 0), Vec3<float>(1, 0, 0), Vec3<float>(0, 1, 0)}}});
    EXPECT_EQ(mesh->getTriangleCount(), 1u);
    EXPECT_EQ(mesh->setField(1, 0, 0, 0, Vec3<float>(5, 5, 5)), ZUtils::kSuccess) << "staged";
    EXPECT_EQ(mesh->setField(2, 0, 0, 0, Vec3<float>()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("IntersectionMesh::setField: expected triangle index 1"), 1u);
    EXPECT_EQ(mesh->setField(1, 3, 0, 0, Vec3<float>()), ZUtils::kInvalidData);
    EXPECT_EQ(mesh->setField(1, 0, 3, 0, Vec3<float>()), ZUtils::kNotImplemented);
    // A second corner within 0.001 of the first is a degenerate triangle.
    mesh->setField(1, 1, 0, 0, Vec3<float>(5.0005f, 5, 5));
    EXPECT_EQ(mesh->setField(1, 2, 0, 0, Vec3<float>(6, 7, 5)), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Invalid triangle specified"), 1u);
    EXPECT_EQ(mesh->getTriangleCount(), 1u);
    Vec3<float> corner;
    ASSERT_EQ(mesh->getField(0, 1, 0, 0, corner), ZUtils::kSuccess);
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_EQ(mesh->getField(1, 0, 0, 0, corner), ZUtils::kInvalidData);
    EXPECT_FALSE(mesh->isRenderable());
    EXPECT_EQ(mesh->setRenderable(true), ZUtils::kFailure);
}

TEST(IntersectionMeshTest, RayTestsEqualBruteForceOverAllTrianglesOnRandomMeshes)
{
    std::mt19937 random(23);
    std::uniform_real_distribution<float> outside(-5.0f, 25.0f);
    for (int count : {5, 40, 400, 2000}) {
        std::vector<Corners> triangles = randomTriangles(random, count, 20.0f);
        auto mesh = makeMesh(triangles);
        std::vector<ZScene::IntersectionTriangleRecord> records;
        for (const Corners& t : triangles) {
            ZScene::IntersectionTriangleRecord record;
            if (record.set(t.p[0], t.p[1], t.p[2]))
                records.push_back(record);
        }
        int hits = 0;
        for (int i = 0; i < 300; ++i) {
            ZMath::Rayf ray(Vec3<float>(outside(random), outside(random), outside(random)),
                            Vec3<float>(outside(random), outside(random), outside(random)));
            bool expectHit = false;
            ZScene::IntersectionTriangleHit best{};
            float far = ray.length();
            for (const auto& record : records) {
                ZScene::IntersectionTriangleHit hit;
                if (ZScene::intersectTriangleRecord(record, ray, 0.0f, far, hit)) {
                    best = hit;
                    far = hit.distance;
                    expectHit = true;
                }
            }
            Ptr<ZScene::Intersection> found;
            ZUtils::Result result = mesh->intersect(ray, true, nullptr, ZMath::Matrix4f::identity, found.put());
            ASSERT_EQ(result, expectHit ? ZUtils::kSuccess : ZUtils::kFalse) << count << " triangles, ray " << i;
            if (!expectHit)
                continue;
            ++hits;
            Vec3<float> point;
            found->getCoord(point);
            EXPECT_NEAR(point.x, best.point.x, 1e-4f);
            EXPECT_NEAR(point.y, best.point.y, 1e-4f);
            EXPECT_NEAR(point.z, best.point.z, 1e-4f);
        }
        if (count >= 400) {
            EXPECT_GT(hits, 5);
        }
    }
}

class IntersectionMeshCodecTest : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(IntersectionMeshCodecTest, TheTreeIsStoredAndDuplicatesCountOnceAfterLoading)
{
    std::mt19937 random(9);
    std::vector<Corners> triangles = randomTriangles(random, 300, 10.0f);
    triangles.push_back(triangles.front());
    auto mesh = makeMesh(triangles);
    EXPECT_EQ(mesh->getTriangleCount(), 301u);
    std::string bytes = RenderablesTest::writeFields(
        GetParam(), [&](ZIO::Codec* codec) { return RenderablesTest::persistGrouped(codec, mesh.get(), 1); });
    ASSERT_FALSE(bytes.empty());
    auto copy = ZUtils::make<IntersectionMeshImpl>(nullptr);
    ASSERT_EQ(RenderablesTest::readFields(
                  GetParam(), bytes,
                  [&](ZIO::Codec* codec) { return RenderablesTest::persistGrouped(codec, copy.get(), 1); }),
              ZUtils::kSuccess);
    EXPECT_EQ(copy->getTriangleCount(), 300u) << "the two equal triangles are one after loading";
    std::uniform_real_distribution<float> outside(-3.0f, 13.0f);
    for (int i = 0; i < 100; ++i) {
        ZMath::Rayf ray(Vec3<float>(outside(random), outside(random), outside(random)),
                        Vec3<float>(outside(random), outside(random), outside(random)));
        Ptr<ZScene::Intersection> a, b;
        EXPECT_EQ(mesh->intersect(ray, true, nullptr, ZMath::Matrix4f::identity, a.put()),
                  copy->intersect(ray, true, nullptr, ZMath::Matrix4f::identity, b.put()));
    }
    EXPECT_EQ(RenderablesTest::readFields(
                  GetParam(), bytes,
                  [&](ZIO::Codec* codec) { return RenderablesTest::persistGrouped(codec, copy.get(), 2); }),
              ZUtils::kFailure);
}

INSTANTIATE_TEST_SUITE_P(BothCodecs, IntersectionMeshCodecTest,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

TEST(IntersectionMeshTest, StoredCountsAndTreesThatDoNotHoldAreRefused)
{
    ZTest::LogRecorder log;
    struct Case {
        const char* what;
        size_t treeSize;
        uint32_t nodeCount;
        uint16_t child1;
        uint16_t child2;
    };
    const Case cases[] = {
        {"a record count past the 14-bit words", 20000, 1, 0, 0x8000},
        {"a node count past the 14-bit words", 0, 1u << 30, 0, 0x8000},
        {"a leaf past the records", 1, 1, 0, 0x8000 | 5},
        {"a child pointing at its parent", 0, 2, 0, 0},
    };
    for (const Case& test : cases) {
        std::string bytes = RenderablesTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) {
            codec->beginGroup("object");
            uint32_t flags = 1;
            void* none = nullptr;
            ZMath::Box3f box(0, 0, 0, 1, 1, 1);
            size_t treeSize = test.treeSize;
            uint32_t nodeCount = test.nodeCount;
            codec->codeUInt32("flags", &flags);
            codec->codeObject("shader", nullptr, ZRender::Shader::kIID, &none, 4);
            codec->codeBox3f("box", &box);
            codec->codeSizeT("treeSize", &treeSize);
            codec->codeUInt32("nodeCount", &nodeCount);
            for (size_t i = 0; i < treeSize && i < 4; ++i) {
                ZScene::IntersectionTriangleRecord record;
                record.set(Vec3<float>(0, 0, 0), Vec3<float>(1, 0, 0), Vec3<float>(0, 1, 0));
                record.persist(codec, "triangle");
            }
            for (uint32_t i = 0; i < nodeCount && i < 4; ++i) {
                ZScene::IntersectionTreeNode node;
                node.child_1 = test.child1;
                node.child_2 = test.child2;
                node.persist(codec, "treeNode");
            }
            return codec->endGroup("object");
        });
        ASSERT_FALSE(bytes.empty()) << test.what;
        auto mesh = ZUtils::make<IntersectionMeshImpl>(nullptr);
        EXPECT_EQ(RenderablesTest::readFields(
                      ZIO::CXMLCodec::kCLSID, bytes,
                      [&](ZIO::Codec* codec) { return RenderablesTest::persistGrouped(codec, mesh.get(), 1); }),
                  ZUtils::kInvalidData)
            << test.what;
    }
}

} // namespace
