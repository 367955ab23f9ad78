// The kd-tree records of the intersection mesh: link-word packing, the plane frame of
// a triangle record, both stored groups, and the check of a stored tree.
#include <gtest/gtest.h>

#include <random>

#include "CodecRoundTrip.h"
#include "zscenerenderables/IntersectionTreeRecords.h"

namespace {

using ZMath::Vec3;
using ZScene::IntersectionTreeNode;
using ZScene::IntersectionTriangleRecord;

TEST(IntersectionTreeNode, LinkWordsPackLeavesAndInnerNodes)
{
    IntersectionTreeNode leaf;
    leaf.setLeaf(5, 3);
    EXPECT_EQ(leaf.child_1, 5u);
    EXPECT_EQ(leaf.child_2, 0x8003u);
    EXPECT_TRUE(leaf.isLeaf());
    EXPECT_EQ(leaf.getFirstTriangle(), 5u);
    EXPECT_EQ(leaf.getTriangleCount(), 3u);

    IntersectionTreeNode inner;
    inner.clear();
    inner.setSplit(1.5f, 2);
    inner.setChild(0, 1);
    inner.setChild(1, 2);
    EXPECT_EQ(inner.split, 1.5f);
    EXPECT_EQ(inner.child_1, 0x8001u);
    EXPECT_EQ(inner.child_2, 2u);
    EXPECT_EQ(inner.getAxis(), 2u);
    EXPECT_FALSE(inner.isLeaf());
    EXPECT_EQ(inner.getChild(0), 1u);
    EXPECT_EQ(inner.getChild(1), 2u);
}

TEST(IntersectionTriangleRecord, CornersComeBackThroughTheFrame)
{
    IntersectionTriangleRecord flat;
    ASSERT_TRUE(flat.set(Vec3<float>(0, 0, 0), Vec3<float>(1, 0, 0), Vec3<float>(0, 0, 1)));
    Vec3<float> up = flat.direction.up();
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, -1.0f, 1e-6f);
    EXPECT_NEAR(up.z, 0.0f, 1e-6f);
    EXPECT_NEAR(flat.distance, 0.0f, 1e-6f);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    for (int n = 0; n < 50; ++n) {
        Vec3<float> p[3];
        for (auto& corner : p)
            corner = Vec3<float>(coordinate(random), coordinate(random), coordinate(random));
        IntersectionTriangleRecord record;
        ASSERT_TRUE(record.set(p[0], p[1], p[2]));
        ZMath::Matrix4f frame;
        record.getFrame(record.direction, ZMath::Vec4f(record.direction.up(), 0.0f), frame);
        const ZMath::Vec2<float>* local[] = {&record.x, &record.y, &record.z};
        for (int i = 0; i < 3; ++i) {
            ZMath::Vec4f back = ZMath::Vec4f(local[i]->x, 0.0f, local[i]->y, 1.0f) * frame;
            EXPECT_NEAR(back.x, p[i].x, 1e-3f);
            EXPECT_NEAR(back.y, p[i].y, 1e-3f);
            EXPECT_NEAR(back.z, p[i].z, 1e-3f);
        }
    }
    IntersectionTriangleRecord degenerate;
    EXPECT_FALSE(degenerate.set(Vec3<float>(0, 0, 0), Vec3<float>(1, 1, 1), Vec3<float>(2, 2, 2)));
    EXPECT_FALSE(degenerate.set(Vec3<float>(0, 0, 0), Vec3<float>(0.001f, -0.0005f, 0), Vec3<float>(0, 0, 1)));
    EXPECT_TRUE(degenerate.set(Vec3<float>(0, 0, 0), Vec3<float>(0.002f, 0, 0), Vec3<float>(0, 0, 1)));
}

class IntersectionRecordsStored : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(IntersectionRecordsStored, GroupsRoundTripBitForBit)
{
    IntersectionTreeNode nodes[2];
    nodes[0].setLeaf(0x3FFF, 0x3FFF);
    nodes[1].clear();
    nodes[1].setSplit(-2.25f, 1);
    nodes[1].setChild(0, 0x1234);
    nodes[1].setChild(1, 0x3FFF);
    IntersectionTriangleRecord triangle;
    ASSERT_TRUE(triangle.set(Vec3<float>(1, 2, 3), Vec3<float>(4, -5, 6), Vec3<float>(-7, 8, 9)));
    std::string bytes = RenderablesTest::writeFields(GetParam(), [&](ZIO::Codec* codec) {
        // One enclosing group: an XML document has one root element.
        ZUtils::Result result = codec->beginGroup("mesh");
        result = ZUtils::failed(result) ? result : triangle.persist(codec, "triangle");
        for (auto& node : nodes)
            result = ZUtils::failed(result) ? result : node.persist(codec, "treeNode");
        return ZUtils::failed(result) ? result : codec->endGroup("mesh");
    });
    ASSERT_FALSE(bytes.empty());
    IntersectionTreeNode back[2];
    IntersectionTriangleRecord backTriangle;
    ASSERT_EQ(RenderablesTest::readFields(GetParam(), bytes,
                                          [&](ZIO::Codec* codec) {
                                              ZUtils::Result result = codec->beginGroup("mesh");
                                              result = ZUtils::failed(result) ? result
                                                                              : backTriangle.persist(codec, "triangle");
                                              for (auto& node : back)
                                                  result =
                                                      ZUtils::failed(result) ? result : node.persist(codec, "treeNode");
                                              return ZUtils::failed(result) ? result : codec->endGroup("mesh");
                                          }),
              ZUtils::kSuccess);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].child_1, nodes[i].child_1);
        EXPECT_EQ(back[i].child_2, nodes[i].child_2);
    }
    EXPECT_EQ(back[1].split, -2.25f);
    // Field by field: the record's tail padding is not stored.
    EXPECT_EQ(backTriangle.direction.vec(), triangle.direction.vec());
    EXPECT_EQ(backTriangle.distance, triangle.distance);
    EXPECT_EQ(backTriangle.x, triangle.x);
    EXPECT_EQ(backTriangle.y, triangle.y);
    EXPECT_EQ(backTriangle.z, triangle.z);
}

INSTANTIATE_TEST_SUITE_P(Codecs, IntersectionRecordsStored,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

TEST(IntersectionTreeCheck, RefusesLinksAndRunsOutsideTheArrays)
{
    // Root splits into two leaves over four records.
    IntersectionTreeNode tree[3];
    tree[0].clear();
    tree[0].setSplit(0.0f, 0);
    tree[0].setChild(0, 1);
    tree[0].setChild(1, 2);
    tree[1].setLeaf(0, 2);
    tree[2].setLeaf(2, 2);
    EXPECT_EQ(ZScene::checkIntersectionTree(tree, 3, 4), ZUtils::kSuccess);

    struct Case {
        const char* name;
        uint16_t word1, word2;
        uint32_t records;
    };
    const Case cases[] = {
        {"run past the records", 0x0003, 0x8002, 4},         {"child outside the nodes", 0x0001, 0x0003, 4},
        {"child pointing back (a loop)", 0x0000, 0x0002, 4}, {"axis 3", 0xC001, 0x0002, 4},
        {"leaf with axis bits", 0x4000, 0x8001, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntersectionTreeNode damaged[3] = {tree[0], tree[1], tree[2]};
        damaged[c.name[0] == 'r' || c.name[0] == 'l' ? 2 : 0].child_1 = c.word1;
        damaged[c.name[0] == 'r' || c.name[0] == 'l' ? 2 : 0].child_2 = c.word2;
        EXPECT_EQ(ZScene::checkIntersectionTree(damaged, 3, c.records), ZUtils::kInvalidData);
    }
    EXPECT_EQ(ZScene::checkIntersectionTree(tree, 0x4001, 4), ZUtils::kInvalidData);
}

} // namespace
