// The skin holder: bones built from the skeleton and driven through their attributes
// (by hand and by generators), skins following the bones through the palette (checked
// by skinning on the processor), levels of detail chosen by the eye's distance, world
// outputs of bones, joint sets that follow the skin lists, clones and the stored form
// with its checks of stored bone indices.
#include <gtest/gtest.h>

#include "CodecRoundTrip.h"
#include "MapCloneContext.h"
#include "MeshTestSupport.h"
#include "NullDeviceTest.h"
#include "SkinHolderImpl.h"
#include "SkinTestSupport.h"
#include "SkinnedNodeTest.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zscene/Transform.h"
#include "zscenehelp/ChildHelper.h"
#include "zscenetest/StepContext.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using RenderablesTest::SkinnedVertex;
using RenderablesTest::expectNear;
using ZMath::Matrix4f;
using ZMath::Vec3;
using ZMath::Vec4f;
using ZUtils::Ptr;

// Bone 1 stands 2 up from root bone 0.
const std::vector<SkinnedVertex> kVertices = {
    {Vec3<float>(1, 0, 0), 0, 0, 1.0f}, {Vec3<float>(1, 3, 0), 1, 1, 1.0f}, {Vec3<float>(1, 2, 0), 0, 1, 0.5f}};

// Adds to the base fixture what these tests share: a second shader to tell levels apart, a frame
// counter, and the vertex positions captured during the last draw.
struct SkinHolderTest : RenderablesTest::SkinnedNodeTest<ZScene::SkinHolderImpl, 2> {
    void SetUp() override
    {
        // The shaders used below need the base set up first, and a fatal failure there ends this
        // function too.
        ASSERT_NO_FATAL_FAILURE(SkinnedNodeTest::SetUp());
        // The level context takes the palette off the device after each part: the
        // vertices are skinned while the part draws.
        for (auto* each : {shader.get(), coarseShader.get()})
            each->onBegin = [this](ZDraw::Renderer* on) { drawn = RenderablesTest::skinOnDevice(on, kVertices); };
    }
    // Builds the mesh on whatever skeleton the fixture holds at that moment, so a test that wants
    // other joints must replace the skeleton first. A null shader leaves the mesh without one.
    Ptr<ZScene::MeshDataImpl> skin(RenderablesTest::RecordingShader* shader,
                                   const std::vector<SkinnedVertex>& vertices = kVertices)
    {
        auto data = RenderablesTest::makeSkinnedMeshData(skeleton.get(), vertices);
        if (shader)
            data->setShader(shader);
        return data;
    }
    // The cast names IndexedMeshData as the path to MeshData, which fixes the base subobject that
    // the holder receives.
    ZScene::MeshData* of(ZScene::MeshDataImpl* data) { return static_cast<ZScene::IndexedMeshData*>(data); }
    // Looks the attribute up afresh at every call. A value set through one result must be visible
    // to the node and to later lookups, since tests set a bone and drop the attribute at once.
    Ptr<ZShell::Attribute> attribute(uint32_t id, uint32_t bone)
    {
        Ptr<ZShell::Attribute> found;
        EXPECT_EQ(node->getAttribute(id, bone, found.put()), ZUtils::kSuccess);
        return found;
    }
    // Draws a new frame.
    void draw()
    {
        // The counter goes up before rendering, so no two draws in a test carry the same frame
        // value.
        context->setUserValue(++frame);
        // A failed ASSERT leaves only draw(), not the test that called it. This is why tests check
        // the size of drawn before indexing into it.
        ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
        ASSERT_EQ(root->scheduled, ZUtils::kSuccess);
    }

    // Used for the coarse level, so the log that fills up tells which level was drawn.
    Ptr<RenderablesTest::RecordingShader> coarseShader = ZUtils::make<RenderablesTest::RecordingShader>();
    int32_t frame = 0;
    // kVertices as the last part drawn placed them.
    std::vector<Vec3<float>> drawn;
};

// Bone 0 moved 5 along x by hand, bone 1 turned half about z: the skin's vertices go
// where the bones carry them, the shared one halfway. A generator on bone 0's position
// moves it again at every draw without further calls.
TEST_F(SkinHolderTest, SkinsFollowTheBonesTheirAttributesPlace)
{
    auto data = skin(shader.get());
    ASSERT_EQ(node->addMeshData(0, of(data.get())), ZUtils::kSuccess);
    EXPECT_EQ(node->getBoneCount(), 2u);
    EXPECT_EQ(attribute(ZScene::kAttrPosition, 0)->setVec4f(Vec4f(5, 0, 0, 1)), ZUtils::kSuccess);
    // The quaternion (0, 0, 1, 0) is a half turn about z, which negates x and y around the bone.
    EXPECT_EQ(attribute(ZScene::kAttrOrientation, 1)->setQuat4f(ZMath::Quat4f(0, 0, 1, 0)), ZUtils::kSuccess);
    draw();
    // Bone 0 carries (1, 0, 0) to (6, 0, 0). Bone 1 now stands at (5, 2, 0); the second vertex
    // lies (1, 1, 0) from it, is turned to (-1, -1, 0) and lands on (4, 1, 0). The third goes to
    // (6, 2, 0) by bone 0 and (4, 2, 0) by bone 1, and equal weights give (5, 2, 0).
    expectNear(drawn, {Vec3<float>(6, 0, 0), Vec3<float>(4, 1, 0), Vec3<float>(5, 2, 0)});

    Vec4f driven(0, 0, 0, 1);
    // The generator is given the address of driven, not just its value, so changing driven.x below
    // is enough to move the bone. The variable has to outlive the draws that read it.
    auto generator = ZUtils::make<ZShell::Vec4fAttribute>(ZScene::kAttrPosition, 0, &driven, false, nullptr);
    attribute(ZScene::kAttrPosition, 0)->setGenerator(generator.get());
    // Bone 1 keeps its half turn and rides on bone 0, so its vertex sits 1 to the left of x. For x
    // = 2 the two vertices are at 3 and 1. Two values are needed to show that the generator is
    // read again and not just once.
    for (float x : {1.0f, 2.0f}) {
        driven.x = x;
        draw();
        ASSERT_EQ(drawn.size(), kVertices.size());
        EXPECT_NEAR(drawn[0].x, 1 + x, 1e-4f);
        EXPECT_NEAR(drawn[1].x, x - 1, 1e-4f);
    }
}

// Distances (2, 5) at a unit level-of-detail scale: an eye 1 away draws level 0, 3 and
// 10 away level 1 (the last); distances all 0 always draw the last level.
TEST_F(SkinHolderTest, TheEyeDistanceChoosesTheLevel)
{
    // Without levels the call answers kFalse, which is not an error, and does so before it needs
    // the null arguments.
    EXPECT_EQ(node->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFalse)
        << "no level, nothing drawn";
    auto detailed = skin(shader.get());
    auto coarse = skin(coarseShader.get());
    node->addMeshData(0, of(detailed.get()));
    node->addMeshData(1, of(coarse.get()));
    EXPECT_EQ(node->getLevelCount(), 2u);
    // Two levels have indices 0 and 1. Setting a distance past them is refused, while reading one
    // gives 0.
    EXPECT_EQ(node->setLevelDistance(2, 1.0f), ZUtils::kInvalidData);
    EXPECT_EQ(node->getLevelDistance(2), 0.0f);
    context->setLodScale(1.0f);
    struct Case {
        float near, far, eye;
        int level;
    };
    // A level is drawn while the eye is nearer than its distance: 1 is below 2 and gives level 0,
    // 3 is below 5 and gives level 1. At 10 no distance fits and the last level stands in, as it
    // does when both distances are 0.
    for (const Case& c : {Case{2, 5, 1, 0}, Case{2, 5, 3, 1}, Case{2, 5, 10, 1}, Case{0, 0, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "distances " << c.near << ", " << c.far << ", eye " << c.eye);
        node->setLevelDistance(0, c.near);
        node->setLevelDistance(1, c.far);
        EXPECT_EQ(node->getLevelDistance(1), c.far);
        // Moving the world by -eye along z puts the eye that far from the node at the origin.
        device->setState(ZDraw::StateViewMatrix, 0, RenderablesTest::translation(Vec3<float>(0, 0, -c.eye)));
        // The logs keep growing across draws, so without clearing, a level drawn in an earlier
        // case would count for this one.
        shader->log.clear();
        coarseShader->log.clear();
        draw();
        // Both logs are checked, which shows that the chosen level is drawn and that the other is
        // not.
        EXPECT_EQ(shader->log.empty(), c.level != 0);
        EXPECT_EQ(coarseShader->log.empty(), c.level != 1);
    }
}

// A bone listed before its parent is computed after it; asking for a leaf's world matrix
// computes the leaf and its ancestors at each update, and the output follows them.
TEST_F(SkinHolderTest, WorldOutputsFollowTheirBoneInUpdateOrder)
{
    // Leaf 0 hangs from 1, which hangs from root 2.
    skeleton = RenderablesTest::makeSkeleton(3);
    // The skeleton was replaced before skin() is called, because the mesh is built on it and the
    // node's bones follow from the mesh.
    skeleton->setJoint(0, Vec3<float>(0, 1, 0), ZMath::Quat4f(0, 0, 0, 1), Vec3<float>(1, 1, 1));
    skeleton->setJointParent(0, 1);
    skeleton->setJointParent(1, 2);
    auto data = skin(shader.get());
    node->addMeshData(0, of(data.get()));
    // Each bone's world matrix needs its parent's, so the order runs from the root 2 through 1 to
    // the leaf 0, the reverse of the list.
    EXPECT_EQ(node->updateOrder(), (std::vector<uint32_t>{2, 1, 0}));

    // Asking for this attribute is what makes updates compute the leaf. The pointer is held and
    // read again after each update, without another lookup.
    auto leaf = attribute(ZScene::kAttrWorldMatrix, 0);
    ASSERT_TRUE(leaf && leaf->getMatrix4f());
    auto parent = ZUtils::make<RenderablesTest::JointNode>(nullptr);
    parent->world = RenderablesTest::translation(Vec3<float>(0, 0, 7));
    // Feeds the node's own world matrix from another node, 7 along z, so the output must include
    // what stands above the root bone as well.
    node->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0);
    auto frames = ZUtils::make<ZSceneTest::StepContext>(0.0f);
    ZScene::UpdateState state;
    node->update(frames.get(), state, 0);
    // The leaf's own 1 up joins the 7 from the input; bones 1 and 2 add nothing yet.
    EXPECT_EQ(leaf->getMatrix4f()->position(), Vec3<float>(0, 1, 7));
    EXPECT_FALSE(state.wantsUpdate);

    // The root moves, two steps above the leaf. The leaf can only follow if bone 1, for which no
    // output was requested, is recomputed too.
    attribute(ZScene::kAttrPosition, 2)->setVec4f(Vec4f(3, 0, 0, 1));
    frames->nextFrame();
    node->update(frames.get(), state, 0);
    EXPECT_EQ(leaf->getMatrix4f()->position(), Vec3<float>(3, 1, 7));

    // Bones run from 0 to 2, so 3 names none, and the box is not an attribute of a bone. Both
    // calls reuse leaf as the target, so they must come after the last read of the output.
    EXPECT_EQ(node->getAttribute(ZScene::kAttrPosition, 3, leaf.put()), ZShell::kNoSuchAttribute);
    EXPECT_EQ(node->getAttribute(ZScene::kAttrBox, 0, leaf.put()), ZShell::kNoSuchAttribute);
}

// Joint sets follow the skin list of a level; removing the last skin drops the bones and
// cuts off the attributes handed out for them.
TEST_F(SkinHolderTest, JointSetsFollowTheSkinsAndBonesGoWithTheLastSkin)
{
    auto first = skin(shader.get());
    // This skin's first palette entry is bone 1 and the second skin's is bone 0, so the matrix
    // left in palette slot 0 tells whose joint set was used.
    first->setJointMapEntry(0, 1);
    auto second = skin(shader.get());
    second->setJointMapEntry(0, 0);
    // Sits in level 1 and keeps the bones alive while level 0 is emptied below.
    auto other = skin(coarseShader.get());
    node->addMeshData(0, of(first.get()));
    node->addMeshData(1, of(other.get()));
    // A distance far beyond the eye keeps level 0 the one drawn.
    node->setLevelDistance(0, 1000.0f);
    // At the bind pose both bones would have the same palette matrix and the comparisons could not
    // tell them apart. Moving bone 1 makes the two differ.
    attribute(ZScene::kAttrPosition, 1)->setVec4f(Vec4f(0, 4, 0, 1));
    draw();
    Matrix4f palette;
    device->getState(ZDraw::StatePaletteMatrix, 0, palette);
    EXPECT_EQ(palette, node->palette(1));

    // The first argument is the skin's place in its level and the second is the level. Level 0 is
    // empty after this, so the same call again is refused.
    ASSERT_EQ(node->removeMeshData(0, 0), ZUtils::kSuccess);
    EXPECT_EQ(node->removeMeshData(0, 0), ZUtils::kInvalidData);
    // The new skin takes the place of the removed one in the same level. A joint set kept from the
    // old skin would still put bone 1 in slot 0.
    node->addMeshData(0, of(second.get()));
    draw();
    device->getState(ZDraw::StatePaletteMatrix, 0, palette);
    EXPECT_EQ(palette, node->palette(0)) << "the new skin's joint set";

    // Taken while the bone exists, so that the test holds an attribute whose bone then goes away.
    auto held = attribute(ZScene::kAttrPosition, 1);
    ASSERT_EQ(node->removeMeshData(0, 0), ZUtils::kSuccess);
    // Removes the skin of level 1, the last one left.
    ASSERT_EQ(node->removeMeshData(0, 1), ZUtils::kSuccess);
    EXPECT_EQ(node->getBoneCount(), 0u);
    EXPECT_NE(held->setVec4f(Vec4f(1, 1, 1, 1)), ZUtils::kSuccess) << "cut off from the dropped bone";
    Vec4f read;
    // The attribute object lives on through its Ptr but no longer reaches a bone. It reads as all
    // zeros, w included, and not as the (0, 0, 0, 1) of an unmoved position.
    held->getVec4f(read);
    EXPECT_EQ(read, Vec4f(0, 0, 0, 0));
}

TEST_F(SkinHolderTest, ClonesGetBonesAndJointSetsOfTheirOwn)
{
    auto data = skin(shader.get());
    node->addMeshData(0, of(data.get()));
    node->setLevelDistance(0, 3.0f);
    attribute(ZScene::kAttrPosition, 0)->setVec4f(Vec4f(5, 0, 0, 1));
    // Drawing computes the original's palette, which the last check of this test compares after
    // the copy has been drawn.
    draw();
    auto clones = ZUtils::make<RenderablesTest::MapCloneContext>();
    Ptr<ZUtils::Unknown> made;
    ASSERT_EQ(node->clone(clones.get(), made.put()), ZUtils::kSuccess);
    // The result comes back as a plain Unknown. It is first cast to Cloneable, the base it was
    // handed out through, and from there the dynamic cast finds the whole object. The raw pointer
    // is valid only as long as made holds the clone.
    auto* copy = dynamic_cast<ZScene::SkinHolderImpl*>(static_cast<ZScene::Cloneable*>(made.get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getBoneCount(), 2u);
    EXPECT_EQ(copy->getLevelDistance(0), 3.0f);
    // The order is rebuilt or copied with the bones; without it the clone could not place children
    // after their parents.
    EXPECT_EQ(copy->updateOrder(), node->updateOrder());

    // The copy's bone moves apart from the original's.
    Ptr<ZShell::Attribute> position;
    ASSERT_EQ(copy->getAttribute(ZScene::kAttrPosition, 0, position.put()), ZUtils::kSuccess);
    position->setVec4f(Vec4f(-5, 0, 0, 1));
    // From here the root draws the copy in place of the original.
    root->part = static_cast<ZRender::Renderable*>(copy);
    draw();
    ASSERT_EQ(drawn.size(), kVertices.size());
    // The vertex at x = 1 is carried by -5 to -4, while the original's palette keeps its 5. Shared
    // bones or palettes would make one of the two checks fail.
    EXPECT_EQ(drawn[0].x, -4.0f);
    EXPECT_EQ(node->palette(0)[3].x, 5.0f);
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one the fixture already has.
struct SkinHolderStored : SkinHolderTest, ::testing::WithParamInterface<ZUtils::UUID> {};

TEST_P(SkinHolderStored, BonesOrderLevelsAndDistancesReadBack)
{
    const ZUtils::UUID codec = GetParam();
    // Without shaders: the test's own shader is not a stored class.
    auto detailed = skin(nullptr);
    auto coarse = skin(nullptr);
    node->addMeshData(0, of(detailed.get()));
    node->addMeshData(1, of(coarse.get()));
    node->addMeshData(1, of(coarse.get()));
    node->setLevelDistance(0, 4.0f);
    node->setOverlaps(true);
    // Bone 1 stands at 2 in the skeleton, so reading back 3 shows that the bone's own position was
    // stored and not rebuilt from the joint.
    attribute(ZScene::kAttrPosition, 1)->setVec4f(Vec4f(0, 3, 0, 1));
    (void)attribute(ZScene::kAttrWorldMatrix, 1);
    // The same persist routine writes here and reads below, its direction set by the codec, so
    // both sides must be given the same version, 2.
    std::string bytes = RenderablesTest::writeFields(
        codec, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, node.get(), 2); });
    ASSERT_FALSE(bytes.empty());
    auto copy = ZUtils::make<ZScene::SkinHolderImpl>(nullptr);
    ASSERT_EQ(RenderablesTest::readFields(
                  codec, bytes, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, copy.get(), 2); }),
              ZUtils::kSuccess);
    // Runs after the fields are read and before the copy is queried.
    copy->onLoaded();
    EXPECT_TRUE(copy->getOverlaps());
    EXPECT_EQ(copy->getBoneCount(), 2u);
    EXPECT_EQ(copy->updateOrder(), node->updateOrder());
    EXPECT_EQ(copy->getLevelCount(), 2u);
    EXPECT_EQ(copy->getLevelDistance(0), 4.0f);
    Ptr<ZUtils::UnknownCollector> skins;
    ASSERT_EQ(copy->getMeshDatas(1, skins.put()), ZUtils::kSuccess);
    EXPECT_EQ(skins->remaining(), 2u) << "a skin added twice is stored twice";
    Ptr<ZShell::Attribute> position;
    ASSERT_EQ(copy->getAttribute(ZScene::kAttrPosition, 1, position.put()), ZUtils::kSuccess);
    Vec4f read;
    position->getVec4f(read);
    EXPECT_EQ(read, Vec4f(0, 3, 0, 1));

    // Created only now, so the count below covers the refused version alone.
    ZTest::LogRecorder log;
    // Version 3 is refused with exactly one message in the log.
    EXPECT_EQ(RenderablesTest::readFields(codec, bytes, [&](ZIO::Codec* c) { return copy->persist(c, 3); }),
              ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

// Stored bone parents and update-order entries that name no bone, repeat one or close a
// loop are refused.
TEST_P(SkinHolderStored, DamagedBoneIndicesAreRefused)
{
    const ZUtils::UUID codec = GetParam();
    struct Case {
        const char* name;
        std::vector<uint32_t> parents;
        std::vector<uint32_t> order;
    };
    // All bits set is -1 in 32 bits and marks a bone without a parent.
    const uint32_t kRoot = 0xFFFFFFFFu;
    // Each case damages one list and leaves the other valid for two bones. Parents {1, 0} lead
    // from 0 to 1 and back to 0, so no bone could come first. The order {0, 0} has the right
    // length but never reaches bone 1.
    for (const Case& c :
         {Case{"parent past the bones", {kRoot, 9}, {0, 1}}, Case{"parent loop", {1, 0}, {0, 1}},
          Case{"order past the bones", {kRoot, 0}, {0, 7}}, Case{"order repeats a bone", {kRoot, 0}, {0, 0}}}) {
        SCOPED_TRACE(c.name);
        // Writes the node's fields by hand, since the node itself would not produce such lists.
        // Names and sequence have to match what persist reads, or the load would fail for another
        // reason than the damaged index.
        std::string bytes = RenderablesTest::writeFields(codec, [&](ZIO::Codec* w) {
            ZScene::ChildHelper parent;
            int8_t overlaps = 0;
            size_t size = c.parents.size();
            ZMath::Box3f extent(0, 0, 0, 1, 1, 1);
            ZUtils::Result r = w->beginGroup("object");
            if (ZUtils::succeeded(r))
                r = w->codeInt8("overlaps", &overlaps);
            if (ZUtils::succeeded(r))
                r = parent.persist(w, "parent");
            if (ZUtils::succeeded(r))
                r = w->beginGroup("bones");
            if (ZUtils::succeeded(r))
                r = w->codeSizeT("size", &size);
            // The entry is copied because the case is const while the codec takes a pointer it
            // could also write through.
            for (uint32_t p : c.parents) {
                Vec3<float> position(0, 0, 0), scale(1, 1, 1);
                ZMath::Quat4f orientation(0, 0, 0, 1);
                if (ZUtils::succeeded(r))
                    r = w->codeUInt32("p", &p);
                if (ZUtils::succeeded(r))
                    r = w->codeVec3f("pos", &position);
                if (ZUtils::succeeded(r))
                    r = w->codeQuat4f("orient", &orientation);
                if (ZUtils::succeeded(r))
                    r = w->codeVec3f("scale", &scale);
            }
            if (ZUtils::succeeded(r))
                r = w->endGroup("bones");
            // The one variable serves as the count of every list, so it is set again before each
            // group that has a different length.
            size = c.order.size();
            if (ZUtils::succeeded(r))
                r = w->beginGroup("UpdateOrder");
            if (ZUtils::succeeded(r))
                r = w->codeSizeT("size", &size);
            for (uint32_t bone : c.order)
                if (ZUtils::succeeded(r))
                    r = w->codeUInt32("boneRef", &bone);
            if (ZUtils::succeeded(r))
                r = w->endGroup("UpdateOrder");
            // Levels and distances are left empty, so nothing but the bone lists can be at fault.
            size = 0;
            for (const char* list : {"levels", "distances_"}) {
                if (ZUtils::succeeded(r))
                    r = w->beginGroup(list);
                if (ZUtils::succeeded(r))
                    r = w->codeSizeT("size", &size);
                if (ZUtils::succeeded(r))
                    r = w->endGroup(list);
            }
            if (ZUtils::succeeded(r))
                r = w->codeBox3f("extent", &extent);
            // No skeleton is stored either, so the indices must be checked against the stored
            // bones alone.
            void* none = nullptr;
            if (ZUtils::succeeded(r))
                r = w->codeObject("skeleton", nullptr, ZScene::Skeleton::kIID, &none, 4);
            return ZUtils::succeeded(r) ? w->endGroup("object") : r;
        });
        // Shows that writing went through, so the refusal below comes from reading.
        ASSERT_FALSE(bytes.empty());
        auto copy = ZUtils::make<ZScene::SkinHolderImpl>(nullptr);
        EXPECT_EQ(RenderablesTest::readFields(
                      codec, bytes, [&](ZIO::Codec* r) { return RenderablesTest::persistGrouped(r, copy.get(), 1); }),
                  ZUtils::kInvalidData);
        // A refused load must not leave bones with bad indices behind, as a later update would
        // follow them.
        EXPECT_EQ(copy->getBoneCount(), 0u);
    }
}

// Runs both stored tests once with the XML codec and once with the binary one.
INSTANTIATE_TEST_SUITE_P(Codecs, SkinHolderStored,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
