// The object tree's gestures on the samples' database: F2 renames an object in place
// as one undo step (a taken or empty name is refused and the stored name shown
// again), an entry's context menu lists its interface descriptions' commands after
// its class's, and the objects the user makes are announced to the lifetime plug-ins
// and the entry manager's listeners (kObjectMadeMessage), within the making's undo step;
// those listeners hear of each entry listed or gone and of each database opened or
// closed; the host's entry menu shows an entry's commands where an editor asks and runs the
// one chosen.
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "MessageServiceImpl.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostEntryMenus.h"
#include "zsdescriptions/HostServices.h"
#include "zutils/Implement.h"

namespace {

using ZStudioHostTest::Sample;

// The made messages the entry manager sends: the entry's name and the flags.
class MadeListener final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZMessage::Field> entry, flags;
        ZUtils::Ptr<ZStudio::Entry> made;
        if (message && message->getType() == ZStudio::kObjectMadeMessage &&
            ZUtils::succeeded(message->getField(ZStudio::kEntryField, entry.put())) &&
            ZUtils::succeeded(entry->getObject(ZStudio::Entry::kIID, made.putVoid())) && made &&
            ZUtils::succeeded(message->getField(ZStudio::kFlagsField, flags.put())))
            heard.push_back(flags->getUInt());
        return ZUtils::kSuccess;
    }
    std::vector<uint32_t> heard;
};

// The list's messages the entry manager sends: the kind and, for an entry listed or
// gone, whether it appeared.
class ListListener final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (!message)
            return ZUtils::kSuccess;
        if (message->getType() == ZStudio::kEntriesResetMessage)
            heard.push_back("reset");
        ZUtils::Ptr<ZMessage::Field> flags;
        if (message->getType() == ZStudio::kEntryListedMessage &&
            ZStudio::messageObject<ZStudio::Entry>(message, ZStudio::kEntryField) &&
            ZUtils::succeeded(message->getField(ZStudio::kFlagsField, flags.put())))
            heard.push_back(flags->getInt() & ZStudio::kEntryAppearedFlag ? "listed" : "gone");
        return ZUtils::kSuccess;
    }
    std::vector<std::string> heard;
};

class ObjectTree : public HostTest::SamplesWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SamplesWindowTest::SetUp());
        ZStudioHost::hostMessages()->subscribe(manager(), listener.get());
    }
    void TearDown() override
    {
        ZStudioHost::hostMessages()->unsubscribe(manager(), listener.get());
        SamplesWindowTest::TearDown();
    }

    static ZUtils::Unknown* manager() { return static_cast<ZStudio::EntryManager*>(ZStudioHost::hostEntries()); }
    QTreeWidget* tree() { return window.objectTree(); }
    void renameInPlace(const char* name, const QString& typed)
    {
        HostTest::renameInPlace(window, HostTest::itemOf(window, name), typed);
    }
    // The texts of the item's context menu.
    QStringList menuOf(QTreeWidgetItem* item)
    {
        QStringList texts;
        for (QAction* action : window.contextActions(item, &menu))
            texts.append(action->isSeparator() ? QString() : action->text());
        return texts;
    }
    QAction* menuAction(QTreeWidgetItem* item, const QString& text)
    {
        menu.clear();
        for (QAction* action : window.contextActions(item, &menu)) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    // The unnamed samples (the ones made here).
    std::vector<ZUtils::Ptr<Sample>> madeSamples() const
    {
        return ZStudioHostTest::objectsWith<Sample>([](ZStudio::Entry* entry) { return !*entry->getName(); });
    }

    QMenu menu;
    ZUtils::Ptr<MadeListener> listener = ZUtils::make<MadeListener>();
};

TEST_F(ObjectTree, F2RenamesAnObjectInPlaceAsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(renameInPlace("first", "renamed"));
    ASSERT_NE(HostTest::entryNamed("renamed"), nullptr);
    EXPECT_NE(HostTest::itemOf(window, "renamed"), nullptr);
    EXPECT_EQ(HostTest::itemOf(window, "first"), nullptr);
    EXPECT_STREQ(actions()->getUndoText(), "Rename first");
    EXPECT_TRUE(window.isModified());

    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    EXPECT_NE(HostTest::itemOf(window, "first"), nullptr);
    EXPECT_EQ(HostTest::entryNamed("renamed"), nullptr);
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    EXPECT_NE(HostTest::itemOf(window, "renamed"), nullptr);

    // Saved, the new name is the stored one.
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_EQ(HostTest::readSample(path, "renamed").title, "One");
}

TEST_F(ObjectTree, ATakenOrEmptyNameIsRefusedAndTheStoredNameShownAgain)
{
    struct Case {
        QString typed;
        const char* reason;
    };
    const Case cases[] = {{"second", "The name \"second\" is taken."}, {"", "An object's name cannot be empty."}};
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.typed.toStdString());
        ASSERT_NO_FATAL_FAILURE(renameInPlace("first", refused.typed));
        EXPECT_NE(HostTest::itemOf(window, "first"), nullptr) << "the stored name is shown again";
        EXPECT_NE(HostTest::entryNamed("second"), nullptr);
        EXPECT_FALSE(actions()->canUndo()) << "a refused rename is no step";
        EXPECT_FALSE(window.renameEntry(HostTest::entryNamed("first")->oid(), refused.typed.toStdString(), &problem));
        EXPECT_EQ(problem, refused.reason);
    }
}

TEST_F(ObjectTree, AnObjectWithoutANameGetsOneAndLosesItAgainOnUndo)
{
    QAction* create = menuAction(tree()->topLevelItem(0), "Create Sample");
    ASSERT_NE(create, nullptr);
    create->trigger();
    ASSERT_EQ(madeSamples().size(), 1u);
    const QString unnamed = QStringLiteral("#%1").arg(ZStudioHost::hostEntries()->entries().back()->oid());
    QList<QTreeWidgetItem*> items = tree()->findItems(unnamed, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1);
    ASSERT_NO_FATAL_FAILURE(HostTest::renameInPlace(window, items[0], "third"));
    ASSERT_NE(HostTest::entryNamed("third"), nullptr);
    EXPECT_TRUE(madeSamples().empty());
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(HostTest::entryNamed("third"), nullptr);
    EXPECT_EQ(madeSamples().size(), 1u);
    EXPECT_EQ(tree()->findItems(unnamed, Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
}

TEST_F(ObjectTree, AnEntrysMenuListsItsInterfaceDescriptionsCommandsToo)
{
    QTreeWidgetItem* first = HostTest::itemOf(window, "first");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(menuOf(first).contains(ZStudioHostTest::kDoubleCountText));
    // A class's item lists the class's commands only.
    menu.clear();
    const QStringList classMenu = menuOf(tree()->topLevelItem(0));
    EXPECT_TRUE(classMenu.contains("Create Sample"));
    EXPECT_FALSE(classMenu.contains(ZStudioHostTest::kDoubleCountText));

    // The command runs on the entry whose menu it is.
    QAction* twice = menuAction(first, ZStudioHostTest::kDoubleCountText);
    ASSERT_NE(twice, nullptr);
    twice->trigger();
    EXPECT_EQ(HostTest::sampleNamed("first")->getCount(), 6u);
    EXPECT_EQ(HostTest::sampleNamed("second")->getCount(), 0u);
}

TEST_F(ObjectTree, TheObjectsTheUserMakesAreAnnouncedWithinTheMakingsStep)
{
    QAction* create = menuAction(tree()->topLevelItem(0), "Create Sample");
    ASSERT_NE(create, nullptr);
    create->trigger();
    std::vector<ZUtils::Ptr<Sample>> made = madeSamples();
    ASSERT_EQ(made.size(), 1u);
    // The lifetime plug-in of samples titled it: the create command made it.
    EXPECT_STREQ(made[0]->getTitle(), ZStudioHostTest::kMadeTitle);
    EXPECT_EQ(listener->heard, std::vector<uint32_t>{ZStudio::kMadeByCreateCommandFlag});
    EXPECT_STREQ(actions()->getUndoText(), "Create Sample");
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(madeSamples().empty());
    EXPECT_FALSE(actions()->canUndo()) << "one step";
    // Made again by redo, it is not announced again.
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(madeSamples().size(), 1u);
    EXPECT_EQ(listener->heard.size(), 1u);

    // A copy is announced without the create command's flag; the plug-in leaves it.
    ZUtils::Ptr<ZUtils::Unknown> factoryObject;
    ZStudioHost::EntryImpl* first = HostTest::entryNamed("first");
    ASSERT_EQ(first->description()->createObject(static_cast<ZStudio::Entry*>(first), factoryObject.put()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::EntryFactory> factory;
    ASSERT_TRUE(ZUtils::succeeded(factory.query(factoryObject.get())));
    ZUtils::Ptr<ZStudio::Entry> copy;
    ASSERT_EQ(factory->createEntry(copy.put()), ZUtils::kSuccess);
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[1], 0u);
    ZUtils::Ptr<Sample> copied;
    ASSERT_EQ(copy->getObject(Sample::kIID, copied.putVoid()), ZUtils::kSuccess);
    EXPECT_STREQ(copied->getTitle(), "One");
    EXPECT_STREQ(actions()->getUndoText(), "Copy Sample");
}

// In the scene's view there are no class rows: Edit > New (and the tree's context menu
// below its rows) lists the classes' create commands.
TEST_F(ObjectTree, TheCreateCommandsAreReachableFromTheScenesView)
{
    window.setTreeByClass(false);
    QMenu* edit = nullptr;
    for (QMenu* each : window.menuBar()->findChildren<QMenu*>())
        if (each->objectName() == "newObjects")
            edit = each;
    ASSERT_NE(edit, nullptr) << "Edit > New";
    QAction* create = nullptr;
    for (QAction* action : window.fillNewMenu(edit)) {
        EXPECT_TRUE(action->text().startsWith("Create ")) << action->text().toStdString();
        if (action->text() == "Create Sample")
            create = action;
    }
    ASSERT_NE(create, nullptr);
    auto rows = [this] {
        int count = 0;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            ++count;
        return count;
    };
    const int before = rows();
    create->trigger();
    QCoreApplication::processEvents();
    EXPECT_STREQ(actions()->getUndoText(), "Create Sample");
    std::vector<ZUtils::Ptr<Sample>> made = madeSamples();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(rows(), before + 1) << "its row shows in the scene's view";
    // The object made is the selection, so that its page shows.
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ZUtils::Ptr<ZStudio::Entry> selected;
    ZUtils::Ptr<Sample> shown;
    ASSERT_TRUE(selection);
    ASSERT_EQ(selection->getCount(), 1u) << "the new object is not selected";
    ASSERT_EQ(selection->getEntry(0, selected.put()), ZUtils::kSuccess);
    ASSERT_EQ(selected->getObject(Sample::kIID, shown.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(shown.get(), made[0].get());
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(madeSamples().empty());
}

// An entry made, taken away by undo and brought back by redo is told to the manager's
// listeners each time; a database opened again resets the list (closed, then opened).
TEST_F(ObjectTree, TheManagersListenersHearOfEntriesListedAndGoneAndOfEachDatabase)
{
    ZUtils::Ptr<ListListener> list = ZUtils::make<ListListener>();
    ZStudioHost::hostMessages()->subscribe(manager(), list.get());
    QAction* create = menuAction(tree()->topLevelItem(0), "Create Sample");
    ASSERT_NE(create, nullptr);
    create->trigger();
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    ZStudioHost::hostMessages()->unsubscribe(manager(), list.get());
    EXPECT_EQ(list->heard, (std::vector<std::string>{"listed", "gone", "listed", "reset", "reset"}));
}

TEST_F(ObjectTree, TheEntryMenuServiceShowsAnEntrysCommandsAndRunsTheChosenOne)
{
    ZUtils::Ptr<ZStudio::EntryMenuService> menus(ZStudio::kEntryMenuServiceClass);
    ASSERT_TRUE(menus);
    QStringList own = menuOf(HostTest::itemOf(window, "first"));
    own.removeAll(QString());
    // The person picks "Double the count" with the keys.
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions()) {
            if (action->isSeparator())
                continue;
            shown.append(action->text());
            if (action->text() == ZStudioHostTest::kDoubleCountText)
                popup->setActiveAction(action);
        }
        QTest::keyClick(popup, Qt::Key_Return);
    });
    const QPoint at = tree()->mapToGlobal(QPoint(20, 20));
    EXPECT_EQ(menus->showEntryMenu(HostTest::entryNamed("first"), at.x(), at.y()), ZUtils::kSuccess);
    EXPECT_EQ(shown, own);
    EXPECT_EQ(HostTest::sampleNamed("first")->getCount(), 6u);
    EXPECT_EQ(menus->showEntryMenu(nullptr, at.x(), at.y()), ZUtils::kInvalidData);
}

} // namespace
