// The object tree at a large database keeps its rows: a level "world" with the zone
// "north" holding the transforms "t0000" ... and "tower", which "flag" follows. An
// object made, deleted or renamed (and each undone and redone) changes its own row
// only: every other row is the same item as before (in either view), tower's
// collapsed branch stays collapsed, and the selected row stays selected and current,
// its page shown.
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "PropertyView.h"
#include "zmessage/Message.h"
#include "zscene/Level.h"
#include "zscene/Lights.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "zstudiohosttest/WindowOnDatabase.h"

namespace {

// Has to stay above 700, because the tests look up rows as high as "t0700". The child count
// checked after a zone's undone deletion is also derived from it.
constexpr int kTransforms = 1500;

// Pads the index to four digits, so 42 gives "t0042" and text order equals number order up to
// 9999. The tree can then be checked for sorting by text alone.
std::string transformName(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "t%04d", index);
    return name;
}

// Runs as the callback that open() is given for filling the new database. An ASSERT leaves only
// this function, so the caller has to wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
void writeLargeLevel(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto world = writer.create<ZScene::Level>("world", ZScene::CLevel::kCLSID);
    auto north = writer.create<ZScene::Zone>("north", ZScene::CZone::kCLSID);
    ASSERT_TRUE(world && north);
    ASSERT_EQ(world->addNode(north.get()), ZUtils::kSuccess);
    for (int i = 0; i < kTransforms; ++i) {
        auto transform = writer.create<ZScene::Transform>(transformName(i).c_str(), ZScene::CTransform::kCLSID);
        ASSERT_TRUE(transform);
        ASSERT_EQ(north->addNode(transform.get()), ZUtils::kSuccess);
    }
    auto tower = writer.create<ZScene::Transform>("tower", ZScene::CTransform::kCLSID);
    auto flag = writer.create<ZScene::Transform>("flag", ZScene::CTransform::kCLSID);
    ASSERT_TRUE(tower && flag);
    ASSERT_EQ(north->addNode(tower.get()), ZUtils::kSuccess);
    ASSERT_EQ(north->addNode(flag.get()), ZUtils::kSuccess);
    // Both transforms are nodes of the zone. It is this world-matrix input that places flag's row
    // under tower's instead of directly under north's.
    ASSERT_EQ(flag->setInput(ZScene::kAttrWorldMatrix, 0, tower.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
}

class TreeRefresh : public ZStudioHostTest::WindowOnDatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open("large.z2", writeLargeLevel));
        // Each undo() in the tests has to revert the change the test itself made, so the action
        // history is emptied once the database is open.
        ZStudioHost::hostActions()->clear();
        ASSERT_NE(HostTest::itemOf(window, "flag"), nullptr);
        ASSERT_EQ(HostTest::itemOf(window, "t0700")->parent(), HostTest::itemOf(window, "north"));
        ASSERT_EQ(HostTest::itemOf(window, "flag")->parent(), HostTest::itemOf(window, "tower"));
        // Collapsed explicitly, so that a branch rebuilt or reopened by a refresh shows up as a
        // difference in expectOtherRowsKept().
        HostTest::itemOf(window, "tower")->setExpanded(false);
        window.selectItem(HostTest::itemOf(window, "t0700"));
        // Taken last, as the reference that later item pointers are compared with. The iterator
        // visits the rows under collapsed branches too, so flag is in the map.
        rows = currentRows();
    }

    // Walks the whole tree and keys each item by the text of its first column. Two rows with the
    // same text would leave only the later one in the map, so names used in these tests have to be
    // distinct.
    std::map<std::string, QTreeWidgetItem*> currentRows()
    {
        std::map<std::string, QTreeWidgetItem*> named;
        for (QTreeWidgetItemIterator it(window.objectTree()); *it; ++it)
            named[(*it)->text(0).toStdString()] = *it;
        return named;
    }

    // Every row but those named `changed` is the item it was; the tree's state is kept.
    void expectOtherRowsKept(const std::set<std::string>& changed)
    {
        // Lets queued tree updates run before the rows are read; otherwise the old state could be
        // what is compared.
        QCoreApplication::processEvents();
        const std::map<std::string, QTreeWidgetItem*> now = currentRows();
        int kept = 0;
        for (const auto& [name, item] : rows) {
            // A changed name is passed over whether or not it has a row now, so the same set
            // serves after the change, its undo and its redo. It must not contain north, tower,
            // flag or t0700, which are looked up by name below.
            if (changed.count(name))
                continue;
            auto found = now.find(name);
            ASSERT_NE(found, now.end()) << name;
            EXPECT_EQ(found->second, item) << name;
            kept += found->second == item;
        }
        // Names in `changed` that had no row in the snapshot must not lower the expected count.
        // With N rows, a creation expects N - 1 + 1 = N, a deletion N - 1, and a rename, with one
        // old and one new name, N - 2 + 1 = N - 1.
        EXPECT_EQ(kept, static_cast<int>(rows.size() - changed.size() + countMissing(changed)));
        QTreeWidgetItem* tower = now.at("tower");
        EXPECT_FALSE(tower->isExpanded());
        EXPECT_EQ(now.at("flag")->parent(), tower);
        EXPECT_EQ(now.at("t0700")->parent(), now.at("north"));
        EXPECT_EQ(window.objectTree()->currentItem(), now.at("t0700"));
        EXPECT_TRUE(now.at("t0700")->isSelected());
        ASSERT_NE(window.properties()->entry(), nullptr);
        EXPECT_STREQ(window.properties()->entry()->getName(), "t0700");
    }

    // Counts the names that are not in the snapshot, such as "made" before its object exists; each
    // comparison adds 0 or 1.
    int countMissing(const std::set<std::string>& changed)
    {
        int missing = 0;
        for (const std::string& name : changed)
            missing += rows.count(name) == 0;
        return missing;
    }

    // Static so that the lambdas in the case table can call it without capturing the fixture.
    // `fill` runs before the command and within this call, so it may capture the caller's locals
    // by reference. Gives kFailure when the context or the executor can't be made.
    static ZUtils::Result run(const ZUtils::UUID& command, const std::function<void(ZMessage::Message*)>& fill)
    {
        ZMessage::CMessage context;
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        if (!context || !executor)
            return ZUtils::kFailure;
        context->setType(ZStudio::kCommandContextMessage);
        fill(context.get());
        return executor->executeByClassId(command, context.get());
    }

    // The tree owns the items. After a deletion an entry here may point to an item that is gone,
    // so such a pointer may be compared but not dereferenced until the snapshot is taken again.
    std::map<std::string, QTreeWidgetItem*> rows;
};

// Each case runs change, undo, redo, undo, and so hands the next one a database with its own
// change taken back. The rows are compared after the change, the first undo and the redo.
TEST_F(TreeRefresh, AnObjectMadeDeletedOrRenamedChangesItsOwnRowOnly)
{
    ZStudioHost::ActionManagerImpl* actions = ZStudioHost::hostActions();
    struct Case {
        const char* what;
        // Returns void because the bodies use ASSERT macros, which leave just the lambda; the loop
        // checks for a fatal failure around the call.
        std::function<void()> change;
        // The row that changes, and the one that stands after the change.
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"create",
         [] {
             ZUtils::Ptr<ZStudio::TextValue> text(ZStudio::kTextValueClass);
             ASSERT_TRUE(text);
             text->setText("made");
             ASSERT_EQ(run(ZStudio::kCreateObjectCommand,
                           [&](ZMessage::Message* context) {
                               context->addUUIDField(ZStudio::kClassIdField, ZScene::CTransform::kCLSID);
                               context->addObjectField(ZStudio::kNewValueObjectField, text.get());
                           }),
                       ZUtils::kSuccess);
         },
         nullptr, "made"},
        {"delete",
         [] {
             ASSERT_EQ(run(ZStudio::kDeleteObjectCommand,
                           [](ZMessage::Message* context) {
                               context->addObjectField(ZStudio::kEntryField, HostTest::entryNamed("t0300"));
                           }),
                       ZUtils::kSuccess);
         },
         "t0300", nullptr},
        {"rename",
         [this] {
             // The entry is looked up when the step runs, not when the table is built, so it is
             // the one present after the earlier cases were undone.
             ASSERT_TRUE(window.renameEntry(HostTest::entryNamed("t0400")->oid(), "a renamed", &problem)) << problem;
         },
         "t0400", "a renamed"},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        std::set<std::string> changed;
        // A null name means there is no row on that side of the change: "create" yields {"made"},
        // "delete" {"t0300"}, and "rename" both of its names.
        for (const char* name : {step.before, step.after})
            if (name)
                changed.insert(name);
        ASSERT_NO_FATAL_FAILURE(step.change());
        ASSERT_NO_FATAL_FAILURE(expectOtherRowsKept(changed));
        if (step.after) {
            QTreeWidgetItem* after = HostTest::itemOf(window, step.after);
            ASSERT_NE(after, nullptr);
            // The new transform was added to no zone, so its row is expected at the top level,
            // while a renamed one stays under north.
            EXPECT_EQ(after->parent(), step.before ? rows.at("north") : nullptr);
            if (step.before) {
                EXPECT_EQ(after, rows.at(step.before)) << "a renamed row is the row it was";
            }
        } else {
            EXPECT_EQ(HostTest::itemOf(window, step.before), nullptr);
        }
        // Undone and redone, the others are kept too.
        ASSERT_EQ(actions->undo(), ZUtils::kSuccess);
        // The row brought back by undoing a deletion need not be the item it was, so its name is
        // still excluded here and its presence and parent are checked separately.
        ASSERT_NO_FATAL_FAILURE(expectOtherRowsKept(changed));
        if (step.before) {
            ASSERT_NE(HostTest::itemOf(window, step.before), nullptr);
            EXPECT_EQ(HostTest::itemOf(window, step.before)->parent(), rows.at("north"));
        } else {
            EXPECT_EQ(HostTest::itemOf(window, step.after), nullptr);
        }
        ASSERT_EQ(actions->redo(), ZUtils::kSuccess);
        ASSERT_NO_FATAL_FAILURE(expectOtherRowsKept(changed));
        ASSERT_EQ(actions->undo(), ZUtils::kSuccess);
        QCoreApplication::processEvents();
        // The next case needs fresh pointers, since the row of this case may now be another item
        // under the same name.
        rows = currentRows();
    }
}

// A renamed row goes to its sorted place among its siblings as the same item, with
// its own branch (tower's, flag under it) expanded or collapsed as it was, its parent's
// too, and the selection and the page kept; the tree shows it at its new place, its
// scroll range unchanged.
TEST_F(TreeRefresh, ARenamedRowGoesToItsSortedPlaceWithItsState)
{
    struct Case {
        const char* what;
        const char* name;
        const char* renamed;
        bool rowExpanded;
        bool parentExpanded;
        // Typed into the tree's own edit (which selects the row), else renamed by the
        // window.
        bool typed;
    };
    // The new names force long moves: "a tower" sorts before "t0000", and the names starting with
    // "zz" sort after "tower".
    const Case cases[] = {
        {"a collapsed branch to the front", "tower", "a tower", false, true, false},
        {"an expanded branch to the front", "tower", "a tower", true, true, false},
        {"the selected row to the end", "t0700", "zz t0700", false, true, false},
        {"a row under a collapsed parent", "t0100", "zz t0100", false, false, false},
        {"a row typed into the tree", "t0200", "zz t0200", false, true, true},
    };
    QTreeWidget* tree = window.objectTree();
    QTreeWidgetItem* north = rows.at("north");
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        QTreeWidgetItem* row = rows.at(step.name);
        // Typing into the tree selects the edited row, so that row is the expected selection
        // there. Otherwise t0700 stays selected, which in the third case is also the row renamed.
        QTreeWidgetItem* selected = step.typed ? row : rows.at("t0700");
        window.selectItem(selected);
        row->setExpanded(step.rowExpanded);
        north->setExpanded(step.parentExpanded);
        QCoreApplication::processEvents();
        // Read after the events so that the expansions just set are laid out. A move neither adds
        // nor removes a visible row, so the same maximum is expected afterwards; a branch that
        // lost its expansion would shrink it.
        const int range = tree->verticalScrollBar()->maximum();
        if (step.typed)
            ASSERT_NO_FATAL_FAILURE(HostTest::renameInPlace(window, row, step.renamed));
        else
            ASSERT_TRUE(window.renameEntry(HostTest::entryNamed(step.name)->oid(), step.renamed, &problem)) << problem;
        QCoreApplication::processEvents();
        EXPECT_EQ(HostTest::itemOf(window, step.renamed), row);
        ASSERT_EQ(row->parent(), north);
        // Compares each child with the one before it by the items' own ordering. Equal neighbours
        // pass, and with 1501 children this makes 1500 comparisons.
        for (int i = 1; i < north->childCount(); ++i)
            ASSERT_FALSE(*north->child(i) < *north->child(i - 1)) << north->child(i)->text(0).toStdString();
        // Only a row with children can count as expanded, which here is tower with flag beneath
        // it.
        EXPECT_EQ(row->isExpanded(), step.rowExpanded && row->childCount() > 0);
        EXPECT_EQ(north->isExpanded(), step.parentExpanded);
        EXPECT_EQ(HostTest::itemOf(window, "flag")->parent(), rows.at("tower"));
        EXPECT_EQ(tree->currentItem(), selected);
        EXPECT_TRUE(selected->isSelected());
        EXPECT_EQ(tree->selectedItems().size(), 1);
        ASSERT_NE(window.properties()->entry(), nullptr);
        // The name is compared with the row's present text, so when the selected row is the
        // renamed one the page has to give the new name.
        EXPECT_STREQ(window.properties()->entry()->getName(), selected->text(0).toUtf8().constData());
        EXPECT_EQ(tree->verticalScrollBar()->maximum(), range);
        // Under a collapsed parent the row has no place on screen to hit, so this runs only with
        // the parent open. Finding the item at the centre of its own rectangle shows that the
        // view's layout agrees with the new order.
        if (step.parentExpanded) {
            tree->scrollToItem(row);
            QCoreApplication::processEvents();
            EXPECT_EQ(tree->itemAt(tree->visualItemRect(row).center()), row);
        }
        // Gives the row its old name back for the next case. The snapshot isn't renewed in this
        // test, because the item has to remain the same one throughout.
        ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
        QCoreApplication::processEvents();
        EXPECT_EQ(HostTest::itemOf(window, step.name), row);
        EXPECT_EQ(north->indexOfChild(row), north->indexOfChild(rows.at(step.name)));
    }
}

// A deleted zone's nodes go up to its level's row while it is gone and under it again
// when the undo brings it back; their rows are the ones they had.
TEST_F(TreeRefresh, TheRowsADeletedContainerPlacedComeBackUnderIt)
{
    QTreeWidgetItem* north = rows.at("north");
    ASSERT_EQ(run(ZStudio::kDeleteObjectCommand,
                  [](ZMessage::Message* context) {
                      context->addObjectField(ZStudio::kEntryField, HostTest::entryNamed("north"));
                  }),
              ZUtils::kSuccess);
    QCoreApplication::processEvents();
    if (QTreeWidgetItem* tower = HostTest::itemOf(window, "tower")) {
        EXPECT_EQ(tower, rows.at("tower"));
        // By now `north` may point to a deleted item; it serves only as an address to compare
        // with.
        EXPECT_NE(tower->parent(), north);
    }
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    // Looked up afresh, because the zone's own row may be a new item after the undo. The world row
    // and the nodes' rows must still be the old ones.
    QTreeWidgetItem* back = HostTest::itemOf(window, "north");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->parent(), rows.at("world"));
    EXPECT_EQ(HostTest::itemOf(window, "tower")->parent(), back);
    EXPECT_EQ(HostTest::itemOf(window, "flag")->parent(), HostTest::itemOf(window, "tower"));
    EXPECT_EQ(HostTest::itemOf(window, "t0700"), rows.at("t0700"));
    // The 1500 transforms and tower make 1501; flag is counted under tower, not here.
    EXPECT_EQ(back->childCount(), kTransforms + 1);
}

} // namespace

namespace {

// By class, an object made or deleted changes its own row too; the first object of a
// class brings its class's row, and the last one to go takes it away.
TEST_F(TreeRefresh, ByClassAnObjectMadeOrDeletedChangesItsOwnRowOnly)
{
    window.setTreeByClass(true);
    // Switching the view arranges the rows differently, so the snapshot from SetUp() no longer
    // serves as the reference.
    rows = currentRows();
    // In this view the parent of a transform's row is the row of its class, which has to survive
    // the deletion and its undo.
    QTreeWidgetItem* transforms = HostTest::itemOf(window, "t0001")->parent();
    ASSERT_NE(transforms, nullptr);
    ASSERT_EQ(run(ZStudio::kDeleteObjectCommand,
                  [](ZMessage::Message* context) {
                      context->addObjectField(ZStudio::kEntryField, HostTest::entryNamed("t0300"));
                  }),
              ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(HostTest::itemOf(window, "t0300"), nullptr);
    EXPECT_EQ(HostTest::itemOf(window, "t0299"), rows.at("t0299"));
    EXPECT_EQ(HostTest::itemOf(window, "t0301")->parent(), transforms);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ASSERT_NE(HostTest::itemOf(window, "t0300"), nullptr);
    EXPECT_EQ(HostTest::itemOf(window, "t0300")->parent(), transforms);

    // Counted after the undo and before the lamp is made, so the difference is due to the lamp
    // alone.
    const int classes = window.objectTree()->topLevelItemCount();
    ZUtils::Ptr<ZStudio::TextValue> text(ZStudio::kTextValueClass);
    ASSERT_TRUE(text);
    text->setText("lamp");
    ASSERT_EQ(run(ZStudio::kCreateObjectCommand,
                  [&](ZMessage::Message* context) {
                      // The level was written with no light in it, so this is the first object of
                      // its class and needs a new class row.
                      context->addUUIDField(ZStudio::kClassIdField, ZScene::CAmbientLight::kCLSID);
                      context->addObjectField(ZStudio::kNewValueObjectField, text.get());
                  }),
              ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ASSERT_NE(HostTest::itemOf(window, "lamp"), nullptr);
    EXPECT_EQ(window.objectTree()->topLevelItemCount(), classes + 1) << "its class's row came with it";
    EXPECT_EQ(HostTest::itemOf(window, "t0700"), rows.at("t0700"));
    EXPECT_TRUE(rows.at("t0700")->isSelected());
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(HostTest::itemOf(window, "lamp"), nullptr);
    EXPECT_EQ(window.objectTree()->topLevelItemCount(), classes) << "and went with it";
}

} // namespace
