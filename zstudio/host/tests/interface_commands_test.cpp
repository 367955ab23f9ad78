// The commands the host keeps for an interface: the test plug-in's "Clear the count"
// serves the sample interface, so the host adds it where it lists a sample's commands
// (the sample's context menu after its descriptions' own, the Commands menu, enabled
// while a sample is selected) with its key of two presses, and it runs on the sample
// from each, and from the keys Ctrl+E then Z pressed in the tree; the
// interface-command service adds it for the sample interface's description and
// nothing for what describes nothing else.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "HostTestSupport.h"
#include "SamplePlugin.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zstudiohost/MainWindow.h"

namespace {

const QString kShownText = QStringLiteral("%1\tCtrl+E, Z").arg(ZStudioHostTest::kClearCountText);

class InterfaceCommands : public HostTest::SamplesWindowTest {
protected:
    // The action of the text among the actions; null when none has it.
    static QAction* actionOf(const QList<QAction*>& actions, const QString& text)
    {
        for (QAction* action : actions)
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // Sets the sample's count, as the undo history does not hold it.
    static void countTo(const char* name, uint32_t count)
    {
        ASSERT_EQ(HostTest::sampleNamed(name)->setCount(count), ZUtils::kSuccess);
    }
    static uint32_t countOf(const char* name) { return HostTest::sampleNamed(name)->getCount(); }
    void select(const char* name)
    {
        ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
        ASSERT_TRUE(selection);
        ASSERT_EQ(selection->select(HostTest::entryNamed(name)), ZUtils::kSuccess);
    }

    QMenu menu;
};

TEST_F(InterfaceCommands, TheServiceAddsTheCommandsKeptForTheDescribedInterface)
{
    ZUtils::Ptr<ZStudio::InterfaceCommandService> service(ZStudio::kInterfaceCommandServiceClass);
    ZUtils::Ptr<ZUtils::Unknown> sampleDescription;
    ASSERT_TRUE(service);
    ASSERT_EQ(ZStudioHost::hostEntries()->findInterfaceDesc(ZStudioHostTest::Sample::kIID, sampleDescription.put()),
              ZUtils::kSuccess);
    const struct {
        const char* what;
        ZUtils::Unknown* description;
        size_t items;
    } cases[] = {
        {"the sample interface's description", sampleDescription.get(), 1},
        {"the samples' class description", HostTest::entryNamed("first")->description(), 0},
        {"no description", service.get(), 0},
        {"nothing", nullptr, 0},
    };
    for (const auto& one : cases) {
        ZUtils::Ptr<ZStudioHost::ContextMenuImpl> items = ZUtils::make<ZStudioHost::ContextMenuImpl>();
        ASSERT_TRUE(items);
        EXPECT_EQ(service->addCommands(items.get(), one.description), ZUtils::kSuccess) << one.what;
        ASSERT_EQ(items->items.size(), one.items) << one.what;
        if (one.items == 1) {
            ASSERT_TRUE(items->items[0] && items->items[0]->object);
            EXPECT_EQ(items->items[0]->text, ZStudioHostTest::kClearCountText);
        }
    }
}

TEST_F(InterfaceCommands, ASamplesMenuListsTheKeptCommandAfterItsOwnAndRunsItOnTheSample)
{
    const QList<QAction*> actions = window.contextActions(HostTest::itemOf(window, "first"), &menu);
    QAction* clear = actionOf(actions, kShownText);
    ASSERT_NE(clear, nullptr) << "the kept command, with its key, is in the sample's menu";
    QAction* twice = actionOf(actions, ZStudioHostTest::kDoubleCountText);
    ASSERT_NE(twice, nullptr);
    EXPECT_LT(actions.indexOf(twice), actions.indexOf(clear)) << "after the description's own";
    clear->trigger();
    EXPECT_EQ(countOf("first"), 0u);
    EXPECT_EQ(countOf("second"), 0u);
}

TEST_F(InterfaceCommands, TheCommandsMenuOffersTheKeptCommandForASelectedSample)
{
    ASSERT_NO_FATAL_FAILURE(countTo("second", 5));
    ASSERT_NO_FATAL_FAILURE(select("second"));
    QAction* clear = actionOf(window.fillCommands(&menu), kShownText);
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isEnabled());
    clear->trigger();
    EXPECT_EQ(countOf("second"), 0u);
    EXPECT_EQ(countOf("first"), 3u);
}

TEST_F(InterfaceCommands, CtrlEThenZInTheTreeClearsTheSelectedSample)
{
    ASSERT_NO_FATAL_FAILURE(select("first"));
    window.show();
    window.activateWindow();
    // Active, so that the menus' shortcuts take their keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTreeWidget* tree = window.objectTree();
    tree->setFocus();
    // The tree takes a letter for its search; the second press of a pair goes to the
    // key first.
    QTest::keyClick(tree, Qt::Key_Z);
    EXPECT_EQ(countOf("first"), 3u) << "the second press alone runs nothing";
    QTest::keyClick(tree, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(countOf("first"), 3u) << "the first press waits for the second";
    QTest::keyClick(tree, Qt::Key_Z);
    EXPECT_EQ(countOf("first"), 0u);

    // A menu's shortcut after the first press ends the pair: its own action runs (Save),
    // and a Z after it is the tree's.
    ASSERT_NO_FATAL_FAILURE(countTo("first", 3));
    QTest::keyClick(tree, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(tree, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(tree, Qt::Key_Z);
    EXPECT_EQ(countOf("first"), 3u);
}

} // namespace
