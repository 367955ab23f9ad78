// The parent link of placed nodes: binding rules, the placement pointer, and the
// "parent" group through both codecs.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zmessage/MessageManager.h"
#include "zstore/Database.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using SceneTest::Placed;
using SceneTest::placedOf;

// Each refused call differs from the accepted one in a single argument: the slot, the attribute
// set on the child, or the attribute read from the parent.
TEST(ParentLinkTest, BindsToTheSourceWorldMatrixAndRefusesOtherInputs)
{
    ZTest::LogRecorder log;
    ZUtils::Ptr<ZScene::Node> parent = SceneTest::makePlaced(1);
    ZUtils::Ptr<ZScene::Node> child = SceneTest::makePlaced(2);
    ASSERT_TRUE(parent && child);
    EXPECT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 1, parent.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kFailure);
    EXPECT_EQ(child->setInput(ZScene::kAttrMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure);
    // Two calls have been refused by now but the text was logged once, so only one of the two
    // refusals writes it.
    EXPECT_EQ(log.count("Node does not support the specified input"), 1u);
    EXPECT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrMatrix, 0), ZUtils::kFailure);
    EXPECT_EQ(log.count("Parent node does not support the required attribute"), 1u);
    // Compares addresses and not values: an unbound link points at the shared identity matrix, so
    // there is always a matrix to read, and the refused calls left it there.
    EXPECT_EQ(placedOf(child.get())->input().parentMatrix(), &ZMath::Matrix4f::identity);

    ASSERT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    // The link points at the parent's own matrix and holds no copy, so a later move of the parent
    // is seen without binding again.
    EXPECT_EQ(placedOf(child.get())->input().parentMatrix(), &placedOf(parent.get())->world);
    ZUtils::Ptr<ZScene::Node> source;
    // The slot starts at 7 so that the 0 expected below proves the call wrote it.
    uint32_t id = 0, slot = 7;
    ASSERT_EQ(child->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot), ZUtils::kSuccess);
    EXPECT_EQ(source.get(), parent.get());
    EXPECT_EQ(id, ZScene::kAttrWorldMatrix);
    EXPECT_EQ(slot, 0u);
    EXPECT_EQ(child->getInput(ZScene::kAttrWorldMatrix, 1, source.put(), &id, &slot), ZUtils::kFailure);

    // A null source is the way to unbind: it succeeds, and the pointer returns to the identity
    // matrix.
    EXPECT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, nullptr, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(placedOf(child.get())->input().parentMatrix(), &ZMath::Matrix4f::identity);
}

// The parameter is the class id of the codec, so each test below runs once for each codec.
class ParentGroupRoundTrip : public ::testing::TestWithParam<ZUtils::UUID> {};

// A parent that lives in no database travels with its child; reading gives a child
// bound to the copy of the parent, and writing that again gives the same bytes.
TEST_P(ParentGroupRoundTrip, KeepsTheLinkAndItsInlineSource)
{
    // The labels 11 and 22 are stored with the nodes and tell the copied parent from the copied
    // child.
    ZUtils::Ptr<ZScene::Node> parent = SceneTest::makePlaced(11);
    ZUtils::Ptr<ZScene::Node> child = SceneTest::makePlaced(22);
    ASSERT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    std::string written;
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(placedOf(child.get()), GetParam(), &written);
    ASSERT_TRUE(read);
    Placed* copy = placedOf(read.get());
    EXPECT_EQ(copy->label, 22u);
    EXPECT_EQ(copy->input().sourceAttribute(), ZScene::kAttrWorldMatrix);
    EXPECT_EQ(copy->input().sourceSlot(), 0u);
    // No database holds this parent, so the node found here can only have come out of the child's
    // own data.
    Placed* copiedParent = placedOf(copy->input().sourceNode());
    ASSERT_NE(copiedParent, nullptr);
    EXPECT_EQ(copiedParent->label, 11u);
    // Has to be checked before the activation below: reading restores the source node, but the
    // matrix pointer is set only when the copy is activated.
    EXPECT_EQ(copy->input().parentMatrix(), &ZMath::Matrix4f::identity) << "placed again on activation";
    copy->activate();
    EXPECT_EQ(copy->input().parentMatrix(), &copiedParent->world);
    std::string again;
    // The copy is written after its activation, so this also shows that activating changes nothing
    // that is stored.
    ASSERT_TRUE(SceneTest::roundTrip(copy, GetParam(), &again));
    EXPECT_EQ(again, written);
    // Only the XML form holds the field names as readable text, so the other codec skips this
    // check.
    if (GetParam() == ZIO::CXMLCodec::kCLSID) {
        for (const char* name : {"parent", "input", "input_name", "input_slot"})
            EXPECT_NE(written.find(name), std::string::npos) << name;
    }
}

TEST_P(ParentGroupRoundTrip, AnUnboundLinkStaysUnbound)
{
    ZUtils::Ptr<ZScene::Node> lone = SceneTest::makePlaced(5);
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(placedOf(lone.get()), GetParam());
    ASSERT_TRUE(read);
    Placed* copy = placedOf(read.get());
    EXPECT_EQ(copy->input().sourceNode(), nullptr);
    // The stored reference must be unset as well. A reference that looked set would make later
    // lookups search for a parent.
    EXPECT_FALSE(copy->input().reference().isSet());
    ZUtils::Ptr<ZScene::Node> source;
    EXPECT_TRUE(ZUtils::failed(copy->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr)));
}

INSTANTIATE_TEST_SUITE_P(Codecs, ParentGroupRoundTrip,
                         ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID), ZIOTest::codecCaseName);

} // namespace

namespace {

class ContainerStored : public ::testing::TestWithParam<ZUtils::UUID> {};

// The container's part: its children but not the transient ones, the overlaps flag,
// and children that know their container once loaded.
TEST_P(ContainerStored, KeepsChildrenButNotTransientOnes)
{
    // Made from its class id, the same way a codec has to make it again when reading.
    ZUtils::Ptr<ZScene::Container> group;
    ASSERT_EQ(group.create(SceneTest::kStoredGroupClass), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Node> a = SceneTest::makePlaced(1), b = SceneTest::makePlaced(2), t = SceneTest::makePlaced(3);
    group->addNode(a.get());
    // The transient node goes in between the two lasting ones, so leaving it out must not disturb
    // the order or number of its neighbours.
    group->addTransientNode(t.get());
    group->addNode(b.get());
    ZUtils::Ptr<ZScene::Overlappable> overlaps;
    overlaps.query(group.get());
    overlaps->setOverlaps(true);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(group.get());
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(persistent.get(), GetParam());
    ASSERT_TRUE(read);
    ZUtils::Ptr<ZScene::Container> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    // Must come before the container checks below, because the children learn their container in
    // this step.
    read->onLoaded();
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    ASSERT_EQ(copy->getNodes(nodes.put()), ZUtils::kSuccess);
    std::vector<uint32_t> labels;
    for (ZUtils::Unknown* item : SceneTest::collected(nodes.get())) {
        labels.push_back(placedOf(item)->label);
        ZUtils::Ptr<ZScene::Node> node;
        node.query(item);
        ZUtils::Ptr<ZScene::Container> owner;
        node->getContainer(owner.put());
        EXPECT_EQ(owner.get(), copy.get());
    }
    // Label 3 is absent, and 1 and 2 keep the order in which they were added.
    EXPECT_EQ(labels, (std::vector<uint32_t>{1, 2}));
    ZUtils::Ptr<ZScene::Overlappable> copiedOverlaps;
    copiedOverlaps.query(copy.get());
    EXPECT_TRUE(copiedOverlaps->getOverlaps());
}

INSTANTIATE_TEST_SUITE_P(Codecs, ContainerStored, ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID),
                         ZIOTest::codecCaseName);

} // namespace

namespace {

// A parent stored in a database that is not open: every attempt to reach it posts one
// request for it and fails; the link stays unresolved.
TEST(ParentLinkStored, AParentInAClosedDatabaseIsRequestedOncePerAttempt)
{
    // Collects the object id of each request message and ignores other message types, so the list
    // can be compared as a whole at the end.
    struct Requests final : ZUtils::Implement<ZMessage::Receiver> {
        ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
        {
            ZUtils::Ptr<ZMessage::Field> oid;
            if (message->getType() == ZStore::kObjectWantedMessage &&
                ZUtils::succeeded(message->getField(ZStore::kObjectIdField, oid.put())))
                oids.push_back(oid->getInt());
            return ZUtils::kSuccess;
        }
        std::vector<int32_t> oids;
    };
    // An unbound node is written first to get valid text. The test then edits the reference in it,
    // which needs no second database.
    ZUtils::Ptr<ZScene::Node> lone = SceneTest::makePlaced(5);
    std::string written;
    ASSERT_TRUE(SceneTest::roundTrip(placedOf(lone.get()), ZIO::CXMLCodec::kCLSID, &written));
    // Has to match the codec's text for an unset reference character by character. The check after
    // the search stops the test if that format changes.
    const std::string unbound =
        "<oid name=\"oid\">0</oid><uuid name=\"dbid\">00000000-0000-0000-0000-000000000000</uuid>";
    size_t at = written.find(unbound);
    ASSERT_NE(at, std::string::npos);
    written.replace(at, unbound.size(),
                    "<oid name=\"oid\">42</oid><uuid name=\"dbid\">145d281d-e5eb-4d92-a10d-e2aead9cf0f2</uuid>");
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::readBack(written, ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(read);
    Placed* child = placedOf(read.get());
    // The id survives reading although its database is not open: an unreachable parent does not
    // make the child unreadable.
    EXPECT_EQ(child->input().reference().oid(), 42u);
    ZMessage::CMessageManager messages;
    // Delivers whatever was posted earlier while nobody is subscribed, so those messages cannot
    // reach the list below.
    messages->dispatchPosted();
    auto requests = ZUtils::make<Requests>();
    messages->subscribe(nullptr, requests.get(), ZStore::kObjectWantedMessage, 0, &ZStore::Database::kIID);
    ZUtils::Ptr<ZScene::Node> source;
    // The failure code differs from the one for an input that does not exist: the link is set, but
    // its object cannot be reached.
    EXPECT_EQ(child->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr), ZStore::kNothingFound);
    EXPECT_EQ(child->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr), ZStore::kNothingFound);
    child->activate();
    // Activation with an unreachable parent leaves the matrix pointer on the identity, so the
    // child can still be placed.
    EXPECT_EQ(child->input().parentMatrix(), &ZMath::Matrix4f::identity);
    // Requests are posted and not sent directly, so the list stays empty until this call.
    messages->dispatchPosted();
    messages->unsubscribe(nullptr, requests.get());
    // Two lookups and one activation leave two entries, both with the id put into the text.
    EXPECT_EQ(requests->oids, (std::vector<int32_t>{42, 42}));
}

} // namespace
