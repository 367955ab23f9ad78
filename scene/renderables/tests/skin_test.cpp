// The skinned mesh node: mesh datas of one skeleton, joint inputs, palettes that carry
// each vertex with its joints (checked by skinning on the processor with the palette
// the device receives), joint maps, the bind matrix, clones and the stored form.
#include <gtest/gtest.h>

#include "CodecRoundTrip.h"
#include "MapCloneContext.h"
#include "MeshTestSupport.h"
#include "NullDeviceTest.h"
#include "SkinImpl.h"
#include "SkinTestSupport.h"
#include "SkinnedNodeTest.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zscenehelp/ChildHelper.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using RenderablesTest::JointNode;
using RenderablesTest::SkinnedVertex;
using RenderablesTest::expectNear;
using ZMath::Matrix4f;
using ZMath::Vec3;
using ZUtils::Ptr;

// Joint 1 stands 2 up from root joint 0; joint 2 is a root of its own.
const std::vector<SkinnedVertex> kSkinVertices = {
    {Vec3<float>(1, 0, 0), 0, 0, 1.0f}, // on joint 0
    {Vec3<float>(1, 3, 0), 1, 1, 1.0f}, // on joint 1
    {Vec3<float>(1, 2, 0), 0, 1, 0.5f}, // halfway between
    {Vec3<float>(0, 0, 1), 2, 2, 1.0f}, // on joint 2, which nothing moves
};

// Fixture for the tests below. A test adds mesh datas to node, links joint inputs, sets the
// joints' world matrices and calls draw(), which renders through root. It then reads the outcome
// from the device, from node or from the log of the shader that meshData() assigned. The fixture
// creates two joint nodes for a skeleton of three joints, so joint 2 stays without a source.
struct SkinTest : RenderablesTest::SkinnedNodeTest<ZScene::SkinImpl, 3> {
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns from that function alone, so the macro is
        // needed to stop this one before it goes on with a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(SkinnedNodeTest::SetUp());
        for (auto& joint : joints)
            joint = ZUtils::make<JointNode>(nullptr);
    }
    // The skeleton is a parameter because some tests need a mesh data of a different skeleton. The
    // shared shader is attached here so that draws show up in shader->log.
    Ptr<ZScene::MeshDataImpl> meshData(ZScene::Skeleton* of, const std::vector<SkinnedVertex>& vertices = kSkinVertices)
    {
        auto data = RenderablesTest::makeSkinnedMeshData(of, vertices);
        data->setShader(shader.get());
        return data;
    }
    // Converts to the interface type that addMeshData and removeMeshData take, going to the
    // MeshData base by way of IndexedMeshData.
    ZScene::MeshData* of(ZScene::MeshDataImpl* data) { return static_cast<ZScene::IndexedMeshData*>(data); }
    // Links joints 0 and 1 to the joint nodes.
    void linkJoints()
    {
        // Leaves joint 2 out on purpose: the tests use it to see what a joint without a source
        // does.
        for (uint32_t i = 0; i < 2; ++i)
            ASSERT_EQ(node->setInput(ZScene::kAttrJoint, i, joints[i].get(), ZScene::kAttrWorldMatrix, 0),
                      ZUtils::kSuccess);
    }
    void draw()
    {
        // Two results count here: the one render returns and the one root keeps in scheduled.
        // ASSERT macros need a void function, so a failure is reported through the test framework
        // and not as a return value.
        ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
        ASSERT_EQ(root->scheduled, ZUtils::kSuccess);
    }

    // A test moves a joint by writing to its world member before it draws; linkJoints() need not
    // be called again for that.
    Ptr<JointNode> joints[2];
};

// The vertices go where their joints carry them: joint 0 moved 5 along x, joint 1 turned
// a quarter about z and moved to (5, 2, 0), the shared vertex halfway. A bind matrix
// carries every vertex before its joints do; the unlinked joint leaves its vertex alone.
TEST_F(SkinTest, SkinnedVerticesFollowTheirJointsThroughThePalette)
{
    auto data = meshData(skeleton.get());
    ASSERT_EQ(node->addMeshData(of(data.get())), ZUtils::kSuccess);
    linkJoints();
    joints[0]->world = RenderablesTest::translation(Vec3<float>(5, 0, 0));
    joints[1]->world = RenderablesTest::quarterTurnAt(Vec3<float>(5, 2, 0));
    // Relative to its joint's rest place (0, 2, 0), the second vertex is (1, 1, 0). The quarter
    // turn makes that (-1, 1, 0), and the move to (5, 2, 0) gives (4, 3, 0). The third vertex is
    // (6, 2, 0) by joint 0 and (5, 3, 0) by joint 1, so equal weights give (5.5, 2.5, 0).
    const std::vector<Vec3<float>> posed = {Vec3<float>(6, 0, 0), Vec3<float>(4, 3, 0), Vec3<float>(5.5f, 2.5f, 0),
                                            Vec3<float>(0, 0, 1)};
    struct Case {
        const char* name;
        Vec3<float> bindOffset;
    };
    for (const Case& c :
         {Case{"identity bind matrix", Vec3<float>(0, 0, 0)}, Case{"moved bind matrix", Vec3<float>(0, 0, 10)}}) {
        SCOPED_TRACE(c.name);
        // The bind matrix changes between two draws with the same joints, so the second pass also
        // shows that a new value takes effect without linking or adding anything again.
        node->setBindMatrix(RenderablesTest::translation(c.bindOffset));
        draw();
        std::vector<Vec3<float>> expected;
        for (const Vec3<float>& p : posed)
            expected.push_back(Vec3<float>(p.x + c.bindOffset.x, p.y + c.bindOffset.y, p.z + c.bindOffset.z));
        expectNear(RenderablesTest::skinOnDevice(device.get(), kSkinVertices), expected);
    }
    // The bind matrix still moves by 10 along z at this point, and the device carried the vertex
    // of joint 2 from z 1 to z 11. The identity here shows that palette() gives the joint's own
    // part, without the bind matrix.
    EXPECT_EQ(node->palette(2), Matrix4f::identity) << "an unlinked joint keeps the identity";

    // The joints are read through their sources at every draw.
    node->setBindMatrix(Matrix4f::identity);
    // This puts joint 1 back at its rest place, so its vertex returns to (1, 3, 0). The shared
    // vertex is the mean of (6, 2, 0) from joint 0, which is still moved, and (1, 2, 0), which
    // gives (3.5, 2, 0).
    joints[1]->world = RenderablesTest::translation(Vec3<float>(0, 2, 0));
    draw();
    expectNear(RenderablesTest::skinOnDevice(device.get(), kSkinVertices),
               {Vec3<float>(6, 0, 0), Vec3<float>(1, 3, 0), Vec3<float>(3.5f, 2, 0), Vec3<float>(0, 0, 1)});
    // The two passes of the loop and the draw above make three draws, and six entries in total
    // means two for each.
    EXPECT_EQ(shader->log.size(), 6u) << "the mesh data drew at each of the three draws";
}

// Palette matrix k of a mapped mesh data is the joint its map names; a map entry that
// names no joint draws unmoved.
TEST_F(SkinTest, JointMapsPickThePaletteOfEachMeshData)
{
    // Palette slot 0 is joint 1, slot 1 names joint 9 (none).
    const std::vector<SkinnedVertex> vertices = {
        {Vec3<float>(1, 3, 0), 0, 0, 1.0f}, {Vec3<float>(1, 2, 0), 1, 1, 1.0f}, {Vec3<float>(0, 2, 0), 0, 1, 0.5f}};
    auto mapped = meshData(skeleton.get(), vertices);
    // The vertices index palette slots here, not skeleton joints, so the first vertex names slot 0
    // and still follows joint 1. Joint 9 lies past the three joints of the skeleton.
    mapped->setJointMapEntry(0, 1);
    mapped->setJointMapEntry(1, 9);
    ASSERT_EQ(node->addMeshData(of(mapped.get())), ZUtils::kSuccess);
    linkJoints();
    // Joint 1 rests at y 2, so standing at y 12 moves its vertices up by 10: y 3 becomes 13. The
    // last vertex mixes 12 from slot 0 with an unmoved 2 from slot 1, which gives 7.
    joints[1]->world = RenderablesTest::translation(Vec3<float>(0, 12, 0));
    draw();
    int32_t count = 0;
    device->getState(ZDraw::StatePaletteMatrixCount, 0, count);
    // The count follows the two map entries, not the three joints of the skeleton.
    EXPECT_EQ(count, 2);
    expectNear(RenderablesTest::skinOnDevice(device.get(), vertices),
               {Vec3<float>(1, 13, 0), Vec3<float>(1, 2, 0), Vec3<float>(0, 7, 0)});
}

TEST_F(SkinTest, MeshDatasShareOneSkeletonAndTheJointListFollowsIt)
{
    ZTest::LogRecorder log;
    EXPECT_EQ(node->addMeshData(nullptr), ZUtils::kInvalidData);
    auto bare = RenderablesTest::makeMeshData();
    EXPECT_EQ(node->addMeshData(of(bare.get())), ZUtils::kInvalidData);
    // Both refused calls come before this check, so a count of one also shows that the null mesh
    // data is refused without this message.
    EXPECT_EQ(log.count("MeshData does not have an assigned skeleton."), 1u);

    // An empty skin has an invalid box and draws nothing.
    ZMath::Box3f box;
    Matrix4f matrix;
    node->getBoundingBox(box, matrix);
    EXPECT_FALSE(box.valid());
    draw();
    EXPECT_TRUE(shader->log.empty());

    auto first = meshData(skeleton.get());
    ASSERT_EQ(node->addMeshData(of(first.get())), ZUtils::kSuccess);
    // Adding a mesh data a second time succeeds but changes nothing, as the list below still holds
    // one entry.
    ASSERT_EQ(node->addMeshData(of(first.get())), ZUtils::kSuccess);
    Ptr<ZUtils::UnknownCollector> list;
    node->getMeshDatas(list.put());
    EXPECT_EQ(list->remaining(), 1u) << "one entry per mesh data";
    EXPECT_EQ(node->getJointCount(), 3u);

    auto larger = RenderablesTest::makeSkeleton(5);
    auto other = meshData(larger.get());
    // The five-joint skeleton is refused while first still ties the skin to its own. The refusal
    // leaves the list as it was.
    EXPECT_EQ(node->addMeshData(of(other.get())), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("All MeshDatas must have the same Skeleton"), 1u);
    node->getMeshDatas(list.put());
    EXPECT_EQ(list->remaining(), 1u);

    // Without mesh datas the skin has no skeleton: another one is taken, and the joint
    // list grows to it but does not shrink back.
    ASSERT_EQ(node->removeMeshData(of(first.get())), ZUtils::kSuccess);
    // A second removal is an error, unlike a second add.
    EXPECT_EQ(node->removeMeshData(of(first.get())), ZUtils::kInvalidData);
    ASSERT_EQ(node->addMeshData(of(other.get())), ZUtils::kSuccess);
    EXPECT_EQ(node->getJointCount(), 5u);
    ASSERT_EQ(node->removeAllMeshDatas(), ZUtils::kSuccess);
    // The skeleton of first has three joints, fewer than the five the list has grown to. It is
    // accepted again because no mesh data is left to hold the skin to the larger one.
    ASSERT_EQ(node->addMeshData(of(first.get())), ZUtils::kSuccess);
    EXPECT_EQ(node->getJointCount(), 5u);
}

TEST_F(SkinTest, JointInputsGrowTheJointListUpToIndex255)
{
    // Index 256 is the first one refused. The count of 7 checked below also shows that this failed
    // call did not grow the list.
    EXPECT_EQ(node->setInput(ZScene::kAttrJoint, 256, joints[0].get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure);
    EXPECT_EQ(node->setInput(ZScene::kAttrBox, 0, joints[0].get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure);
    ASSERT_EQ(node->setInput(ZScene::kAttrJoint, 6, joints[0].get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    // No mesh data was added, so the list grew from the input alone: index 6 needs 6 + 1 entries.
    // Joints 0 to 5 have no source but still count as inputs.
    EXPECT_EQ(node->getJointCount(), 7u);
    Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
    ASSERT_EQ(node->getInputs(inputs.put()), ZUtils::kSuccess);
    EXPECT_EQ(inputs->remaining(), 8u) << "the parent and seven joints";
    Ptr<ZScene::Node> source;
    uint32_t sourceId = 0;
    ASSERT_EQ(node->getInput(ZScene::kAttrJoint, 6, source.put(), &sourceId, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(joints[0].get()));
    EXPECT_EQ(sourceId, ZScene::kAttrWorldMatrix);
    // Reading does not grow the list: index 7 is a valid index to set, yet it fails here because
    // the list ends at 6.
    EXPECT_EQ(node->getInput(ZScene::kAttrJoint, 7, source.put(), nullptr, nullptr), ZUtils::kFailure);
}

// With ignoreInput (the default) the parts draw at the bind matrix whatever the parent
// does; without it, at the parent's world matrix.
TEST_F(SkinTest, TheBindMatrixStandsInForTheParentWhileInputIsIgnored)
{
    auto parent = ZUtils::make<JointNode>(nullptr);
    parent->world = RenderablesTest::translation(Vec3<float>(0, 5, 0));
    ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    const Matrix4f bind = RenderablesTest::translation(Vec3<float>(1, 0, 0));
    node->setBindMatrix(bind);
    EXPECT_TRUE(node->getIgnoreInput());
    Matrix4f world;
    // applyContext is called directly, without a draw, and the world matrix is then read back from
    // the device. Parent and bind matrix move along different axes, so one cannot pass for the
    // other.
    node->applyContext(context.get(), device.get(), nullptr);
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    EXPECT_EQ(world, bind);
    node->setIgnoreInput(false);
    node->applyContext(context.get(), device.get(), nullptr);
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    // The parent's matrix replaces the bind matrix and is not combined with it: the result moves
    // by (0, 5, 0), not by (1, 5, 0).
    EXPECT_EQ(world, parent->world);
}

TEST_F(SkinTest, ClonesShareTheMeshDatasAndFollowCopiedJoints)
{
    auto data = meshData(skeleton.get());
    node->addMeshData(of(data.get()));
    linkJoints();
    // False is not the default, so the check on the copy can tell a copied flag from a fresh one.
    node->setIgnoreInput(false);
    auto copiedJoint = ZUtils::make<JointNode>(nullptr);
    auto clones = ZUtils::make<RenderablesTest::MapCloneContext>();
    // Joint 0 alone gets a mapping. Joint 1 has none, so the copy must keep the link to the
    // original node.
    clones->addMapping(static_cast<ZScene::Node*>(joints[0].get()), static_cast<ZScene::Node*>(copiedJoint.get()));
    Ptr<ZUtils::Unknown> made;
    ASSERT_EQ(node->clone(clones.get(), made.put()), ZUtils::kSuccess);
    Ptr<ZScene::Skin> copy;
    ASSERT_EQ(copy.query(made.get()), ZUtils::kSuccess);
    EXPECT_FALSE(copy->getIgnoreInput());
    EXPECT_EQ(copy->getJointCount(), 3u);
    Ptr<ZUtils::UnknownCollector> list;
    copy->getMeshDatas(list.put());
    EXPECT_EQ(list->remaining(), 1u);
    Ptr<ZScene::Node> first, second;
    copy->getInput(ZScene::kAttrJoint, 0, first.put(), nullptr, nullptr);
    copy->getInput(ZScene::kAttrJoint, 1, second.put(), nullptr, nullptr);
    EXPECT_EQ(first.get(), static_cast<ZScene::Node*>(copiedJoint.get())) << "a link into the copied subtree";
    EXPECT_EQ(second.get(), static_cast<ZScene::Node*>(joints[1].get())) << "a link out of it";
}

// Takes over the whole SkinTest fixture and adds the class id of the codec as the test's
// parameter.
struct SkinStored : SkinTest, ::testing::WithParamInterface<ZUtils::UUID> {};

TEST_P(SkinStored, TheStoredFormKeepsJointsAndBindSettingsAndOlderVersionsReadDefaults)
{
    const ZUtils::UUID codec = GetParam();
    node->setOverlaps(true);
    node->setIgnoreInput(false);
    node->setBindMatrix(RenderablesTest::quarterTurnAt(Vec3<float>(1, 2, 3)));
    // Setting a null source at index 2 still grows the list to three joints, which gives the
    // stored form a count to keep without any linked node.
    node->setInput(ZScene::kAttrJoint, 2, nullptr, ZScene::kAttrWorldMatrix, 0);
    // Version 4 keeps all the settings checked below. Version 1 has neither the ignoreInput flag,
    // which is expected from version 3, nor the bind matrix, which is expected from version 4, so
    // the copy must show the defaults true and identity.
    for (uint32_t version : {4u, 1u}) {
        SCOPED_TRACE(version);
        std::string bytes = RenderablesTest::writeFields(
            codec, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, node.get(), version); });
        ASSERT_FALSE(bytes.empty());
        auto copy = ZUtils::make<ZScene::SkinImpl>(nullptr);
        ASSERT_EQ(
            RenderablesTest::readFields(
                codec, bytes, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, copy.get(), version); }),
            ZUtils::kSuccess);
        EXPECT_TRUE(copy->getOverlaps());
        EXPECT_EQ(copy->getJointCount(), 3u);
        Matrix4f bind;
        copy->getBindMatrix(bind);
        EXPECT_EQ(copy->getIgnoreInput(), version < 3);
        EXPECT_EQ(bind, version < 4 ? Matrix4f::identity : RenderablesTest::quarterTurnAt(Vec3<float>(1, 2, 3)));
        Ptr<ZRender::StateBlock> none;
        EXPECT_EQ(copy->getOverrides(none.put()), ZUtils::kFailure);
    }

    RenderablesTest::expectNextVersionRefused(codec, node.get(), 4);

    // A stored joint count past the joint inputs is refused before anything is read.
    std::string damaged = RenderablesTest::writeFields(codec, [&](ZIO::Codec* c) {
        // Writes the fields by hand in the order the skin reads them: parent, overlaps, then the
        // joints group with its size. The size claims 300 joints, past the limit of 256, and no
        // joint follows it. Each step runs only if the one before succeeded, so r keeps the first
        // failure.
        ZScene::ChildHelper parent;
        int8_t overlaps = 0;
        size_t size = 300;
        ZUtils::Result r = c->beginGroup("object");
        if (ZUtils::succeeded(r))
            r = parent.persist(c, "parent");
        if (ZUtils::succeeded(r))
            r = c->codeInt8("overlaps", &overlaps);
        if (ZUtils::succeeded(r))
            r = c->beginGroup("joints");
        if (ZUtils::succeeded(r))
            r = c->codeSizeT("size", &size);
        if (ZUtils::succeeded(r))
            r = c->endGroup("joints");
        return ZUtils::succeeded(r) ? c->endGroup("object") : r;
    });
    ASSERT_FALSE(damaged.empty());
    auto copy = ZUtils::make<ZScene::SkinImpl>(nullptr);
    EXPECT_EQ(RenderablesTest::readFields(
                  codec, damaged, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, copy.get(), 4); }),
              ZUtils::kInvalidData);
    // The list was not grown to the claimed size before the refusal.
    EXPECT_EQ(copy->getJointCount(), 0u);
}

// With two codecs and two versions in the loop, the round trip runs four times.
INSTANTIATE_TEST_SUITE_P(Codecs, SkinStored, ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
