// The zstudio program on a real X server (Xvfb) with a plan database, driven through
// xdotool as a person would with the keyboard: the time connection "link" is found in
// the object tree by typing its name, a duration is typed into its page and saved,
// undone and saved again, and the program quits. Each step is checked in the database
// file the program writes. Skipped, with a message, when Xvfb or xdotool is missing or
// no X server starts.
#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "PlanFixture.h"
#include "zsshowplanbase/Connector.h"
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
    // The tree has the focus: typing a name selects its entry; Tab goes to the page's
    // first control that takes input, the duration (the two times are read-only).
    keys({"Home"});
    type("link");
    keys({"Tab", "ctrl+a"});
    type("1.5");
    keys({"Return", "ctrl+s"});
    EXPECT_TRUE(fileHoldsDuration(1500000)) << "the typed duration was not saved";
    keys({"ctrl+z", "ctrl+s"});
    EXPECT_TRUE(fileHoldsDuration(0)) << "undo did not bring the duration back";
    ASSERT_NO_FATAL_FAILURE(quit());
}

} // namespace
