// Deleting objects in the host, on the samples' database: "Del" in the tree or the
// viewport, Edit > Delete and an object's context menu delete the selected objects (or
// the one the menu is about) as one undo step; undo puts the very objects back (same
// ids, the same entries, the references they held), redo deletes them again; saving
// writes the file without them, or with them after an undo; the lifetime plug-ins are
// asked first, and one that refuses keeps every object, its reason in the status bar;
// the entry manager's listeners hear the deletion notice within the step; the page of
// an object goes with it, whatever took it from the database.
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "MessageServiceImpl.h"
#include "PropertyView.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "zutils/Implement.h"

namespace {

using HostTest::entryNamed;
using HostTest::itemOf;
using HostTest::sampleNamed;
using ZStudioHostTest::Sample;

// The names of the entries the deletion notices (with the deleting flag) named, and
// whether the object was still listed when each was heard.
class NoticeListener final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZMessage::Field> flags;
        ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::messageObject<ZStudio::Entry>(message, ZStudio::kEntryField);
        if (message && message->getType() == ZStudio::kEntryNoticeMessage && entry &&
            ZUtils::succeeded(message->getField(ZStudio::kFlagsField, flags.put())) &&
            (flags->getInt() & ZStudio::kEntryDeletingFlag))
            heard.push_back(std::string(entry->getName()) + (entryNamed(entry->getName()) ? " listed" : " gone"));
        return ZUtils::kSuccess;
    }
    std::vector<std::string> heard;
};

class Deleting : public HostTest::SamplesWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SamplesWindowTest::SetUp());
        first = entryNamed("first");
        second = entryNamed("second");
        ASSERT_TRUE(first && second);
        firstOid = first->oid();
        secondOid = second->oid();
        // The first sample refers to the second.
        ASSERT_EQ(sampleNamed("first")->setPartner(sampleNamed("second").get()), ZUtils::kSuccess);
        first->markModified();
        ZUtils::Ptr<ZStudio::EntryManager> manager(ZStudio::kEntryManagerClass);
        ZStudioHost::hostMessages()->subscribe(manager.get(), notices.get());
    }
    void TearDown() override
    {
        ZUtils::Ptr<ZStudio::EntryManager> manager(ZStudio::kEntryManagerClass);
        ZStudioHost::hostMessages()->unsubscribe(manager.get(), notices.get());
        SamplesWindowTest::TearDown();
    }
    void selectBoth() { window.selectItems({itemOf(window, "first"), itemOf(window, "second")}); }
    // Both samples are listed again by the entries they had, under their ids, the first
    // referring to the second.
    void expectBothBack()
    {
        EXPECT_EQ(entryNamed("first"), first.get());
        EXPECT_EQ(entryNamed("second"), second.get());
        EXPECT_EQ(first->oid(), firstOid);
        EXPECT_EQ(second->oid(), secondOid);
        EXPECT_TRUE(itemOf(window, "first") && itemOf(window, "second"));
        ZUtils::Ptr<Sample> partner;
        ASSERT_TRUE(sampleNamed("first"));
        sampleNamed("first")->getPartner(partner.put());
        EXPECT_EQ(partner.get(), sampleNamed("second").get());
    }

    ZUtils::Ptr<ZStudioHost::EntryImpl> first;
    ZUtils::Ptr<ZStudioHost::EntryImpl> second;
    uint32_t firstOid = 0;
    uint32_t secondOid = 0;
    ZUtils::Ptr<NoticeListener> notices = ZUtils::make<NoticeListener>();
};

TEST_F(Deleting, DelInTheTreeDeletesTheSelectionAsOneStepThatUndoPutsBack)
{
    selectBoth();
    window.objectTree()->setFocus();
    QTest::keyClick(window.objectTree(), Qt::Key_Delete);
    EXPECT_FALSE(entryNamed("first"));
    EXPECT_FALSE(entryNamed("second"));
    EXPECT_FALSE(itemOf(window, "first"));
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    EXPECT_EQ(selection->getCount(), 0u);
    // Each object was announced while it was still there.
    EXPECT_EQ(notices->heard, (std::vector<std::string>{"first listed", "second listed"}));
    ASSERT_EQ(actions()->stepCount(), 1u);
    EXPECT_STREQ(actions()->getUndoText(), "Delete 2 objects");

    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    expectBothBack();
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    EXPECT_FALSE(entryNamed("first"));
    EXPECT_FALSE(entryNamed("second"));

    ASSERT_TRUE(window.save(&problem)) << problem;
    ZStudioHostTest::DatabaseReader saved(path);
    EXPECT_FALSE(saved.object<Sample>("first"));
    EXPECT_FALSE(saved.object<Sample>("second"));
}

TEST_F(Deleting, DelInTheViewportDeletesWhatIsSelected)
{
    // As a click on an object in the viewport selects it.
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ASSERT_EQ(selection->select(second.get()), ZUtils::kSuccess);
    QTest::keyClick(window.viewport(), Qt::Key_Delete);
    EXPECT_FALSE(entryNamed("second"));
    EXPECT_TRUE(entryNamed("first"));
    EXPECT_EQ(actions()->stepCount(), 1u);
}

TEST_F(Deleting, AnUndoBeforeSavingKeepsTheObjectsAndTheirReferencesInTheFile)
{
    selectBoth();
    ASSERT_TRUE(window.deleteSelection());
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_EQ(HostTest::readSample(path, "first").partner, "second");
    EXPECT_EQ(HostTest::readSample(path, "second").title, "Two");
}

TEST_F(Deleting, AnUndoAfterSavingPutsTheObjectBackIntoTheFile)
{
    window.selectItem(itemOf(window, "second"));
    ASSERT_TRUE(window.deleteSelection());
    EXPECT_STREQ(actions()->getUndoText(), "Delete Sample \"second\"");
    ASSERT_TRUE(window.save(&problem)) << problem;
    {
        ZStudioHostTest::DatabaseReader saved(path);
        EXPECT_FALSE(saved.object<Sample>("second"));
    }
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    expectBothBack();
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_EQ(HostTest::readSample(path, "first").partner, "second");
    EXPECT_EQ(HostTest::readSample(path, "second").title, "Two");
}

TEST_F(Deleting, EditDeleteAndTheContextMenusDeleteAreTheHostsDelete)
{
    window.selectItem(itemOf(window, "first"));
    QAction* edit = window.findChild<QAction*>("deleteSelection");
    ASSERT_TRUE(edit);
    edit->trigger();
    EXPECT_FALSE(entryNamed("first"));

    QMenu menu;
    QAction* remove = nullptr;
    for (QAction* action : window.contextActions(itemOf(window, "second"), &menu))
        if (action->objectName() == "deleteEntry")
            remove = action;
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->text(), "Delete");
    remove->trigger();
    EXPECT_FALSE(entryNamed("second"));
    EXPECT_EQ(actions()->stepCount(), 2u);
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    expectBothBack();
}

TEST_F(Deleting, APluginsRefusalKeepsEveryObjectAndTellsWhy)
{
    ASSERT_EQ(sampleNamed("second")->setTitle(ZStudioHostTest::kKeptTitle), ZUtils::kSuccess);
    selectBoth();
    QTest::keyClick(window.objectTree(), Qt::Key_Delete);
    EXPECT_TRUE(entryNamed("first"));
    EXPECT_TRUE(entryNamed("second"));
    EXPECT_EQ(actions()->stepCount(), 0u);
    EXPECT_TRUE(notices->heard.empty());
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(),
              std::string("\"second\" cannot be deleted: ") + ZStudioHostTest::kKeptReason);
}

TEST_F(Deleting, TheDeleteCommandTakesTheEntryOfItsContext)
{
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ZMessage::CMessage context;
    ASSERT_TRUE(executor && context);
    context->setType(ZStudio::kCommandContextMessage);
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
        EXPECT_EQ(executor->executeByClassId(ZStudio::kDeleteObjectCommand, context.get()), ZUtils::kInvalidData);
    }
    // The engine object stands for its entry.
    context->addObjectField(ZStudio::kEntryField, sampleNamed("first").get());
    ASSERT_EQ(executor->executeByClassId(ZStudio::kDeleteObjectCommand, context.get()), ZUtils::kSuccess);
    EXPECT_FALSE(entryNamed("first"));
    EXPECT_EQ(actions()->stepCount(), 1u);
    // Nothing selected: Del deletes nothing.
    window.selectItem(nullptr);
    EXPECT_TRUE(window.deleteSelection());
    EXPECT_EQ(actions()->stepCount(), 1u);
}

// The page goes with its object whatever takes the object from the database: the
// delete command run for it by an editor (the selection left as it was), and the redo
// of that step. The rows after it in the list moved up; the page and the current row
// do not pass to the next object.
TEST_F(Deleting, ThePageLeavesTheObjectWhateverTakesItFromTheDatabase)
{
    auto shown = [this] {
        QCoreApplication::processEvents();
        ZStudio::Entry* entry = window.properties()->entry();
        QTreeWidgetItem* current = window.objectTree()->currentItem();
        return std::string(entry ? entry->getName() : "-") + " " +
               (current ? current->text(0).toStdString() : std::string("-"));
    };
    window.selectItem(itemOf(window, "first"));
    ASSERT_EQ(shown(), "first first");
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ZMessage::CMessage context;
    ASSERT_TRUE(executor && context);
    context->setType(ZStudio::kCommandContextMessage);
    context->addObjectField(ZStudio::kEntryField, static_cast<ZStudio::Entry*>(first.get()));
    ASSERT_EQ(executor->executeByClassId(ZStudio::kDeleteObjectCommand, context.get()), ZUtils::kSuccess);
    EXPECT_EQ(shown(), "- -");

    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    window.selectItem(itemOf(window, "first"));
    ASSERT_EQ(shown(), "first first");
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(shown(), "- -");
    // An object still listed keeps its page through the change.
    window.selectItem(itemOf(window, "second"));
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(shown(), "second second");
}

} // namespace
