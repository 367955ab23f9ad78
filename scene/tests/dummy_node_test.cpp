// The dummy node: a point at its parent's position, its world matrix offered to other
// nodes, its one input checked, clones linked through the clone context, storage; and
// the attribute enumerator over a fixed list of pairs.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "zio/XMLCodec.h"
#include "zscene/CloneContext.h"
#include "zscene/Placeholder.h"
#include "zscenehelp/SimpleEnumAttribute.h"
#include "zshell/Attribute.h"
#include "ztest/Queried.h"
#include "ztest/TestSupport.h"

namespace {

using ZTest::as;
using ZUtils::Ptr;

// Reads the world matrix through the attribute interface; null means that the node offers none.
const ZMath::Matrix4f* offeredMatrix(ZScene::Node* node)
{
    Ptr<ZShell::Attribute> attribute;
    if (ZUtils::failed(as<ZShell::AttributeProvider>(node)->getAttribute(ZScene::kAttrWorldMatrix, 0, attribute.put())))
        return nullptr;
    return attribute->getMatrix4f();
}

// The member initialisers run before the constructor's body, so mount exists when its position is
// set, although it is declared further down. The dummy starts out unlinked; a test that wants it
// placed at (1, 2, 3) binds it to mount.
struct DummyTest : ::testing::Test {
    DummyTest() { SceneTest::placedOf(mount.get())->world.setPosition(ZMath::Vec3<float>(1, 2, 3)); }

    ZScene::UpdateState updated()
    {
        // A new state for each call, so the box can only come from this update. The dummy's update
        // makes do without a context, hence the null.
        ZScene::UpdateState state;
        dummy->update(nullptr, state, 0);
        return state;
    }

    Ptr<ZScene::Node> dummy = ZTest::create<ZScene::Node>(ZScene::CDummy::kCLSID);
    Ptr<ZScene::Node> mount = SceneTest::makePlaced(4);
};

TEST_F(DummyTest, ReportsThePointAtItsParentsPositionAndOffersItsMatrix)
{
    // Without a parent the point lies at the origin. Its box has no extent but still counts as a
    // box.
    ZScene::UpdateState alone = updated();
    EXPECT_TRUE(alone.hasBox);
    EXPECT_TRUE(alone.box == ZMath::Box3f(0, 0, 0, 0, 0, 0));

    ASSERT_EQ(dummy->setInput(ZScene::kAttrWorldMatrix, 0, mount.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ZScene::UpdateState placed = updated();
    // Minimum and maximum are both the parent's position.
    EXPECT_TRUE(placed.box == ZMath::Box3f(1, 2, 3, 1, 2, 3));
    const ZMath::Matrix4f* offered = offeredMatrix(dummy.get());
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->position() == ZMath::Vec3<float>(1, 2, 3));

    // A node hung on the dummy sees the parent's moves after the dummy's update.
    auto child = SceneTest::makePlaced(5);
    ASSERT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, dummy.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    SceneTest::placedOf(mount.get())->world.setPosition(ZMath::Vec3<float>(7, 0, 0));
    // Called for its effect, the result is not needed: the dummy passes the mount's new position
    // on when it is updated.
    updated();
    EXPECT_TRUE(SceneTest::placedOf(child.get())->input().parentMatrix()->position() == ZMath::Vec3<float>(7, 0, 0));

    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    // The point is reported through update alone; a direct question for a bounding box is refused.
    EXPECT_EQ(dummy->getBoundingBox(box, matrix), ZUtils::kNotImplemented);
}

TEST_F(DummyTest, RefusesAnyOtherInput)
{
    // A valid link is made first, so that the refused calls have something they could damage. The
    // wrong slot and the wrong attribute are refused even with a null source, and the link and the
    // box afterwards are the same as before.
    ASSERT_EQ(dummy->setInput(ZScene::kAttrWorldMatrix, 0, mount.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    EXPECT_EQ(dummy->setInput(ZScene::kAttrWorldMatrix, 1, nullptr, 0, 0), ZUtils::kFailure);
    EXPECT_EQ(dummy->setInput(ZScene::kAttrMatrix, 0, nullptr, 0, 0), ZUtils::kFailure);
    Ptr<ZScene::Node> source;
    ASSERT_EQ(dummy->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(source.get(), mount.get());
    EXPECT_TRUE(updated().box == ZMath::Box3f(1, 2, 3, 1, 2, 3));
}

TEST_F(DummyTest, ClonesAndStoresItsParentLink)
{
    dummy->setInput(ZScene::kAttrWorldMatrix, 0, mount.get(), ZScene::kAttrWorldMatrix, 0);
    // No database is set and nothing is mapped beforehand, so the clone finds no copy of the mount
    // to hang on.
    auto context = ZTest::create<ZScene::CloneContext>(ZScene::CDBCloneContext::kCLSID);
    Ptr<ZUtils::Unknown> copy;
    ASSERT_EQ(as<ZScene::Cloneable>(dummy.get())->clone(context.get(), copy.put()), ZUtils::kSuccess);
    auto cloned = as<ZScene::Node>(copy.get());
    ASSERT_TRUE(cloned);
    ZScene::UpdateState state;
    cloned->update(nullptr, state, 0);
    // The mount is outside the copied subgraph: the clone hangs on it too.
    EXPECT_TRUE(state.box == ZMath::Box3f(1, 2, 3, 1, 2, 3));

    auto parent = ZTest::create<ZScene::Container>(SceneTest::kStoredGroupClass);
    // The mount goes into the same container, so both ends of the dummy's link are stored
    // together.
    parent->addNode(mount.get());
    parent->addNode(dummy.get());
    auto read = SceneTest::roundTrip(as<ZIO::Persistent>(parent.get()).get(), ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(read);
    // The dependant is taken out first, since removing a node from a container takes the nodes
    // linked to it along.
    parent->removeNode(dummy.get());
    parent->removeNode(mount.get());
}

// Records the pairs asked for, hands out a placed node's matrix attribute for each and
// fails for the attribute id 99.
struct Pairs final : ZUtils::Implement<ZShell::AttributeProvider> {
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override
    {
        if (id == 99)
            return ZShell::kNoSuchAttribute;
        // Packs a pair into one number: id 2 with slot 1 becomes 21. A refused request returns
        // before this and leaves no trace in the list.
        asked.push_back(id * 10 + slot);
        return as<ZShell::AttributeProvider>(placed.get())->getAttribute(ZScene::kAttrWorldMatrix, 0, out);
    }
    ZUtils::Result getAttributes(ZUtils::UnknownCollector**) override { return ZUtils::kNotImplemented; }
    std::vector<uint32_t> asked;
    Ptr<ZScene::Node> placed = SceneTest::makePlaced(6);
};

TEST(SimpleEnumAttribute, WalksThePairsAndStopsAtTheEndOrAFailure)
{
    // The first enumerator is given a count of 3 and so never reaches the failing id 99; the
    // second starts at the third pair and runs into it.
    static const uint32_t ids[] = {1, 2, 3, 99};
    static const uint32_t slots[] = {0, 1, 0, 0};
    auto provider = ZUtils::make<Pairs>();
    auto items = ZUtils::make<ZScene::SimpleEnumAttribute>(provider.get(), ids, slots, 3);
    ZUtils::Unknown* out[2] = {};
    // Starts at a value no call here can return, so a next that fails to write the count is
    // noticed.
    uint32_t fetched = 7;
    // Size 3 asked for 2: 2 and 0, then 1 and 1, then 0 and 1.
    const struct {
        uint32_t fetched;
        ZUtils::Result result;
    } steps[] = {{2, ZUtils::kSuccess}, {1, ZUtils::kFalse}, {0, ZUtils::kFalse}};
    for (const auto& step : steps) {
        EXPECT_EQ(items->next(2, out, &fetched), step.result);
        EXPECT_EQ(fetched, step.fetched);
        // The caller owns a reference to each item it was handed and must give it back.
        for (uint32_t i = 0; i < fetched; ++i)
            out[i]->release();
    }
    // Each pair was asked for once and in order; the call at the end asked for nothing.
    EXPECT_EQ(provider->asked, (std::vector<uint32_t>{10, 21, 30}));

    EXPECT_EQ(items->reset(), ZUtils::kSuccess);
    // The position is now 2, and the clone takes it over.
    EXPECT_EQ(items->skip(2), ZUtils::kSuccess);
    Ptr<ZUtils::EnumUnknown> copy;
    ASSERT_EQ(items->clone(copy.put()), ZUtils::kSuccess);
    // Only one pair is left, so skipping 5 ends at the end and returns kFalse. The clone has its
    // own position and still delivers pair (3, 0).
    EXPECT_EQ(items->skip(5), ZUtils::kFalse);
    // The clone stayed at the third pair.
    EXPECT_EQ(copy->next(1, out, &fetched), ZUtils::kSuccess);
    out[0]->release();
    EXPECT_EQ(provider->asked.back(), 30u);

    // A provider failure is returned at once, after the pairs handed out before it.
    auto failing = ZUtils::make<ZScene::SimpleEnumAttribute>(provider.get(), ids + 2, slots + 2, 2);
    // The pairs are (3, 0) and (99, 0): the first is handed out, the second fails. The count is
    // valid in spite of the error, and the caller still has to release that one item.
    EXPECT_EQ(failing->next(2, out, &fetched), ZShell::kNoSuchAttribute);
    EXPECT_EQ(fetched, 1u);
    out[0]->release();
    // The position stays on the failing pair, so asking again gives the same error with nothing
    // fetched.
    EXPECT_EQ(failing->next(1, out, &fetched), ZShell::kNoSuchAttribute);
    EXPECT_EQ(fetched, 0u);
}

} // namespace
