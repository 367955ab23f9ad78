// The object set's page in the editor host, over a database made here: a set of input
// mappings lists its keys with their objects (the second column titled with the
// element type's name); picking a mapping for a key, and removing keys from the table's
// menu, are one undo step each; a row holding an object offers the object's own
// commands; a typed name adds a key; the saved database keeps the changes.
#include <cstdlib>
#include <string>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zinput/Device.h"
#include "zscene/Transform.h"
#include "zsscene/ObjectSetEditor.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstoreshell/ObjectSet.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohosttest/PageInput.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderPages::objectNamed;
using ShaderPages::symbol;
using ZUtils::Ptr;

// "anims": the keys "idle" and "run" without objects; the mappings "walk" and "drive".
// "props": a set of transforms.
void writeSet(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto set = writer.create<ZShell::ObjectSet>("anims", ZShell::CObjectSet::kCLSID);
    ASSERT_TRUE(set);
    for (const char* mapping : {"walk", "drive"})
        ASSERT_TRUE(writer.create<ZInput::InputMapping>(mapping, ZInput::CInputMapping::kCLSID)) << mapping;
    ASSERT_EQ(set->setInterfaceId(ZInput::InputMapping::kIID), ZUtils::kSuccess);
    ASSERT_EQ(set->addObject(symbol("idle"), nullptr), ZUtils::kSuccess);
    ASSERT_EQ(set->addObject(symbol("run"), nullptr), ZUtils::kSuccess);
    // "props": the key "pole" holding the transform "pole".
    auto props = writer.create<ZShell::ObjectSet>("props", ZShell::CObjectSet::kCLSID);
    auto pole = writer.create<ZScene::Transform>("pole", ZScene::CTransform::kCLSID);
    ASSERT_TRUE(props && pole);
    ASSERT_EQ(props->setInterfaceId(ZScene::Transform::kIID), ZUtils::kSuccess);
    ASSERT_EQ(props->addObject(symbol("pole"), pole.get()), ZUtils::kSuccess);
    ASSERT_EQ(props->addObject(symbol("spare"), nullptr), ZUtils::kSuccess);
}

class ObjectSetPage : public ShaderPages::PagesTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open("sets.zml2", writeSet));
        ZStudioHost::hostActions()->clear();
        ASSERT_NO_FATAL_FAILURE(select("anims"));
        table = window.findChild<QTableWidget*>(ZStudio::kObjectSetTableName);
        ASSERT_NE(table, nullptr);
        Ptr<ZUtils::Unknown> object = objectNamed<ZUtils::Unknown>("anims");
        ASSERT_TRUE(object && ZUtils::succeeded(set.query(object.get())));
    }
    void TearDown() override { set = nullptr; }
    int rowOf(const char* key)
    {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0) && table->item(row, 0)->text() == key)
                return row;
        }
        return -1;
    }
    Ptr<ZUtils::Unknown> member(const char* key)
    {
        Ptr<ZUtils::Unknown> object;
        set->getObject(symbol(key), ZUtils::Unknown::kIID, object.putVoid());
        return object;
    }

    // The texts of the table's menu over the selection; with `choose`, that item is
    // triggered (the menu closed either way).
    QStringList tableMenu(const QString& choose = {})
    {
        return ZStudioHostTest::answerMenu(
            [&] {
                const QPoint at = table->visualRect(table->selectionModel()->selectedRows().value(0)).center();
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
                QApplication::sendEvent(table->viewport(), &event);
                QCoreApplication::processEvents();
            },
            choose);
    }

    QTableWidget* table = nullptr;
    Ptr<ZShell::ObjectSet> set;
};

TEST_F(ObjectSetPage, KeysAreSetAndRemovedAsUndoStepsAndSaved)
{
    if (const char* keep = std::getenv("Z_OBJECT_SET_PAGE_SHOT"))
        window.grab().toImage().save(keep);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "InputMapping");
    ASSERT_GE(rowOf("idle"), 0);
    ASSERT_GE(rowOf("run"), 0);
    EXPECT_EQ(table->item(table->rowCount() - 1, 0)->text(), "<new entry>");
    auto* idleChoice = qobject_cast<QComboBox*>(table->cellWidget(rowOf("idle"), 1));
    ASSERT_NE(idleChoice, nullptr);
    EXPECT_EQ(idleChoice->currentText(), "<null>");

    // "run" removed from the table's menu, one step; undone, it is back.
    table->clearSelection();
    table->selectRow(rowOf("run"));
    EXPECT_EQ(tableMenu("Remove from objects"), QStringList{"Remove from objects"});
    EXPECT_EQ(rowOf("run"), -1);
    Ptr<ZUtils::Unknown> gone;
    EXPECT_EQ(set->getObject(symbol("run"), ZUtils::Unknown::kIID, gone.putVoid()), ZShell::kObjectSetNoKey);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Remove run from anims");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_GE(rowOf("run"), 0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(rowOf("run"), -1);

    // A person picks "drive" for "idle": one step, undone and redone.
    idleChoice = qobject_cast<QComboBox*>(table->cellWidget(rowOf("idle"), 1));
    ASSERT_NE(idleChoice, nullptr);
    const int drive = idleChoice->findText("drive", Qt::MatchStartsWith);
    ASSERT_GE(drive, 2);
    idleChoice->showPopup();
    QAbstractItemView* view = idleChoice->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(drive, 0)).center());
    EXPECT_EQ(member("idle").get(), objectNamed<ZUtils::Unknown>("drive").get());
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 2u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Set anims idle to drive");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(member("idle").get(), nullptr);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(member("idle").get(), objectNamed<ZUtils::Unknown>("drive").get());
    auto* shown = qobject_cast<QComboBox*>(table->cellWidget(rowOf("idle"), 1));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->currentText().startsWith("drive"));

    // A typed name becomes a key without an object.
    table->item(table->rowCount() - 1, 0)->setText("jump");
    QTest::qWait(10);
    EXPECT_GE(rowOf("jump"), 0);
    Ptr<ZUtils::Unknown> jump;
    EXPECT_EQ(set->getObject(symbol("jump"), ZUtils::Unknown::kIID, jump.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(jump.get(), nullptr);
    // A name the set holds already adds nothing and changes no step.
    const int rows = table->rowCount();
    table->item(table->rowCount() - 1, 0)->setText("idle");
    QTest::qWait(10);
    EXPECT_EQ(table->rowCount(), rows);
    EXPECT_EQ(table->item(table->rowCount() - 1, 0)->text(), "<new entry>");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 2u);

    set = nullptr;
    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    ShaderPages::readStored<ZShell::ObjectSet>(path, "anims", [](ZShell::ObjectSet* stored, ZStore::Index* names) {
        Ptr<ZUtils::Unknown> storedIdle, storedRun, storedJump, storedDrive;
        // "idle" holds the stored mapping "drive".
        ASSERT_EQ(names->getObject("drive", ZUtils::Unknown::kIID, storedDrive.putVoid()), ZUtils::kSuccess);
        EXPECT_EQ(stored->getObject(symbol("idle"), ZUtils::Unknown::kIID, storedIdle.putVoid()), ZUtils::kSuccess);
        EXPECT_NE(storedIdle.get(), nullptr);
        EXPECT_EQ(storedIdle.get(), storedDrive.get());
        EXPECT_EQ(stored->getObject(symbol("run"), ZUtils::Unknown::kIID, storedRun.putVoid()),
                  ZShell::kObjectSetNoKey);
        EXPECT_EQ(stored->getObject(symbol("jump"), ZUtils::Unknown::kIID, storedJump.putVoid()), ZUtils::kSuccess);
    });
}

// A row holding an object offers the object's own commands (those of its menu in the
// object tree but the tree's Delete) before "Remove from objects".
TEST_F(ObjectSetPage, ARowsMenuOffersItsObjectsOwnCommands)
{
    select("props");
    table = window.findChild<QTableWidget*>(ZStudio::kObjectSetTableName);
    ASSERT_NE(table, nullptr);
    QMenu treeMenu;
    QStringList expected;
    for (QAction* action : window.contextActions(ZStudioHostTest::itemOf(window, "pole"), &treeMenu))
        if (!action->isSeparator() && action->text() != "Delete")
            expected << action->text();
    ASSERT_FALSE(expected.isEmpty()) << "a transform offers commands of its own";
    expected << "Remove from objects";
    table->clearSelection();
    table->selectRow(rowOf("pole"));
    EXPECT_EQ(tableMenu(), expected);
    // Two rows: no object's commands.
    table->selectRow(rowOf("spare"));
    EXPECT_EQ(tableMenu(), QStringList{"Remove from objects"});
}

} // namespace
