// A node's deletion is kept in the project archive like any other object's: with the
// node's stored form, its place in its zone's node list, its zone and the nodes bound
// to it. Undone in the same session or after the database is opened again, the node
// is back in its zone at its place, bound as it was and binding the nodes that read
// it (also one the database had not read yet), and the file saved then holds what it
// held before the deletion (an XML file is the same text).
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QList>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "ProjectArchive.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstudiohosttest/OpenEntries.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "zstudiohosttest/WindowOnDatabase.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Ptr.h"

namespace {

// The zone "north" holding the transforms "base", "tower" (placed by base), "flag"
// (placed by tower) and "crystal", in that order, and the transform "rider", in no
// zone, placed by tower (a binary database reads it only when it is asked for).
void writeNorth(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto north = writer.create<ZScene::Zone>("north", ZScene::CZone::kCLSID);
    ASSERT_TRUE(north);
    std::vector<ZUtils::Ptr<ZScene::Transform>> made;
    for (const char* name : {"base", "tower", "flag", "crystal"}) {
        made.push_back(writer.create<ZScene::Transform>(name, ZScene::CTransform::kCLSID));
        ASSERT_TRUE(made.back()) << name;
        ASSERT_EQ(north->addNode(made.back().get()), ZUtils::kSuccess) << name;
    }
    ASSERT_EQ(made[1]->setInput(ZScene::kAttrWorldMatrix, 0, made[0].get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    ASSERT_EQ(made[2]->setInput(ZScene::kAttrWorldMatrix, 0, made[1].get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    made[3]->setPosition({1.0f, 2.0f, 3.0f});
    auto rider = writer.create<ZScene::Transform>("rider", ZScene::CTransform::kCLSID);
    ASSERT_TRUE(rider);
    ASSERT_EQ(rider->setInput(ZScene::kAttrWorldMatrix, 0, made[1].get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
}

// North's nodes in their list's order, then rider, each with the name of the node its
// parent input reads: "base: tower:base ... rider:tower" (the zone's root, unnamed,
// left out).
std::string placesIn(ZScene::Zone* north, ZScene::Node* rider, const std::function<std::string(ZScene::Node*)>& nameOf)
{
    std::vector<ZUtils::Ptr<ZScene::Node>> listed;
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    if (!north || ZUtils::failed(north->getNodes(nodes.put())) || !nodes)
        return "no zone";
    nodes->reset();
    listed = ZUtils::objectsOf<ZScene::Node>(nodes.get());
    listed.emplace_back(rider);
    std::string text;
    for (const ZUtils::Ptr<ZScene::Node>& node : listed) {
        const std::string name = node ? nameOf(node.get()) : "";
        if (name.empty())
            continue;
        ZUtils::Ptr<ZScene::Node> source;
        uint32_t id = 0, slot = 0;
        if (ZUtils::failed(node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot)))
            source.reset();
        text += (text.empty() ? "" : " ") + name + ":" + (source ? nameOf(source.get()) : "");
    }
    return text;
}

struct NodeDeleteCase {
    const char* name;
    const char* file; // the database's file: XML or binary
    const char* node; // the node deleted
    const char* with; // another one deleted in the same step, selected after it; or null
    bool reopened;    // the database is opened again between the deletion and its undo
    const char* left; // north's nodes once the step is done, as placesIn gives them
};

constexpr const char* kNorth = "base: tower:base flag:tower crystal: rider:tower";

class NodeDeleteArchive : public ZStudioHostTest::WindowOnDatabaseTest,
                          public testing::WithParamInterface<NodeDeleteCase> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open(GetParam().file, writeNorth));
        ZStudioHost::hostActions()->clear();
    }
    // North as the host holds it.
    static std::string north()
    {
        auto named = [](ZScene::Node* node) {
            ZUtils::Ptr<ZStudioHost::EntryImpl> entry = ZStudioHost::hostEntries()->entryOf(node);
            return std::string(entry && entry->getName() ? entry->getName() : "");
        };
        return placesIn(ZStudioHostTest::objectNamed<ZScene::Zone>("north").get(),
                        ZStudioHostTest::objectNamed<ZScene::Node>("rider").get(), named);
    }
    // North as the saved file holds it, read from a copy (the host keeps the file
    // open); `named` tells whether the file names the deleted node.
    std::string savedNorth(bool* named = nullptr)
    {
        ZStudioHostTest::DatabaseReader saved(HostTest::copyOfSaved(folder.path(), path));
        ZStore::Index* names = saved.names();
        if (!names)
            return "unreadable";
        if (named)
            *named = names->lookup(GetParam().node) != 0;
        auto storedName = [names](ZScene::Node* node) {
            ZUtils::Ptr<ZStore::Storable> stored;
            const char* name = ZUtils::succeeded(stored.query(node)) ? names->getName(stored->getOid()) : nullptr;
            return std::string(name ? name : "");
        };
        return placesIn(saved.object<ZScene::Zone>("north").get(), saved.object<ZScene::Node>("rider").get(),
                        storedName);
    }
    // Whether the saved file names the deleted node.
    bool savedNamesTheNode()
    {
        bool named = true;
        savedNorth(&named);
        return named;
    }
    static ZStudioHost::ActionManagerImpl* actions() { return ZStudioHost::hostActions(); }
};

TEST_P(NodeDeleteArchive, ASavedNodeDeletionIsKeptAndItsUndoPutsTheNodeBackIntoTheFile)
{
    const NodeDeleteCase& test = GetParam();
    ASSERT_EQ(north(), kNorth);
    // Saved by the host first: that is the file to come back to.
    ZStudioHostTest::entryNamed("north")->markModified();
    ASSERT_TRUE(window.save(&problem)) << problem;
    const std::string before = HostTest::savedText(path);
    const uint32_t oid = ZStudioHostTest::entryNamed(test.node)->oid();

    QList<QTreeWidgetItem*> selected{HostTest::itemOf(window, test.node)};
    if (test.with)
        selected.append(HostTest::itemOf(window, test.with));
    window.selectItems(selected);
    ASSERT_TRUE(window.deleteSelection());
    const std::string undoText = actions()->getUndoText();
    EXPECT_EQ(north(), test.left);
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_EQ(savedNorth(), test.left);
    EXPECT_FALSE(savedNamesTheNode()) << "the deleted node was saved";

    // The archive holds the deletion, done.
    {
        ZStudioHost::ProjectContents contents;
        ASSERT_TRUE(HostTest::readSavedArchive(path, &contents));
        ASSERT_EQ(contents.steps.size(), 1u) << "the deletion was not kept";
        EXPECT_EQ(contents.done, 1u);
        EXPECT_EQ(std::string(contents.steps[0]->getDescription()), undoText);
    }

    if (test.reopened) {
        ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
        EXPECT_EQ(ZStudioHostTest::entryNamed(test.node), nullptr);
        // The undo then binds a node that it has to read first.
        if (path.ends_with(".z2")) {
            ZStudioHost::EntryImpl* rider = ZStudioHostTest::entryNamed("rider");
            ASSERT_NE(rider, nullptr);
            EXPECT_FALSE(ZStudioHost::hostEntries()->database()->isLoaded(rider->oid())) << "rider was read at once";
        }
        ASSERT_TRUE(actions()->canUndo());
        EXPECT_EQ(actions()->getUndoText(), undoText);
    }
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ZStudioHost::EntryImpl* back = ZStudioHostTest::entryNamed(test.node);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->oid(), oid);
    if (test.with) {
        EXPECT_NE(ZStudioHostTest::entryNamed(test.with), nullptr);
    }
    EXPECT_NE(HostTest::itemOf(window, test.node), nullptr);
    EXPECT_EQ(north(), kNorth);
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_EQ(savedNorth(), kNorth);
    // A binary database writes a change where it finds room, so only the XML text is
    // the same as before byte for byte.
    if (path.ends_with(".zml2")) {
        EXPECT_TRUE(HostTest::savedText(path) == before)
            << "the file with the node put back differs from the one saved before";
    }

    // Redone, the node is gone again, from the file too.
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(ZStudioHostTest::entryNamed(test.node), nullptr);
    EXPECT_EQ(north(), test.left);
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_EQ(savedNorth(), test.left);
    EXPECT_FALSE(savedNamesTheNode()) << "the node deleted again was saved";
}

// tower is placed by base and places flag and rider; crystal is only listed in north.
const NodeDeleteCase kCases[] = {
    {"TowerSameSession", "north.zml2", "tower", nullptr, false, "base: flag: crystal: rider:"},
    {"TowerReopened", "north.zml2", "tower", nullptr, true, "base: flag: crystal: rider:"},
    {"TowerReopenedBinary", "north.z2", "tower", nullptr, true, "base: flag: crystal: rider:"},
    {"CrystalReopened", "north.zml2", "crystal", nullptr, true, "base: tower:base flag:tower rider:tower"},
    // flag, which reads tower, comes back into north at its place and placed by tower.
    {"TowerAndFlagSameSession", "north.zml2", "tower", "flag", false, "base: crystal: rider:"},
    {"TowerAndFlagReopened", "north.zml2", "tower", "flag", true, "base: crystal: rider:"},
};

INSTANTIATE_TEST_SUITE_P(Deletions, NodeDeleteArchive, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NodeDeleteCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
