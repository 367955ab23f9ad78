// The Node page's inputs list in the editor host, as a person uses it: a database made
// here holds, in zone "A", the transforms "carrier" and "other" placed by A's root
// and the camera "dummy" placed by the carrier. The camera's list shows its parent
// input with the carrier as its source; choosing the other transform under "Modify"
// in the row's context menu binds the input to it as one undo step, undone and
// redone; "No Input" clears it; the saved database keeps the binding and the project
// archive keeps the step, which undoes after the database is opened again. The
// carrier is not offered the dummy (that would be an input cycle). The New Input
// button's dialog, cancelled or answered, binds nothing without a source; the dialog
// preselects a free slot and refuses a taken one.
#include <functional>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zsframework/NewInputDialog.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderPages::entryNamed;
using ShaderPages::parentSourceOf;
using ZUtils::Ptr;

void writeInputsScene(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto a = writer.create<ZScene::Zone>("A", ZScene::CZone::kCLSID);
    auto carrier = writer.create<ZScene::Node>("carrier", ZScene::CTransform::kCLSID);
    auto other = writer.create<ZScene::Node>("other", ZScene::CTransform::kCLSID);
    auto dummy = writer.create<ZScene::Node>("dummy", ZScene::CCamera::kCLSID);
    ASSERT_NO_FATAL_FAILURE(ShaderPages::place(a.get(), carrier.get()));
    ASSERT_NO_FATAL_FAILURE(ShaderPages::place(a.get(), other.get()));
    ASSERT_NO_FATAL_FAILURE(ShaderPages::place(a.get(), dummy.get(), carrier.get()));
}

// The stored source of the stored dummy, read from the file again.
std::string storedDummySource(const std::string& path)
{
    ZStudioHostTest::DatabaseReader database(path);
    Ptr<ZScene::Node> dummy = database.object<ZScene::Node>("dummy"), source;
    if (!dummy)
        return "<no dummy>";
    std::string found = "<none>";
    uint32_t id = 0, slot = 0;
    if (ZUtils::succeeded(dummy->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot)) && source) {
        for (const char* name : {"carrier", "other"}) {
            if (database.object<ZScene::Node>(name).get() == source.get())
                found = name;
        }
    }
    return found;
}

class HostNodeInputs : public ShaderPages::PagesTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open("scene.zml2", writeInputsScene));
        ZStudioHost::hostActions()->clear();
    }

    QTreeWidget* select(const char* name)
    {
        QTreeWidgetItem* item = ShaderPages::itemOf(window, name);
        if (!item)
            return nullptr;
        window.selectItem(item);
        return window.findChild<QTreeWidget*>("nodeInputList");
    }

    // Opens the row's context menu as a right click does and walks it by the texts of
    // `path` (each a prefix of an item's text), choosing the last; what each visited
    // menu offered is kept in `offered`. False when an item is missing.
    bool choose(QTreeWidget* list, QTreeWidgetItem* row, const QStringList& path)
    {
        bool found = false;
        offered.clear();
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QMenu* top = menu;
            for (int step = 0; menu && step < path.size(); ++step) {
                QAction* picked = nullptr;
                QStringList texts;
                for (QAction* action : menu->actions()) {
                    texts << action->text();
                    if (!picked && !action->isSeparator() && action->text().startsWith(path[step]))
                        picked = action;
                }
                offered << texts.join("|");
                if (!picked)
                    break;
                if (step + 1 == path.size()) {
                    found = picked->isEnabled();
                    picked->trigger();
                } else {
                    menu = picked->menu();
                }
            }
            if (top)
                top->close();
        });
        const QPoint at = list->visualItemRect(row).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
        QCoreApplication::processEvents();
        return found;
    }

    QStringList offered;
};

TEST_F(HostNodeInputs, TheListShowsTheParentInputWithItsSource)
{
    QTreeWidget* list = select("dummy");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem* input = list->topLevelItem(0);
    EXPECT_TRUE(input->text(0).endsWith("[0]")) << input->text(0).toStdString();
    ASSERT_EQ(input->childCount(), 2);
    EXPECT_EQ(input->child(0)->text(0), "Node");
    EXPECT_TRUE(input->child(0)->text(1).contains("carrier")) << input->child(0)->text(1).toStdString();
    EXPECT_EQ(input->child(1)->text(0), "Attribute");
    EXPECT_TRUE(input->child(1)->text(1).endsWith("[0]"));
    EXPECT_NE(window.findChild<QPushButton*>("nodeNewInput"), nullptr);
}

TEST_F(HostNodeInputs, ChoosingAnotherSourceIsOneStepThatUndoesRedoesAndIsSaved)
{
    QTreeWidget* list = select("dummy");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QString attribute = list->topLevelItem(0)->child(1)->text(1);
    ASSERT_TRUE(choose(list, list->topLevelItem(0), {"Modify", "other", attribute}))
        << offered.join(" / ").toStdString();
    EXPECT_EQ(parentSourceOf("dummy"), "other");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_TRUE(QString(ZStudioHost::hostActions()->getUndoText()).startsWith("Connect dummy"))
        << ZStudioHost::hostActions()->getUndoText();
    // The list follows the node.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_TRUE(list->topLevelItem(0)->child(0)->text(1).contains("other"));

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("dummy"), "carrier");
    EXPECT_TRUE(list->topLevelItem(0)->child(0)->text(1).contains("carrier"));
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("dummy"), "other");

    // The database keeps the binding, the project archive the step.
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(storedDummySource(path), "other");
    ASSERT_NO_FATAL_FAILURE(openWritten());
    EXPECT_EQ(parentSourceOf("dummy"), "other");
    EXPECT_TRUE(QString(ZStudioHost::hostActions()->getUndoText()).startsWith("Connect dummy"));
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("dummy"), "carrier");
}

TEST_F(HostNodeInputs, NoInputClearsTheInput)
{
    QTreeWidget* list = select("dummy");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(choose(list, list->topLevelItem(0), {"Modify", "No Input"})) << offered.join(" / ").toStdString();
    EXPECT_EQ(parentSourceOf("dummy"), "<none>");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "<not attached>");
    EXPECT_TRUE(QString(ZStudioHost::hostActions()->getUndoText()).startsWith("Disconnect dummy"));
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(parentSourceOf("dummy"), "carrier");
}

TEST_F(HostNodeInputs, ANodeIsNotOfferedWhatItFeeds)
{
    QTreeWidget* list = select("carrier");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // "Modify" lists "No Input", the root's submenu and the other transform's; never
    // the dummy, which takes its input from the carrier.
    choose(list, list->topLevelItem(0), {"Modify", "<nothing>"});
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered[1].contains("No Input")) << offered[1].toStdString();
    EXPECT_TRUE(offered[1].contains("other")) << offered[1].toStdString();
    EXPECT_FALSE(offered[1].contains("dummy")) << offered[1].toStdString();
    EXPECT_FALSE(offered[1].contains("carrier")) << offered[1].toStdString();
}

// Clicks "New Input" and answers the dialog: `slot` and OK, or Cancel for a negative
// slot.
void answerNewInput(ZStudioHost::MainWindow& window, int slot)
{
    std::function<void()> answer = [&, slot] {
        // The plug-in's dialog class is its own copy: it is found by its name.
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != "NewInputDlg") {
            QTimer::singleShot(10, answer);
            return;
        }
        if (slot < 0) {
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnCancel_"), Qt::LeftButton);
            return;
        }
        dialog->findChild<QSpinBox*>("cbSlot_")->setValue(slot);
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnOk_"), Qt::LeftButton);
    };
    QTimer::singleShot(0, answer);
    QTest::mouseClick(window.findChild<QPushButton*>("nodeNewInput"), Qt::LeftButton);
}

TEST_F(HostNodeInputs, ANewInputWithoutSourceBindsNothing)
{
    QTreeWidget* list = select("dummy");
    ASSERT_NE(list, nullptr);
    // Cancelled: nothing happens.
    answerNewInput(window, -1);
    EXPECT_EQ(parentSourceOf("dummy"), "carrier");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u);
    // A new input is made without a source: the node's bindings stay as they are and
    // no step is recorded; the list shows the node's inputs as before.
    answerNewInput(window, 1);
    EXPECT_EQ(parentSourceOf("dummy"), "carrier");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u);
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

TEST_F(HostNodeInputs, TheNewInputDialogPreselectsAFreeSlotAndRefusesATakenOne)
{
    ZStudioHost::EntryImpl* dummy = entryNamed("dummy");
    ASSERT_NE(dummy, nullptr);
    ZStudio::NewInputDlgImpl dialog(dummy, nullptr, "NewInputDlg", true);
    EXPECT_TRUE(dialog.windowTitle().startsWith("New Input for ")) << dialog.windowTitle().toStdString();
    auto* name = dialog.findChild<QComboBox*>("cbName_");
    auto* slot = dialog.findChild<QSpinBox*>("cbSlot_");
    auto* ok = dialog.findChild<QPushButton*>("btnOk_");
    ASSERT_TRUE(name && slot && ok);
    // The parent input's slot 0 is bound: slot 1 is the first free one.
    ASSERT_EQ(name->count(), 1);
    EXPECT_EQ(name->currentIndex(), 0);
    EXPECT_EQ(slot->value(), 1);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.nameId(), ZScene::kAttrWorldMatrix);
    slot->setValue(0);
    EXPECT_FALSE(ok->isEnabled());
    slot->setValue(2);
    EXPECT_TRUE(ok->isEnabled());
    // A name typed anew is free at any slot; an empty one is refused.
    slot->setValue(0);
    name->setEditText("brandNewInput");
    EXPECT_TRUE(ok->isEnabled());
    name->setEditText("");
    EXPECT_FALSE(ok->isEnabled());
    // Typing the existing name's text chooses it: slot 0 is taken again.
    name->setEditText(name->itemText(0) + "x");
    EXPECT_TRUE(ok->isEnabled());
    name->setEditText(name->itemText(0));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(dialog.nameId(), ZScene::kAttrWorldMatrix);
}

} // namespace
