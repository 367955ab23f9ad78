// The scene context: update and render nodes, simulation centres, and its stored form
// through both codecs.
#include <gtest/gtest.h>
#include <string.h>

#include "SceneTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/DamagedCount.h"
#include "zrender/ShaderProfile.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Identity.h"

namespace {

using ZUtils::identityOf;

// googletest builds a new fixture for each TEST_F, so no node or centre is carried over from one
// test to the next.
struct SceneContextTest : ::testing::Test {
    ZUtils::Ptr<ZScene::SceneContext> context = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
};

TEST_F(SceneContextTest, TheFirstUpdateNodeBecomesTheRenderNode)
{
    ZUtils::Ptr<ZScene::Node> a = SceneTest::makePlaced(1), b = SceneTest::makePlaced(2);
    // A render node may be set while there is no update node, but isValid turns true below only
    // once both are there.
    ASSERT_EQ(context->setRenderNode(a.get()), ZUtils::kSuccess);
    EXPECT_FALSE(context->isValid()) << "a render node and no update node";
    // The render node is cleared so that adding a has to set it again. Otherwise the check below
    // would find the node set by hand and prove nothing about addUpdateNode.
    context->setRenderNode(nullptr);
    context->addUpdateNode(a.get());
    context->addUpdateNode(a.get());
    context->addUpdateNode(b.get());
    ZUtils::Ptr<ZScene::Node> render;
    ASSERT_EQ(context->getRenderNode(render.put()), ZUtils::kSuccess);
    EXPECT_EQ(identityOf(render.get()), identityOf(a.get()));
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    ASSERT_EQ(context->getLoadedUpdateNodes(nodes.put()), ZUtils::kSuccess);
    EXPECT_EQ(SceneTest::collected(nodes.get()).size(), 2u) << "the same node twice is kept once";
    EXPECT_TRUE(context->isValid());
    context->removeUpdateNode(a.get());
    ASSERT_EQ(context->getUpdateNodes(nodes.put()), ZUtils::kSuccess);
    EXPECT_EQ(SceneTest::collected(nodes.get()), std::vector<ZUtils::Unknown*>{identityOf(b.get())});
    ZUtils::Ptr<ZUtils::WorkItem> loader;
    // b is still an update node here, yet asking for a render node fails: the choice is made when
    // a node is added, not when the render node is read.
    context->setRenderNode(nullptr);
    EXPECT_EQ(context->getRenderNodeAsync(render.put(), loader.put()), ZUtils::kFailure);
}

TEST_F(SceneContextTest, SimulationCentresAreFoundByTheirWorldPosition)
{
    ZUtils::Ptr<ZScene::Node> centre = SceneTest::makePlaced(1);
    // Row 3 of the world matrix holds the translation, so the centre stands at (10, 0, 0).
    SceneTest::placedOf(centre.get())->world[3] = ZMath::Vec4f(10.0f, 0.0f, 0.0f, 1.0f);
    context->addSimulationCenter(centre.get());
    // From (10, 0, 0) to (13, 4, 0) the offset is (3, 4, 0), whose length is exactly 5. A radius
    // of 5 still counts as near and 4.9 doesn't, so the limit belongs to the range.
    EXPECT_TRUE(context->isNearPoint(ZMath::Vec3<float>(13.0f, 4.0f, 0.0f), 5.0f));
    EXPECT_FALSE(context->isNearPoint(ZMath::Vec3<float>(13.0f, 4.0f, 0.0f), 4.9f));
    // The box spans x 12 to 14 and holds y 0 and z 0, so its nearest point to the centre is (12,
    // 0, 0), at distance 2, again exactly the limit.
    EXPECT_TRUE(context->isNearBox(ZMath::Box3f(12, -1, -1, 14, 1, 1), 2.0f));
    ZUtils::Ptr<ZScene::Node> other = SceneTest::makePlaced(2);
    EXPECT_EQ(context->removeSimulationCenter(other.get()), ZUtils::kFailure);
    EXPECT_EQ(context->removeSimulationCenter(centre.get()), ZUtils::kSuccess);
    EXPECT_FALSE(context->isNearPoint(ZMath::Vec3<float>(10.0f, 0.0f, 0.0f), 1.0f));
}

class SceneContextStored : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(SceneContextStored, KeepsExtentNodesAndCentres)
{
    auto context = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
    ZUtils::Ptr<ZScene::Node> a = SceneTest::makePlaced(1), b = SceneTest::makePlaced(2);
    context->setExtent(800.0f, 600.0f);
    // Adding a first also makes it the render node, so the stored form has to refer to a twice. b
    // likewise is both an update node and a centre.
    context->addUpdateNode(a.get());
    context->addUpdateNode(b.get());
    context->addSimulationCenter(b.get());
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(context.get());
    std::string written;
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(persistent.get(), GetParam(), &written);
    ASSERT_TRUE(read);
    ZUtils::Ptr<ZScene::SceneContext> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    float width = 0, height = 0;
    copy->getExtent(width, height);
    EXPECT_EQ(width, 800.0f);
    EXPECT_EQ(height, 600.0f);
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    copy->getUpdateNodes(nodes.put());
    std::vector<ZUtils::Unknown*> items = SceneTest::collected(nodes.get());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(SceneTest::placedOf(items[0])->label, 1u);
    EXPECT_EQ(SceneTest::placedOf(items[1])->label, 2u);
    ZUtils::Ptr<ZScene::Node> render;
    copy->getRenderNode(render.put());
    EXPECT_EQ(identityOf(render.get()), identityOf(items[0])) << "one object, referred to twice";
    ZUtils::Ptr<ZUtils::UnknownCollector> centres;
    copy->getSimulationCenters(centres.put());
    // The centre must be the very object read as the second update node; another copy with the
    // same label would fail here.
    EXPECT_EQ(SceneTest::collected(centres.get()), std::vector<ZUtils::Unknown*>{identityOf(items[1])});
    std::string again;
    // Writing the read context once more must give the same bytes, which also covers stored fields
    // not checked one by one above.
    ASSERT_TRUE(SceneTest::roundTrip(read.get(), GetParam(), &again));
    EXPECT_EQ(again, written);
}

TEST_P(SceneContextStored, RefusesUnknownVersions)
{
    ZTest::LogRecorder log;
    auto context = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(context.get());
    ZUtils::Ptr<ZIO::Codec> codec(GetParam());
    EXPECT_EQ(persistent->persist(codec.get(), 4), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

// Writes a scene context in the stored form of version 1: no nodes, no profile, and
// two simulation centres as 32-byte records of the older reference form (object id,
// four unused bytes, the database id's memory layout, eight bytes of a former address).
class VersionOneContext final : public ZUtils::Implement<ZIO::Persistent> {
public:
    // The class id is that of the real scene context, so the reader builds one of those and hands
    // it version 1. This class takes part in the writing alone.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        *info = {ZScene::CSceneContext::kCLSID, 1};
        return ZUtils::kSuccess;
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override
    {
        ZMath::Vec2<float> extent(320.0f, 200.0f);
        uint32_t none = 0;
        ZUtils::UUID noDatabase{};
        void* nothing = nullptr;
        size_t count = 0;
        codec->codeVec2f("extent", &extent);
        codec->codeWeakReference("render_node", &none, &noDatabase, 0);
        codec->codeObject("render_node", nullptr, ZScene::Node::kIID, &nothing, 8);
        codec->beginGroup("update_nodes");
        codec->codeSizeT("size", &count);
        codec->endGroup("update_nodes");
        codec->codeObject("profile", nullptr, ZRender::ShaderProfile::kIID, &nothing, 4);
        codec->beginGroup("simulationcenters");
        // The count must match the number of records the loop below writes.
        count = 2;
        codec->codeSizeT("size", &count);
        for (uint32_t oid : {7u, 9u}) {
            // Zeroing the record first leaves bytes 1 to 7 at 0: the upper bytes of the object id,
            // which is stored low byte first, and the four unused ones.
            uint8_t record[32] = {};
            record[0] = static_cast<uint8_t>(oid);
            // The same id stands as text in ReadsVersionOneCentreRecords, so the two constants
            // must change together.
            const uint8_t database[16] = {0x78, 0x56, 0x34, 0x12, 0x34, 0x12, 0x78, 0x56,
                                          0x9a, 0xbc, 0xde, 0xf0, 0x01, 0x02, 0x03, 0x04};
            memcpy(record + 8, database, sizeof database);
            // The former address gets a value other than zero, so that a reader which took it into
            // account would not go unnoticed.
            memset(record + 24, 0xEE, 8);
            codec->codeData("element", sizeof record, record);
        }
        return codec->endGroup("simulationcenters");
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

// A stream of version 1 is read: its centre records become references by their ids,
// written back in the current form.
TEST_P(SceneContextStored, ReadsVersionOneCentreRecords)
{
    auto old = ZUtils::make<VersionOneContext>();
    std::string written;
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(old.get(), GetParam(), &written);
    ASSERT_TRUE(read);
    ZUtils::Ptr<ZScene::SceneContext> context;
    ASSERT_EQ(context.query(read.get()), ZUtils::kSuccess);
    float width = 0, height = 0;
    context->getExtent(width, height);
    EXPECT_EQ(width, 320.0f);
    std::string current;
    // The second trip uses XML whichever codec is under test, because the check below searches the
    // written text.
    ASSERT_TRUE(SceneTest::roundTrip(read.get(), ZIO::CXMLCodec::kCLSID, &current));
    const std::string database = "<uuid name=\"dbid\">12345678-1234-5678-9abc-def001020304</uuid>";
    for (const char* oid : {"<oid name=\"oid\">7</oid>", "<oid name=\"oid\">9</oid>"})
        EXPECT_NE(current.find(std::string(oid) + database), std::string::npos) << oid << "\n" << current;
}

// Counts read from stored data are bounded before they drive a loop.
TEST(SceneContextStoredCounts, AStoredListLongerThanAnyContextIsRefused)
{
    auto context = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
    ZUtils::Ptr<ZScene::Node> a = SceneTest::makePlaced(1);
    context->addUpdateNode(a.get());
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(context.get());
    std::string written;
    // The context holds one node, so the list whose count is put out of range is a real one with
    // content.
    ASSERT_TRUE(SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &written));
    ZIOTest::expectCountOutOfRangeRefused(written, "update_nodes");
}

// Each TEST_P above runs once per codec, so its three tests make six cases.
INSTANTIATE_TEST_SUITE_P(Codecs, SceneContextStored,
                         ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID), ZIOTest::codecCaseName);

TEST(ScreenClassTest, TheScreenIsOnePerProcessAndTheSceneContextIsNot)
{
    ZScene::CScreen first, second;
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    ZScene::CSceneContext one, two;
    EXPECT_NE(identityOf(one.get()), identityOf(two.get()));
}

TEST(ScreenClassTest, UpdateNodesNowUpdatesAForcedStandaloneNode)
{
    // The implementation is made directly, which leaves the screen shared by the process alone.
    auto screen = ZUtils::make<ZScene::ScreenImpl>();
    std::vector<std::string> log;
    auto leaf = ZUtils::make<SceneTest::Leaf>("a", &log);
    bool forced = false;
    leaf->onUpdate = [&] { forced = true; };
    ASSERT_EQ(screen->updateNodesNow(leaf.get()), ZUtils::kSuccess);
    // The leaf was not active, so it is activated for this one update and deactivated again
    // afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"activate a", "update a", "deactivate a"}));
    EXPECT_TRUE(forced);
}

} // namespace
