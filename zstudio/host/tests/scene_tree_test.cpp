// The object tree as the scene: a level with the zones "north" and "south"; in north
// the transforms "tower", "flag" (placed by tower), "crystal" at (0, 1.9, 1.5) and
// "blue" at (2.2, 0, 0) turned about y; in south "well". Each object stands under what
// places it, the store's own objects nowhere; View > By Class groups them by class. A
// node dropped on a zone goes into it and its row with it; a transform dropped on
// another follows it and keeps its place in the world; the page stays on the dragged
// object, and undo puts back its position, parent and row exactly, also once saved and
// opened again. The container plug-in moves nodes into and out of containers.
#include <cmath>
#include <numbers>
#include <string>

#include <QAction>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "PropertyView.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Level.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostParenting.h"
#include "zsdescriptions/HostServices.h"
#include "zsscene/ContainerEditor.h"
#include "zsscene/TransformEditor.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

const ZMath::Vec3<float> kCrystalAt{0.0f, 1.9f, 1.5f};

void writeLevel(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto world = writer.create<ZScene::Level>("world", ZScene::CLevel::kCLSID);
    auto north = writer.create<ZScene::Zone>("north", ZScene::CZone::kCLSID);
    auto south = writer.create<ZScene::Zone>("south", ZScene::CZone::kCLSID);
    ASSERT_TRUE(world && north && south);
    ASSERT_EQ(world->addNode(north.get()), ZUtils::kSuccess);
    ASSERT_EQ(world->addNode(south.get()), ZUtils::kSuccess);
    auto make = [&](const char* name, ZScene::Zone* zone) {
        auto transform = writer.create<ZScene::Transform>(name, ZScene::CTransform::kCLSID);
        EXPECT_TRUE(transform) << name;
        if (transform) {
            EXPECT_EQ(zone->addNode(transform.get()), ZUtils::kSuccess) << name;
        }
        return transform;
    };
    auto tower = make("tower", north.get());
    auto flag = make("flag", north.get());
    auto crystal = make("crystal", north.get());
    auto blue = make("blue", north.get());
    auto well = make("well", south.get());
    ASSERT_TRUE(tower && flag && crystal && blue && well);
    ASSERT_EQ(flag->setInput(ZScene::kAttrWorldMatrix, 0, tower.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    crystal->setPosition(kCrystalAt);
    blue->setPosition({2.2f, 0.0f, 0.0f});
    blue->setOrientation(ZMath::Quat4f(ZMath::Vec3<float>{0.0f, 1.0f, 0.0f}, std::numbers::pi_v<float> / 6));
}

class SceneTree : public ZStudioHostTest::WindowOnDatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open("level.zml2", writeLevel));
        ZStudioHost::hostActions()->clear();
    }

    QTreeWidgetItem* item(const char* name) { return HostTest::itemOf(window, name); }
    // The name of the row the object's row stands under; "" at the top, "?" unlisted.
    QString parentOf(const char* name)
    {
        QTreeWidgetItem* row = item(name);
        return !row ? "?" : row->parent() ? row->parent()->text(0) : "";
    }
    // Drops the object's row on the target's row as the tree's drag would.
    bool drag(const char* name, const char* target)
    {
        window.selectItem(item(name));
        const bool dropped = window.dropOnTree(item(target), nullptr, true, false, true);
        QCoreApplication::processEvents();
        return dropped;
    }
    // The object whose page shows.
    std::string shownEntry()
    {
        ZStudio::Entry* entry = window.properties()->entry();
        return entry ? entry->getName() : "";
    }
    // The entry of a new object of the class made by the host's create command, as
    // Edit > New makes it; null when none was made.
    static ZUtils::Ptr<ZStudioHost::EntryImpl> made(const ZUtils::UUID& classId)
    {
        ZMessage::CMessage context;
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<ZStudio::Entry> entry;
        if (!context || !executor)
            return {};
        context->setType(ZStudio::kCommandContextMessage);
        context->addUUIDField(ZStudio::kClassIdField, classId);
        if (ZUtils::failed(executor->executeByClassId(ZStudio::kCreateObjectCommand, context.get())) ||
            ZUtils::failed(context->getField(ZStudio::kNewEntryField, field.put())) || !field ||
            ZUtils::failed(field->getObject(ZStudio::Entry::kIID, entry.putVoid())))
            return {};
        return ZUtils::Ptr<ZStudioHost::EntryImpl>(dynamic_cast<ZStudioHost::EntryImpl*>(entry.get()));
    }
    // The name of the zone that holds the object's node; "none" for none.
    static std::string zoneOf(const char* name)
    {
        ZUtils::Ptr<ZScene::Container> container;
        if (auto node = ZStudioHostTest::objectNamed<ZScene::Node>(name))
            node->getContainer(container.put());
        ZUtils::Ptr<ZStudioHost::EntryImpl> entry =
            container ? ZStudioHost::hostEntries()->entryOf(container.get()) : nullptr;
        return !container ? "none" : entry && entry->getName() ? entry->getName() : "?";
    }
    ZMath::Vec3<float> position(const char* name)
    {
        ZMath::Vec3<float> at{NAN};
        if (auto transform = ZStudioHostTest::objectNamed<ZScene::Transform>(name))
            transform->getPosition(at);
        return at;
    }
};

TEST_F(SceneTree, ShowsEachObjectUnderWhatPlacesItAndByClassOnRequest)
{
    EXPECT_EQ(parentOf("world"), "");
    EXPECT_EQ(parentOf("north"), "world");
    EXPECT_EQ(parentOf("south"), "world");
    EXPECT_EQ(parentOf("tower"), "north");
    EXPECT_EQ(parentOf("flag"), "tower");
    EXPECT_EQ(parentOf("well"), "south");
    // The store's own objects and the containers' roots are listed nowhere.
    for (QTreeWidgetItemIterator it(window.objectTree()); *it; ++it) {
        EXPECT_FALSE((*it)->text(1).startsWith("ZStore::")) << (*it)->text(0).toStdString();
        EXPECT_FALSE((*it)->text(0).startsWith("#")) << (*it)->text(1).toStdString();
    }
    QAction* byClass = window.findChild<QAction*>("treeByClass");
    ASSERT_NE(byClass, nullptr);
    byClass->trigger();
    EXPECT_TRUE(window.isTreeByClass());
    ASSERT_NE(item("flag"), nullptr);
    EXPECT_EQ(parentOf("flag"), parentOf("tower"));
    EXPECT_EQ(item("flag")->parent()->parent(), nullptr) << "a class's heading stands at the top";
    byClass->trigger();
    EXPECT_EQ(parentOf("flag"), "tower");
}

TEST_F(SceneTree, ANodeDroppedOnAZoneGoesIntoItWithItsRowAndUndoBringsItBack)
{
    ASSERT_TRUE(drag("well", "north"));
    EXPECT_EQ(parentOf("well"), "north");
    EXPECT_EQ(window.objectTree()->currentItem(), item("well"));
    EXPECT_EQ(shownEntry(), "well");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(parentOf("well"), "south");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(parentOf("well"), "north");
    // Saved and opened again, it is in north.
    ASSERT_TRUE(window.save(&problem)) << problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_EQ(parentOf("well"), "north");
}

// A node dropped on a zone takes the nodes that follow it along (flag follows tower);
// undo brings both back; saved and opened again, both are in the zone dropped on.
TEST_F(SceneTree, ANodeDroppedOnAZoneTakesItsFollowersAlongAndUndoBringsThemBack)
{
    ASSERT_TRUE(drag("tower", "south"));
    EXPECT_EQ(zoneOf("tower"), "south");
    EXPECT_EQ(zoneOf("flag"), "south") << "the follower was left in no zone";
    EXPECT_EQ(parentOf("flag"), "tower");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(zoneOf("tower"), "north");
    EXPECT_EQ(zoneOf("flag"), "north") << "undo did not bring the follower back";
    EXPECT_EQ(parentOf("tower"), "north");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.save(&problem)) << problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_EQ(zoneOf("tower"), "south");
    EXPECT_EQ(zoneOf("flag"), "south");
    EXPECT_EQ(parentOf("flag"), "tower");
}

// A new transform in no zone, dropped on a node, follows it into its zone; undo takes
// it out of the zone again (not left there at the origin), also once saved.
TEST_F(SceneTree, UndoingTheDropOfANewObjectOnANodeTakesItOutOfTheZoneAgain)
{
    ZUtils::Ptr<ZStudioHost::EntryImpl> fresh = made(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(ZStudioHost::hostEntries()->renameEntry(fresh->oid(), "fresh", &problem)) << problem;
    QCoreApplication::processEvents();
    ASSERT_EQ(zoneOf("fresh"), "none");
    ASSERT_TRUE(drag("fresh", "tower"));
    EXPECT_EQ(zoneOf("fresh"), "north");
    EXPECT_EQ(parentOf("fresh"), "tower");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(zoneOf("fresh"), "none") << "undo left the new object in the zone";
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(zoneOf("fresh"), "north");
    EXPECT_EQ(parentOf("fresh"), "tower");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.save(&problem)) << problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_EQ(zoneOf("fresh"), "none");
}

// A node deleted and brought back by undo has its place in its zone's node list again
// (not the end), also in the file saved after the undo.
TEST_F(SceneTree, UndoingADeletionPutsTheNodeBackAtItsPlaceInTheZone)
{
    auto order = [] {
        std::string names;
        ZUtils::Ptr<ZScene::Zone> north = ZStudioHostTest::objectNamed<ZScene::Zone>("north");
        ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
        if (!north || ZUtils::failed(north->getNodes(nodes.put())) || !nodes)
            return names;
        nodes->reset();
        for (const ZUtils::Ptr<ZScene::Node>& node : ZUtils::objectsOf<ZScene::Node>(nodes.get()))
            if (ZUtils::Ptr<ZStudioHost::EntryImpl> entry = ZStudioHost::hostEntries()->entryOf(node.get());
                entry && entry->getName() && *entry->getName())
                names += std::string(names.empty() ? "" : " ") + entry->getName();
        return names;
    };
    ASSERT_EQ(order(), "tower flag crystal blue");
    window.selectItem(item("crystal"));
    ASSERT_TRUE(window.deleteSelection());
    EXPECT_EQ(order(), "tower flag blue");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(order(), "tower flag crystal blue");
    EXPECT_EQ(parentOf("flag"), "tower");
    ASSERT_TRUE(window.save(&problem)) << problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_EQ(order(), "tower flag crystal blue") << "the file holds another order";
    EXPECT_EQ(parentOf("flag"), "tower");
}

TEST_F(SceneTree, ATransformDroppedOnAnotherKeepsItsPlaceAndUndoPutsBackItsPositionExactly)
{
    // The scene's frame step places them (their world matrices).
    for (const char* name : {"blue", "crystal"}) {
        ZScene::UpdateState state;
        ZStudioHostTest::objectNamed<ZScene::Transform>(name)->update(nullptr, state, 0);
    }
    ASSERT_TRUE(drag("crystal", "blue"));
    EXPECT_EQ(parentOf("crystal"), "blue");
    EXPECT_EQ(window.objectTree()->currentItem(), item("crystal"));
    EXPECT_EQ(shownEntry(), "crystal");
    // Under blue, its local position is where it stood taken out of blue's placement:
    // its offset from blue (-2.2, 1.9, 1.5) turned about y.
    const ZMath::Vec3<float> local = position("crystal");
    EXPECT_NEAR(local.y, 1.9f, 1e-4);
    EXPECT_NEAR(local.x * local.x + local.z * local.z, 2.2f * 2.2f + 1.5f * 1.5f, 1e-3);
    EXPECT_GT(std::abs(local.x + 2.2f), 0.1f) << "the offset was not turned";
    // The page shows the new local position.
    auto* x = HostTest::valueWidget<QDoubleSpinBox>(window, ZStudio::kTransformPositionKey, "component0");
    ASSERT_NE(x, nullptr);
    EXPECT_NEAR(x->value(), local.x, 1e-3);

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(parentOf("crystal"), "north");
    const ZMath::Vec3<float> back = position("crystal");
    EXPECT_EQ(back.x, kCrystalAt.x);
    EXPECT_EQ(back.y, kCrystalAt.y);
    EXPECT_EQ(back.z, kCrystalAt.z);
    // Redone, the same local position as the drop gave.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(parentOf("crystal"), "blue");
    EXPECT_EQ(position("crystal").x, local.x);
    EXPECT_EQ(position("crystal").z, local.z);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();

    ASSERT_TRUE(window.save(&problem)) << problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_EQ(parentOf("crystal"), "north");
    const ZMath::Vec3<float> reopened = position("crystal");
    EXPECT_EQ(reopened.x, kCrystalAt.x);
    EXPECT_EQ(reopened.y, kCrystalAt.y);
    EXPECT_EQ(reopened.z, kCrystalAt.z);
}

// The container plug-in: a node in another container must leave it first; one already
// in the container stays, its entry attached again (paired when none of its inputs is
// bound); a container's root is never taken out; a node taken out is let go of.
TEST_F(SceneTree, TheContainerPluginMovesNodesInAndOutOfContainers)
{
    ZUtils::Ptr<ZStudio::ParentPlugin> plugin(ZStudio::kContainerPluginClass);
    ASSERT_TRUE(plugin);
    auto* north = ZStudioHostTest::entryNamed("north");
    auto* south = ZStudioHostTest::entryNamed("south");
    auto* well = ZStudioHostTest::entryNamed("well");
    auto* tower = ZStudioHostTest::entryNamed("tower");
    auto* flag = ZStudioHostTest::entryNamed("flag");
    ASSERT_TRUE(north && south && well && tower && flag);
    auto containerOf = [](ZStudio::Entry* entry) {
        ZUtils::Ptr<ZScene::Node> node;
        ZUtils::Ptr<ZScene::Container> container;
        if (ZUtils::succeeded(entry->getObject(ZScene::Node::kIID, node.putVoid())) && node)
            node->getContainer(container.put());
        return container;
    };
    auto option = [](ZStudioHost::EntryImpl* child, ZStudioHost::EntryImpl* parent) {
        for (const auto& held : child->attachments())
            if (held.oid == parent->oid())
                return held.kind == 1 ? held.option : -1;
        return -1;
    };
    const ZUtils::Ptr<ZScene::Container> southZone = containerOf(well);
    EXPECT_EQ(plugin->reparent(true, north, well, nullptr, nullptr), ZUtils::kFailure);
    EXPECT_EQ(containerOf(well).get(), southZone.get());
    EXPECT_EQ(plugin->reparent(false, north, well, nullptr, nullptr), ZUtils::kFailure);

    const ZUtils::Ptr<ZScene::Container> northZone = containerOf(tower);
    EXPECT_EQ(plugin->reparent(true, north, tower, nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(containerOf(tower).get(), northZone.get());
    EXPECT_EQ(option(tower, north), 1) << "a node placed by nothing goes paired";
    EXPECT_EQ(plugin->reparent(true, north, flag, nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(option(flag, north), 0) << "a node that follows another does not";

    ZUtils::Ptr<ZScene::Node> root;
    ASSERT_EQ(northZone->getRoot(root.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudioHost::EntryImpl> rootEntry = ZStudioHost::hostEntries()->entryOf(root.get());
    ASSERT_TRUE(rootEntry);
    EXPECT_EQ(plugin->reparent(false, north, rootEntry.get(), nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(containerOf(rootEntry.get()).get(), northZone.get()) << "the root stays";

    EXPECT_EQ(plugin->reparent(false, south, well, nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_FALSE(containerOf(well));
    EXPECT_EQ(option(well, south), -1);
    EXPECT_EQ(plugin->reparent(true, north, well, nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(containerOf(well).get(), northZone.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(parentOf("well"), "north") << "the row follows";
}

} // namespace

namespace {

// A zone the user makes has its root listed at once (hidden from the tree), so that
// deleting the zone takes the root with it and undo brings both back; a container's
// refresh lets go of the entries of nodes that left it, but not of those related to it
// as linked (relation kind 4).
class ContainerLifetime : public SceneTree {
protected:
    static ZUtils::Ptr<ZScene::Node> rootOf(ZStudio::Entry* entry)
    {
        ZUtils::Ptr<ZScene::Container> container;
        ZUtils::Ptr<ZScene::Node> root;
        if (entry && ZUtils::succeeded(entry->getObject(ZScene::Container::kIID, container.putVoid())) && container)
            container->getRoot(root.put());
        return root;
    }
};

TEST_F(ContainerLifetime, AZoneMadeHasItsRootListedAndItsDeletionTakesTheRootAlong)
{
    ZUtils::Ptr<ZStudioHost::EntryImpl> madeZone = made(ZScene::CZone::kCLSID);
    ZStudioHost::EntryImpl* zone = madeZone.get();
    ASSERT_NE(zone, nullptr);
    ZUtils::Ptr<ZScene::Node> root = rootOf(zone);
    ASSERT_TRUE(root);
    ZUtils::Ptr<ZStudioHost::EntryImpl> rootEntry = ZStudioHost::hostEntries()->entryOf(root.get());
    ASSERT_TRUE(rootEntry) << "the new zone's root is listed";
    const uint32_t rootOid = rootEntry->oid();
    ASSERT_NE(rootOid, 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(HostTest::itemOf(window, rootEntry->shownName().c_str()), nullptr) << "and not shown";

    // The creation undone takes the root away too; redone, both are back.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::hostEntries()->entryById(rootOid), nullptr);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_NE(ZStudioHost::hostEntries()->entryById(rootOid), nullptr);
    zone = ZStudioHost::hostEntries()->entryById(zone->oid());
    ASSERT_NE(zone, nullptr);

    ZMessage::CMessage remove;
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ASSERT_TRUE(remove && executor);
    remove->setType(ZStudio::kCommandContextMessage);
    remove->addObjectField(ZStudio::kEntryField, static_cast<ZStudio::Entry*>(zone));
    ASSERT_EQ(executor->executeByClassId(ZStudio::kDeleteObjectCommand, remove.get()), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::hostEntries()->entryById(rootOid), nullptr) << "the root went with its zone";
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_NE(ZStudioHost::hostEntries()->entryById(rootOid), nullptr) << "and came back with it";
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::hostEntries()->entryById(rootOid), nullptr);
    // Saved, the database holds no root without its zone.
    ASSERT_TRUE(window.save(&problem)) << problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_EQ(ZStudioHost::hostEntries()->entryById(rootOid), nullptr);
}

TEST_F(ContainerLifetime, ARefreshLetsGoOfNodesThatLeftButNotOfLinkedOnes)
{
    ZStudioHost::EntryImpl* north = HostTest::entryNamed("north");
    ZStudioHost::EntryImpl* tower = HostTest::entryNamed("tower");
    ZStudioHost::EntryImpl* crystal = HostTest::entryNamed("crystal");
    ASSERT_TRUE(north && tower && crystal);
    ASSERT_EQ(tower->attachTo(north, 1, 1), ZUtils::kSuccess);
    ASSERT_EQ(crystal->attachTo(north, ZStudio::kLinkedRelationKind, 0), ZUtils::kSuccess);
    EXPECT_EQ(north->getRelationKind(tower), 1);
    EXPECT_EQ(north->getRelationKind(crystal), ZStudio::kLinkedRelationKind);
    EXPECT_TRUE(north->isPairedWith(tower));
    EXPECT_FALSE(north->isPairedWith(crystal));
    // Both leave north behind the host's back; the refresh follows.
    ZUtils::Ptr<ZScene::Container> zone;
    ASSERT_EQ(north->getObject(ZScene::Container::kIID, zone.putVoid()), ZUtils::kSuccess);
    for (ZStudioHost::EntryImpl* entry : {tower, crystal}) {
        ZUtils::Ptr<ZScene::Node> node;
        ASSERT_EQ(entry->getObject(ZScene::Node::kIID, node.putVoid()), ZUtils::kSuccess);
        ASSERT_EQ(zone->removeNode(node.get()), ZUtils::kSuccess);
    }
    ZStudioHost::hostEntries()->announceReloaded(north);
    EXPECT_EQ(north->getRelationKind(tower), 0) << "a node that left is let go of";
    EXPECT_EQ(north->getRelationKind(crystal), ZStudio::kLinkedRelationKind) << "a linked one stays";
}

} // namespace

namespace {

// The zone "stage" holding "anchor"; "rider", in no zone, is placed by anchor.
void writeRider(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto stage = writer.create<ZScene::Zone>("stage", ZScene::CZone::kCLSID);
    auto anchor = writer.create<ZScene::Transform>("anchor", ZScene::CTransform::kCLSID);
    auto rider = writer.create<ZScene::Transform>("rider", ZScene::CTransform::kCLSID);
    ASSERT_TRUE(stage && anchor && rider);
    ASSERT_EQ(stage->addNode(anchor.get()), ZUtils::kSuccess);
    ASSERT_EQ(rider->setInput(ZScene::kAttrWorldMatrix, 0, anchor.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
}

class StoredDependents : public ZStudioHostTest::WindowOnDatabaseTest {};

// Deleting a node unbinds every stored node bound to it, loaded or not, so that none
// is saved pointing at the deleted one; undo binds it again.
TEST_F(StoredDependents, DeletingANodeUnbindsTheStoredNodesThatReadItLoadedOrNot)
{
    // A binary database reads its objects when they are asked for: rider, in no zone,
    // is not read when the database opens.
    ASSERT_NO_FATAL_FAILURE(open("rider.z2", writeRider));
    ZStudioHost::EntryManagerImpl* entries = ZStudioHost::hostEntries();
    ZStudioHost::EntryImpl* rider = ZStudioHostTest::entryNamed("rider");
    ASSERT_TRUE(entries && rider);
    ASSERT_FALSE(entries->database()->isLoaded(rider->oid())) << "rider was read at once";
    // Whether the saved file's rider is placed by anything.
    auto savedRiderPlaced = [&] {
        const std::string other = folder / "samples.zml2";
        HostTest::writeSamples(other);
        EXPECT_TRUE(window.openDatabase(other, &problem)) << problem;
        bool placed = false;
        {
            ZStudioHostTest::DatabaseReader saved(path);
            ZUtils::Ptr<ZScene::Transform> stored = saved.object<ZScene::Transform>("rider");
            ZUtils::Ptr<ZScene::Node> source;
            uint32_t id = 0, slot = 0;
            EXPECT_TRUE(stored);
            placed = stored &&
                     ZUtils::succeeded(stored->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot)) &&
                     source;
        }
        EXPECT_TRUE(window.openDatabase(path, &problem)) << problem;
        return placed;
    };
    window.selectItem(HostTest::itemOf(window, "anchor"));
    ASSERT_TRUE(window.deleteSelection());
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_FALSE(savedRiderPlaced()) << "rider was saved placed by the deleted anchor";
}

// The same undone: rider is bound to anchor again, also in the file.
TEST_F(StoredDependents, UndoingTheDeletionBindsTheUnloadedNodeAgain)
{
    ASSERT_NO_FATAL_FAILURE(open("rider.z2", writeRider));
    window.selectItem(HostTest::itemOf(window, "anchor"));
    ASSERT_TRUE(window.deleteSelection());
    ZUtils::Ptr<ZScene::Transform> rider = ZStudioHostTest::objectNamed<ZScene::Transform>("rider");
    ASSERT_TRUE(rider);
    // The node its parent input reads; null when it reads none.
    auto parentOf = [](ZScene::Node* node) {
        ZUtils::Ptr<ZScene::Node> source;
        uint32_t id = 0, slot = 0;
        if (ZUtils::failed(node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot)))
            source.reset();
        return source;
    };
    EXPECT_FALSE(parentOf(rider.get())) << "rider still reads the deleted anchor";
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(parentOf(rider.get()).get(), ZStudioHostTest::objectNamed<ZScene::Node>("anchor").get());
    ASSERT_TRUE(window.save(&problem)) << problem;
    rider = nullptr;
    const std::string other = folder / "samples.zml2";
    HostTest::writeSamples(other);
    ASSERT_TRUE(window.openDatabase(other, &problem)) << problem;
    ZStudioHostTest::DatabaseReader saved(path);
    ZUtils::Ptr<ZScene::Transform> stored = saved.object<ZScene::Transform>("rider");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(parentOf(stored.get())) << "the file's rider lost its parent";
}

} // namespace
