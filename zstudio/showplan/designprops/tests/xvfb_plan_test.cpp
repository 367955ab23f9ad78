// The zstudio program on a real X server (Xvfb) with a plan database, driven through
// xdotool as a person would with the keyboard: the time connection "link" is reached in
// the object tree with the arrow keys (as many rows down from the first as the same
// database shows it in a window of this process: keys queued at the window are taken
// in order however slowly it runs, where the tree's type-ahead would restart after a
// pause between two letters), a duration is typed into its page and saved,
// undone and saved again, and the program quits. Each step is checked in the database
// file the program writes. Skipped, with a message, when Xvfb or xdotool is missing or
// no X server starts.
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>

#include "PlanFixture.h"
#include "zsshowplanbase/Connector.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohosttest/ProgramOnX.h"
#include "ztest/TestSupport.h"

namespace {

class PlanProgramOnX : public ZStudioHostTest::ProgramOnX {
protected:
    void SetUp() override
    {
        ZStudioHostTest::ProgramOnX::SetUp();
        if (IsSkipped())
            return;
        mKeyDelay = "80";
        mPath = mFolder / "plan.zml2";
        PlanTest::writePlan(mPath);
        launch({"-style", "Windows", QString::fromStdString(mPath)}, "plan.zml2");
    }
    // How many rows below the tree's first visible row the object's row is, as a window
    // of this process shows the database (a copy of it); -1 when it is not shown.
    int rowsDownTo(const char* name)
    {
        ZTest::TempFolder copy;
        PlanTest::writePlan(copy / "plan.zml2");
        ZStudioHost::MainWindow window;
        std::string problem;
        if (!window.openDatabase(copy / "plan.zml2", &problem))
            return -1;
        window.show();
        QTreeWidget* tree = window.objectTree();
        int rows = 0;
        for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->itemBelow(item), ++rows)
            if (item->text(0) == name)
                return rows;
        return -1;
    }
    // The stored duration of "link" in microseconds; -1 when it cannot be read.
    int64_t linkDuration() { return PlanTest::storedDuration<ZShowPlan::TimeConnection>(mPath, "link"); }
    bool fileHoldsDuration(int64_t microseconds)
    {
        return QTest::qWaitFor([&] { return linkDuration() == microseconds; }, 20000);
    }

    ZTest::TempFolder mFolder;
    std::string mPath;
};

TEST_F(PlanProgramOnX, ATimeConnectionsDurationIsTypedSavedAndUndone)
{
    ASSERT_EQ(linkDuration(), 0);
    // The tree has the focus: Home and Down select the entry; Tab goes to the page's
    // first control that takes input, the duration (the two times are read-only).
    const int down = rowsDownTo("link");
    ASSERT_GE(down, 0) << "the tree does not show link";
    QStringList moves{"Home"};
    for (int row = 0; row < down; ++row)
        moves.append("Down");
    keys(moves);
    keys({"Tab", "ctrl+a"});
    type("1.5");
    keys({"Return", "ctrl+s"});
    EXPECT_TRUE(fileHoldsDuration(1500000)) << "the typed duration was not saved";
    keys({"ctrl+z", "ctrl+s"});
    EXPECT_TRUE(fileHoldsDuration(0)) << "undo did not bring the duration back";
    ASSERT_NO_FATAL_FAILURE(quit());
}

} // namespace
