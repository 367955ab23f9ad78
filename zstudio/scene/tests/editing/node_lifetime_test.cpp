// What deleting and re-parenting do to a node's bindings in the editor host: a
// database made here holds, in zone "A", the transforms "carrier" and "other" placed
// by A's root and the camera "lens" placed by the carrier. The node handler's lifetime
// hook, told that the camera's entry is being deleted, clears its input and takes it
// out of the zone as one undo step ("Clear Node") that puts both back, also after the
// saved database is opened again; a node without container or binding records no
// step. Its parent hook binds a child put under another node to that node's world
// matrix and unbinds it when it is taken away. The host's delete command on a node
// (Edit > Delete) is one step that clears it and takes it out of the database; undo
// gives the very entry back with its binding, container and attachment.
#include <string>
#include <vector>

#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zmessage/Message.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostParenting.h"
#include "zsscene/NodeEditor.h"
#include "zstore/DatabaseManager.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderPages::entryNamed;
using ShaderPages::objectNamed;
using ShaderPages::parentSourceOf;
using ZUtils::Ptr;

constexpr uint32_t kDeleting = 0x800;

void writeLifetimeScene(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto a = writer.create<ZScene::Zone>("A", ZScene::CZone::kCLSID);
    auto carrier = writer.create<ZScene::Node>("carrier", ZScene::CTransform::kCLSID);
    auto other = writer.create<ZScene::Node>("other", ZScene::CTransform::kCLSID);
    auto lens = writer.create<ZScene::Node>("lens", ZScene::CCamera::kCLSID);
    ASSERT_TRUE(writer.create<ZScene::Node>("loose", ZScene::CCamera::kCLSID));
    ASSERT_NO_FATAL_FAILURE(ShaderPages::place(a.get(), carrier.get()));
    ASSERT_NO_FATAL_FAILURE(ShaderPages::place(a.get(), other.get()));
    ASSERT_NO_FATAL_FAILURE(ShaderPages::place(a.get(), lens.get(), carrier.get()));
}

std::string containerOf(const char* name)
{
    Ptr<ZScene::Node> node = objectNamed<ZScene::Node>(name);
    Ptr<ZScene::Container> container;
    if (!node || ZUtils::failed(node->getContainer(container.put())) || !container)
        return "<none>";
    Ptr<ZStudioHost::EntryImpl> holder = ZStudioHost::hostEntries()->entryOf(container.get());
    return holder ? holder->getName() : "<unlisted>";
}

class HostNodeLifetime : public ShaderPages::PagesTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open("scene.zml2", writeLifetimeScene));
        ZStudioHost::hostActions()->clear();
    }

    // Tells the node handler that the entry is being deleted.
    ZUtils::Result deleting(const char* name)
    {
        Ptr<ZStudio::LifetimePlugin> lifetime(ZStudio::kNodeHandlerClass);
        ZMessage::CMessage message;
        if (!lifetime || !message)
            return ZUtils::kFailure;
        message->setType(ZStudio::kEntryNoticeMessage);
        message->addIntField(ZStudio::kFlagsField, kDeleting);
        return lifetime->onLifetime(static_cast<ZStudio::Entry*>(entryNamed(name)), message.get());
    }
};

TEST_F(HostNodeLifetime, DeletingClearsTheNodeAsOneStepThatPutsItBack)
{
    ASSERT_EQ(parentSourceOf("lens"), "carrier");
    ASSERT_EQ(containerOf("lens"), "A");
    ASSERT_EQ(deleting("lens"), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("lens"), "<none>");
    EXPECT_EQ(containerOf("lens"), "<none>");
    ASSERT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Clear Node");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("lens"), "carrier");
    EXPECT_EQ(containerOf("lens"), "A");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("lens"), "<none>");

    // The step is kept in the project archive and still undoes after reopening.
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_EQ(parentSourceOf("lens"), "<none>");
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Clear Node");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("lens"), "carrier");
    EXPECT_EQ(containerOf("lens"), "A");
}

// How many nodes the container named `name` holds.
uint32_t nodeCount(const char* name)
{
    Ptr<ZScene::Container> container = objectNamed<ZScene::Container>(name);
    Ptr<ZUtils::UnknownCollector> nodes;
    if (!container || ZUtils::failed(container->getNodes(nodes.put())) || !nodes)
        return 0;
    return nodes->remaining();
}

// The entries the entry of the node named `name` is attached to, by name.
std::string attachedTo(const char* name)
{
    std::string names;
    ZStudioHost::EntryImpl* entry = entryNamed(name);
    for (const ZStudioHost::EntryImpl::Attachment& held :
         entry ? entry->attachments() : std::vector<ZStudioHost::EntryImpl::Attachment>{})
        for (const auto& listed : ZStudioHost::hostEntries()->entries())
            if (listed->oid() == held.oid)
                names += (names.empty() ? "" : " ") + std::string(listed->getName());
    return names;
}

TEST_F(HostNodeLifetime, TheHostsDeleteCommandDeletesANodeWithItsBindingsAsOneStep)
{
    // Connected through the editor, the camera's entry is attached to its parent's.
    Ptr<ZStudio::ParentPlugin> parenting(ZStudio::kNodeHandlerClass);
    ASSERT_EQ(parenting->reparent(true, entryNamed("other"), entryNamed("lens"), nullptr, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(parenting->reparent(false, entryNamed("other"), entryNamed("lens"), nullptr, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(parenting->reparent(true, entryNamed("carrier"), entryNamed("lens"), nullptr, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(attachedTo("lens"), "carrier");
    ZStudioHost::hostActions()->clear();
    Ptr<ZStudioHost::EntryImpl> lens(entryNamed("lens"));
    const uint32_t oid = lens->oid();

    window.selectItem(ShaderPages::itemOf(window, "lens"));
    ASSERT_TRUE(window.deleteSelection());
    EXPECT_FALSE(entryNamed("lens"));
    ASSERT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Delete Camera \"lens\"");
    // Its entry no longer reaches an object.
    Ptr<ZScene::Node> gone;
    EXPECT_TRUE(ZUtils::failed(lens->getObject(ZScene::Node::kIID, gone.putVoid())));
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(entryNamed("lens"), lens.get());
    EXPECT_EQ(lens->oid(), oid);
    EXPECT_EQ(parentSourceOf("lens"), "carrier");
    EXPECT_EQ(containerOf("lens"), "A");
    EXPECT_EQ(attachedTo("lens"), "carrier");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_FALSE(entryNamed("lens"));

    // Saved, the file holds no camera and the zone one node less.
    const uint32_t held = nodeCount("A");
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_FALSE(entryNamed("lens"));
    EXPECT_EQ(nodeCount("A"), held);
}

TEST_F(HostNodeLifetime, ADeletionUndoneBeforeSavingKeepsTheNodeAndItsBindingsInTheFile)
{
    window.selectItem(ShaderPages::itemOf(window, "lens"));
    ASSERT_TRUE(window.deleteSelection());
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_EQ(parentSourceOf("lens"), "carrier");
    EXPECT_EQ(containerOf("lens"), "A");
}

TEST_F(HostNodeLifetime, ANodePlacedByADeletedOneLetsGoOfItUntilUndo)
{
    // The camera is placed by the carrier; the carrier goes.
    ASSERT_EQ(parentSourceOf("lens"), "carrier");
    window.selectItem(ShaderPages::itemOf(window, "carrier"));
    ASSERT_TRUE(window.deleteSelection());
    EXPECT_FALSE(entryNamed("carrier"));
    EXPECT_EQ(parentSourceOf("lens"), "<none>");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("lens"), "carrier");
    EXPECT_EQ(attachedTo("lens"), "carrier");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(attachedTo("lens"), "");
    // Saved, the camera refers to nothing that is gone.
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_EQ(parentSourceOf("lens"), "<none>");
}

TEST_F(HostNodeLifetime, ADeletedZoneTakesItsRootWithItUntilUndo)
{
    Ptr<ZScene::Container> zone = objectNamed<ZScene::Container>("A");
    Ptr<ZScene::Node> root;
    ASSERT_TRUE(zone && ZUtils::succeeded(zone->getRoot(root.put())) && root);
    Ptr<ZStudioHost::EntryImpl> rootEntry = ZStudioHost::hostEntries()->entryOf(root.get());
    ASSERT_TRUE(rootEntry);
    const uint32_t rootOid = rootEntry->oid();
    window.selectItem(ShaderPages::itemOf(window, "A"));
    ASSERT_TRUE(window.deleteSelection());
    EXPECT_FALSE(entryNamed("A"));
    EXPECT_EQ(ZStudioHost::hostEntries()->positionOf(rootOid), SIZE_MAX);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(entryNamed("A"));
    EXPECT_EQ(ZStudioHost::hostEntries()->entryOf(root.get()).get(), rootEntry.get());
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_FALSE(entryNamed("A"));
    EXPECT_EQ(ZStudioHost::hostEntries()->positionOf(rootOid), SIZE_MAX) << "the root stayed in the file";
}

TEST_F(HostNodeLifetime, ANodeWithoutContainerOrBindingRecordsNothing)
{
    ASSERT_EQ(containerOf("loose"), "<none>");
    ASSERT_EQ(deleting("loose"), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u);
}

TEST_F(HostNodeLifetime, OtherNoticesLeaveTheNodeAlone)
{
    Ptr<ZStudio::LifetimePlugin> lifetime(ZStudio::kNodeHandlerClass);
    ASSERT_TRUE(lifetime);
    ZMessage::CMessage message;
    message->setType(ZStudio::kEntryNoticeMessage);
    message->addIntField(ZStudio::kFlagsField, 0x400);
    EXPECT_EQ(lifetime->onLifetime(static_cast<ZStudio::Entry*>(entryNamed("lens")), message.get()), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("lens"), "carrier");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u);
}

TEST_F(HostNodeLifetime, PuttingUnderAnotherNodeBindsTheParentInputAndTakingAwayUnbindsIt)
{
    Ptr<ZStudio::ParentPlugin> parenting(ZStudio::kNodeHandlerClass);
    ASSERT_TRUE(parenting);
    ZStudio::Entry* other = entryNamed("other");
    ZStudio::Entry* lens = entryNamed("lens");
    ASSERT_EQ(parenting->canParent(other, lens), ZStudio::ParentPlugin::kCanParent);
    ASSERT_EQ(parenting->reparent(true, other, lens, nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("lens"), "other");
    // Taking it from a node that does not feed it changes nothing.
    ASSERT_EQ(parenting->reparent(false, entryNamed("carrier"), lens, nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("lens"), "other");
    ASSERT_EQ(parenting->reparent(false, other, lens, nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("lens"), "<none>");
    // The host's re-parenting action makes the undo step; the hook makes none itself.
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u);
}

} // namespace
