// The root's editor objects as the plug-in installs them: no page, left out of object
// lists, the default texts without a container entry, and the camera view of a root
// (and of a transform) listing the nodes that it places, directly or through others;
// a root just made filed under its container's entry once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingHostTest.h"
#include "zmessage/Message.h"
#include "zscene/Root.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsdescriptions/CameraViewPlugin.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/PluginRegistration.h"
#include "zsscene/RootEditor.h"
#include "zsscene/TransformEditor.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

using ZUtils::Ptr;

// Rewinds the collector before counting, so the result doesn't depend on how far it was read
// before. It is left read to its end. The collector must not be null.
size_t countOf(ZUtils::UnknownCollector* collector)
{
    size_t count = 0;
    collector->reset();
    ZUtils::forEachItem(collector, [&](ZUtils::Unknown*) { ++count; });
    return count;
}

class RootEditor : public RecordingHostTest {};

// The root used here was made on its own and lies in no container, so the column texts have
// nothing to draw on but the defaults.
TEST_F(RootEditor, RootsAreNotListedAndHaveNoPage)
{
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kRootHandlerClass);
    ASSERT_TRUE(handler);
    EXPECT_STREQ(handler->getName(), "Root");
    EXPECT_STREQ(handler->getDescription(), "Origin transform for a Container");
    EXPECT_FALSE(handler->isVisible());
    Ptr<ZStudio::InterfaceDesc> description(ZStudio::descriptionClassId(ZScene::Root::kIID, "ZScene::Root"));
    Ptr<ZStudio::ClassDesc> classDesc(ZStudio::descriptionClassId(ZScene::kRootClass, "ZScene::CRoot"));
    // Both descriptions do exist. That no group is built further down is therefore the
    // description's own answer and not the result of a failed lookup.
    ASSERT_TRUE(description && classDesc);
    Ptr<ZScene::Root> root(ZScene::kRootClass);
    ASSERT_TRUE(root);
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(root.get());
    EXPECT_FALSE(StudioHost::buildGroup(description.get(), entry.get()));
    // Without a container entry the name is the default, as is every other column.
    auto text = [](const char* given) { return std::string(given ? given : "(none)"); };
    // Each column must match the host's default text, whatever that is. The text helper turns a
    // null into "(none)", since a std::string can't be made from null, and two nulls then count as
    // equal.
    for (const char* column : {"name", "Name", "type"})
        EXPECT_EQ(text(handler->getColumnText(entry.get(), column)), text(ZStudio::columnText(entry.get(), column)))
            << column;
}

// The root places arm, and arm places hand; apart has no input. Two nodes are expected: arm
// directly and hand through arm. The root itself and apart are not counted.
TEST_F(RootEditor, AViewOfARootShowsTheNodesItPlaces)
{
    Ptr<ZStudio::CameraViewPlugin> view;
    ASSERT_EQ(view.create(ZStudio::kRootHandlerClass), ZUtils::kSuccess);
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    ASSERT_TRUE(zone);
    Ptr<ZScene::Node> rootNode;
    ASSERT_EQ(zone->getRoot(rootNode.put()), ZUtils::kSuccess);
    Ptr<ZScene::Transform> arm(ZScene::CTransform::kCLSID), hand(ZScene::CTransform::kCLSID),
        apart(ZScene::CTransform::kCLSID);
    arm->setInput(ZScene::kAttrWorldMatrix, 0, rootNode.get(), ZScene::kAttrWorldMatrix, 0);
    hand->setInput(ZScene::kAttrWorldMatrix, 0, arm.get(), ZScene::kAttrWorldMatrix, 0);
    // hand is added before arm, the node that places it, so the search can't rely on the order in
    // the container.
    for (ZScene::Transform* node : {apart.get(), hand.get(), arm.get()})
        ASSERT_EQ(zone->addNode(node), ZUtils::kSuccess);

    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(rootNode.get());
    // The check answers kFailure even for a root whose nodes can be collected, so the two calls
    // are tested apart.
    EXPECT_EQ(view->checkViewObject(entry.get()), ZUtils::kFailure);
    Ptr<ZUtils::UnknownCollector> found;
    ASSERT_EQ(view->collectViewNodes(entry.get(), found.put()), ZUtils::kSuccess);
    ASSERT_TRUE(found);
    EXPECT_EQ(countOf(found.get()), 2u);

    // A root in no container gives no collector; a transform is no root.
    Ptr<ZScene::Root> alone(ZScene::kRootClass);
    Ptr<ZUtils::UnknownCollector> none;
    // Having no container is not an error: the call succeeds and leaves the pointer null. An
    // object of the wrong kind, as with arm below, gives kInvalidData instead.
    EXPECT_EQ(view->collectViewNodes(StudioHost::entryOf(alone.get()).get(), none.put()), ZUtils::kSuccess);
    EXPECT_FALSE(none);
    EXPECT_EQ(view->collectViewNodes(StudioHost::entryOf(arm.get()).get(), none.put()), ZUtils::kInvalidData);
    zone->removeNode(arm.get());
    zone->removeNode(hand.get());
    zone->removeNode(apart.get());
}

// The same search starting from a transform: arm places hand, so one node is found, and arm itself
// is not counted. As above, hand is added first.
TEST_F(RootEditor, AViewOfATransformShowsTheNodesItPlaces)
{
    Ptr<ZStudio::CameraViewPlugin> view;
    ASSERT_EQ(view.create(ZStudio::kTransformHandlerClass), ZUtils::kSuccess);
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    Ptr<ZScene::Transform> arm(ZScene::CTransform::kCLSID), hand(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(zone && arm && hand);
    hand->setInput(ZScene::kAttrWorldMatrix, 0, arm.get(), ZScene::kAttrWorldMatrix, 0);
    ASSERT_EQ(zone->addNode(hand.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->addNode(arm.get()), ZUtils::kSuccess);
    EXPECT_EQ(view->checkViewObject(StudioHost::entryOf(arm.get()).get()), ZUtils::kFailure);
    Ptr<ZUtils::UnknownCollector> found;
    ASSERT_EQ(view->collectViewNodes(StudioHost::entryOf(arm.get()).get(), found.put()), ZUtils::kSuccess);
    ASSERT_TRUE(found);
    EXPECT_EQ(countOf(found.get()), 1u);
    Ptr<ZScene::Zone> other(ZScene::CZone::kCLSID);
    // A zone is no transform, so the plug-in made for transforms turns it down.
    EXPECT_EQ(view->collectViewNodes(StudioHost::entryOf(other.get()).get(), found.put()), ZUtils::kInvalidData);
    zone->removeNode(hand.get());
    zone->removeNode(arm.get());
}

// The made message files a root under its container's entry, once; other messages,
// a root whose container has no entry and objects that are no roots change nothing.
TEST_F(RootEditor, ARootJustMadeIsFiledUnderItsContainersEntryOnce)
{
    Ptr<ZStudio::LifetimePlugin> lifetime;
    ASSERT_EQ(lifetime.create(ZStudio::kRootHandlerClass), ZUtils::kSuccess);
    // Both zones have a root, but only the first gets an entry, which separates a root that can be
    // filed from one that can't.
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID), unlisted(ZScene::CZone::kCLSID);
    Ptr<ZScene::Node> root, otherRoot;
    ASSERT_EQ(zone->getRoot(root.put()), ZUtils::kSuccess);
    ASSERT_EQ(unlisted->getRoot(otherRoot.put()), ZUtils::kSuccess);
    Ptr<StudioHost::Entry> zoneEntry = StudioHost::listEntry(zone.get(), "Level1");
    Ptr<StudioHost::Entry> rootEntry = StudioHost::listEntry(root.get(), "root");
    // The returned pointer takes its own hold on the message before the local one goes out of
    // scope. The temporary then lives until the end of the call it is passed to.
    auto message = [](uint32_t type) {
        ZMessage::CMessage made;
        made->setType(type);
        return Ptr<ZMessage::Message>(made.get());
    };
    // A reference and not a copy, so the moves logged by the calls below show up in it.
    const std::vector<std::string>& moves = StudioHost::state().moves;

    // Four calls that must do nothing: a different message type, a root whose container has no
    // entry, an entry that holds a zone instead of a root, and no entry at all.
    lifetime->onLifetime(rootEntry.get(), message(ZStudio::kObjectLifetimeMessage).get());
    lifetime->onLifetime(StudioHost::entryOf(otherRoot.get()).get(), message(ZStudio::kObjectMadeMessage).get());
    lifetime->onLifetime(zoneEntry.get(), message(ZStudio::kObjectMadeMessage).get());
    lifetime->onLifetime(nullptr, message(ZStudio::kObjectMadeMessage).get());
    EXPECT_TRUE(moves.empty());

    lifetime->onLifetime(rootEntry.get(), message(ZStudio::kObjectMadeMessage).get());
    EXPECT_EQ(moves, std::vector<std::string>{"attach:root>Level1"});
    // Filed there now: the container entry lists it among its children.
    zoneEntry->children.emplace_back(rootEntry.get());
    // The child was added to the entry by hand just above. The second message finds the root
    // already there, so the log stays at one move.
    lifetime->onLifetime(rootEntry.get(), message(ZStudio::kObjectMadeMessage).get());
    EXPECT_EQ(moves.size(), 1u);
}

} // namespace
