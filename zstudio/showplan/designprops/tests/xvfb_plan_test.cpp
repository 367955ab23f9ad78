// The zstudio program on a real X server (Xvfb) with a plan database, driven through
// xdotool as a person would with the keyboard: the time connection "link" is found in
// the object tree by typing its name, a duration is typed into its page and saved,
// undone and saved again, and the program quits. Each step is checked in the database
// file the program writes. Skipped, with a message, when Xvfb or xdotool is missing or
// no X server starts.
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "PlanFixture.h"
#include "zsshowplanbase/Connector.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/TestSupport.h"
#include "ztest/XServer.h"

namespace {

// The stored duration of "link" in microseconds; -1 when it cannot be read.
int64_t storedLinkDuration(const std::string& path)
{
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadOnly);
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<ZShowPlan::TimeConnection> link;
    if (!manager || !database || ZUtils::failed(database->getNameIndex(names.put())) ||
        ZUtils::failed(names->getObject("link", ZShowPlan::TimeConnection::kIID, link.putVoid())) || !link)
        return -1;
    ZShowPlan::Time duration = ZShowPlan::Time::unset();
    link->getDuration(&duration);
    link = nullptr;
    names = nullptr;
    manager->disconnect(database.get());
    return duration.value();
}

class PlanProgramOnX : public testing::Test {
protected:
    void SetUp() override
    {
        mXdotool = QStandardPaths::findExecutable("xdotool");
        if (mXdotool.isEmpty())
            GTEST_SKIP() << "xdotool is not installed: the run on a real X server is skipped";
        if (mServer.display().empty())
            GTEST_SKIP() << mServer.problem() << ": the run on a real X server is skipped";
        mPath = mFolder / "plan.zml2";
        PlanTest::writePlan(mPath);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromStdString(mServer.display()));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("LSAN_OPTIONS", "suppressions=" Z_XCB_LEAK_SUPPRESSIONS);
        const QString sanitizer = environment.value("ASAN_OPTIONS");
        environment.insert("ASAN_OPTIONS", (sanitizer.isEmpty() ? "" : sanitizer + ":") + "fast_unwind_on_malloc=0");
        mProgram.setProcessEnvironment(environment);
        mProgram.setProcessChannelMode(QProcess::ForwardedChannels);
        const char* folder = getenv("Z_TEST_BIN_DIR");
        const QString bin = folder ? QString::fromUtf8(folder) : QCoreApplication::applicationDirPath() + "/../bin";
        mProgram.start(bin + "/zstudio", {"-style", "Windows", QString::fromStdString(mPath)});
        ASSERT_TRUE(mProgram.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !(mWindow = xdotool({"search", "--onlyvisible", "--name", "plan.zml2"}).trimmed()).isEmpty();
            },
            30000))
            << "the window did not appear";
        mWindow = mWindow.split('\n').front();
        xdotool({"windowfocus", "--sync", mWindow});
    }
    void TearDown() override
    {
        if (mProgram.state() != QProcess::NotRunning) {
            mProgram.kill();
            mProgram.waitForFinished();
        }
    }
    QString xdotool(const QStringList& arguments)
    {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromStdString(mServer.display()));
        run.setProcessEnvironment(environment);
        run.start(mXdotool, arguments);
        run.waitForFinished(10000);
        return QString::fromUtf8(run.readAllStandardOutput());
    }
    void keys(const QStringList& names)
    {
        QStringList arguments{"key", "--delay", "80"};
        arguments.append(names);
        xdotool(arguments);
    }
    void type(const QString& text) { xdotool({"type", "--delay", "80", text}); }
    bool fileHoldsDuration(int64_t microseconds)
    {
        return QTest::qWaitFor([&] { return storedLinkDuration(mPath) == microseconds; }, 20000);
    }

    ZTest::XServer mServer;
    QString mXdotool;
    ZTest::TempFolder mFolder;
    std::string mPath;
    QProcess mProgram;
    QString mWindow;
};

TEST_F(PlanProgramOnX, ATimeConnectionsDurationIsTypedSavedAndUndone)
{
    ASSERT_EQ(storedLinkDuration(mPath), 0);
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
    keys({"ctrl+q"});
    ASSERT_TRUE(mProgram.waitForFinished(20000)) << "zstudio did not quit";
    EXPECT_EQ(mProgram.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(mProgram.exitCode(), 0);
}

} // namespace
