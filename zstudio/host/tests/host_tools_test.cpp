// The host's move tool and save-project command. The Tools menu lists "Move", which
// makes the move tool the viewports' current tool (a press of the second button in the
// viewport puts it away), and the status bar names the tool on; the save-project command writes the open database and its
// project archive and clears the unsaved mark, and fails, saying why, on a database
// opened read-only. The status bar names the database opened.
#include <filesystem>
#include <string>

#include <QAction>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "ProjectArchive.h"
#include "zsdescriptions/HostServices.h"

namespace {

class HostTools : public HostTest::SamplesWindowTest {
protected:
    ZUtils::Ptr<ZStudio::Tool> current()
    {
        ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
        ZUtils::Ptr<ZStudio::Tool> tool;
        if (tools)
            tools->getCurrentTool(ZStudio::kViewportToolSlot, tool.put());
        return tool;
    }
    static ZUtils::Result saveProject()
    {
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        return executor ? executor->executeByClassId(ZStudio::kSaveProjectCommandClass, nullptr) : ZUtils::kFailure;
    }
};

TEST_F(HostTools, TheToolsMenuChoosesTheMoveToolAndTheSecondButtonPutsItAway)
{
    QMenu menu;
    QAction* move = nullptr;
    for (QAction* action : window.fillTools(&menu))
        if (action->text() == "Move")
            move = action;
    ASSERT_NE(move, nullptr) << "the Tools menu lists no move tool";
    move->trigger();
    ZUtils::Ptr<ZStudio::MoveTool> tool;
    ASSERT_TRUE(current());
    ASSERT_EQ(tool.query(current().get()), ZUtils::kSuccess) << "the move tool is not current";
    EXPECT_TRUE(tool->isActive());
    EXPECT_EQ(ZUtils::Ptr<ZStudio::Tool>(ZStudio::kMoveToolClass).get(), static_cast<ZStudio::Tool*>(tool.get()))
        << "the diagrams would ask another instance";
    for (QAction* action : window.fillTools(&menu)) {
        if (action->text() == "Move") {
            EXPECT_TRUE(action->isChecked());
        }
    }
    // The status bar says which tool is on (the diagram's connect tool says so too).
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), "Tool: Move");
    QTest::mouseClick(window.viewport(), Qt::RightButton, Qt::NoModifier, window.viewport()->rect().center());
    EXPECT_FALSE(current()) << "the second button did not put the tool away";
    EXPECT_FALSE(tool->isActive());
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), "Tool: none");
}

TEST_F(HostTools, TheSaveProjectCommandSavesTheDatabaseAndItsArchive)
{
    window.selectItem(HostTest::itemOf(window, "first"));
    auto* level = HostTest::valueWidget<QDoubleSpinBox>(window, ZStudioHostTest::kLevelKey, "number");
    ASSERT_NE(level, nullptr);
    HostTest::typeInto(level, "9");
    ASSERT_TRUE(window.isWindowModified());
    std::filesystem::remove(ZStudioHost::projectArchivePath(path));
    ASSERT_EQ(saveProject(), ZUtils::kSuccess);
    EXPECT_EQ(HostTest::readSample(path, "first").level, 9.0f);
    EXPECT_TRUE(std::filesystem::exists(ZStudioHost::projectArchivePath(path)));
    EXPECT_FALSE(window.isWindowModified());
}

TEST_F(HostTools, TheSaveProjectCommandFailsOnAReadOnlyDatabaseAndSaysWhy)
{
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_EQ(saveProject(), ZUtils::kFailure);
    EXPECT_TRUE(window.statusBar()->currentMessage().contains("read-only"))
        << window.statusBar()->currentMessage().toStdString();
    EXPECT_FALSE(std::filesystem::exists(ZStudioHost::projectArchivePath(path)));
}

// Once a database is open, the status bar no longer asks to open one.
TEST_F(HostTools, TheStatusBarNamesTheDatabaseOpened)
{
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_FALSE(window.statusBar()->currentMessage().startsWith("Open a database"));
    EXPECT_TRUE(window.statusBar()->currentMessage().contains("samples"))
        << window.statusBar()->currentMessage().toStdString();
}

} // namespace
