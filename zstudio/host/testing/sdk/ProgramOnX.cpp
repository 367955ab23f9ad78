/*
 * Runs zstudio as a child process on the fixture's own X server and acts on it through xdotool,
 * itself run as a process for each command. SetUp finds the tool and checks the server, launch
 * finds and focuses the window, and the key and text helpers then rely on that focus. The
 * environment given to the program carries the display and the sanitizer options, so a leak found
 * at exit shows in the exit code that quit checks.
 */
#include "zstudiohosttest/ProgramOnX.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

#include "zstudiohosttest/TestsOnHost.h"
#include "ztest/TestSupport.h"

namespace ZStudioHostTest {

QImage screenshot(const std::string& display, const QString& window, const char* name)
{
    const ZTest::TempFolder folder;
    const std::string taken = folder / name;
    QProcess shot;
    shot.start("import",
               {"-window", window, "-display", QString::fromStdString(display), QString::fromStdString(taken)});
    // A program that cannot start, hangs for 20 seconds or fails gives a null image, and the kept
    // picture of an earlier run stays.
    if (!shot.waitForFinished(20000) || shot.exitStatus() != QProcess::NormalExit || shot.exitCode() != 0)
        return {};
    QImage image(QString::fromStdString(taken));
    // Kept whole or not at all: a rename replaces the kept picture at once.
    const std::string kept = testing::TempDir() + name;
    // The process id keeps test programs running at the same time from writing to one another's
    // copy. It lies beside the kept file, so the rename stays within one file system.
    const std::string copy = kept + "." + std::to_string(QCoreApplication::applicationPid());
    // QFile::copy does not overwrite, so a copy left by a run with the same process id would make
    // it fail.
    QFile::remove(QString::fromStdString(copy));
    if (QFile::copy(QString::fromStdString(taken), QString::fromStdString(copy)))
        std::rename(copy.c_str(), kept.c_str());
    return image;
}

void ProgramOnX::SetUp()
{
    mXdotool = QStandardPaths::findExecutable("xdotool");
    // The skip macro returns from SetUp, so the server is not looked at when the tool is missing.
    if (mXdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed: the run on a real X server is skipped";
    if (mServer.display().empty())
        GTEST_SKIP() << mServer.problem() << ": the run on a real X server is skipped";
}

void ProgramOnX::TearDown()
{
    // Also reached after a skip or a failed launch, when the program may never have started.
    if (mProgram.state() != QProcess::NotRunning) {
        mProgram.kill();
        mProgram.waitForFinished();
    }
}

void ProgramOnX::launch(const QStringList& arguments, const QString& title, Leaks leaks)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(mServer.display()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("LSAN_OPTIONS", "suppressions=" Z_XCB_LEAK_SUPPRESSIONS);
    // Options already set are kept and the new one is appended: `verbosity=1` becomes
    // `verbosity=1:fast_unwind_on_malloc=0`.
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", (sanitizer.isEmpty() ? "" : sanitizer + ":") +
                                           (leaks == Leaks::Checked ? "fast_unwind_on_malloc=0" : "detect_leaks=0"));
    mProgram.setProcessEnvironment(environment);
    mProgram.setProcessChannelMode(QProcess::ForwardedChannels);
    mProgram.start(QString::fromStdString(binFolder()) + "/zstudio", arguments);
    ASSERT_TRUE(mProgram.waitForStarted(10000));
    // The main window, titled with the database's path.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The search prints nothing while no window matches, so an empty answer means asking
            // again; the last answer stays in mWindow.
            return !(mWindow = xdotool({"search", "--onlyvisible", "--name", title}).trimmed()).isEmpty();
        },
        30000))
        << "the window did not appear";
    // The search prints one id per line when several windows match, and the commands that follow
    // need a single one.
    mWindow = mWindow.split('\n').front();
    // Waits until the focus has arrived; keys sent earlier could go to no window or another one.
    xdotool({"windowfocus", "--sync", mWindow});
}

QString ProgramOnX::xdotool(const QStringList& arguments)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(mServer.display()));
    run.setProcessEnvironment(environment);
    run.start(mXdotool, arguments);
    // Neither a timeout nor an exit code is reported: the caller gets whatever was written,
    // perhaps nothing.
    run.waitForFinished(10000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

void ProgramOnX::keys(const QStringList& names)
{
    QStringList arguments{"key", "--delay", mKeyDelay};
    arguments.append(names);
    xdotool(arguments);
}

void ProgramOnX::type(const QString& text)
{
    xdotool({"type", "--delay", mKeyDelay, text});
}

QSize ProgramOnX::windowSize()
{
    // Starts as -1 by -1, which counts as empty, and stays so without an answer. A line
    // `WIDTH=800` gives 800, the text after its first 6 characters.
    QSize size;
    for (const QString& line : xdotool({"getwindowgeometry", "--shell", mWindow}).split('\n')) {
        if (line.startsWith("WIDTH="))
            size.setWidth(line.mid(6).toInt());
        if (line.startsWith("HEIGHT="))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

void ProgramOnX::quit()
{
    keys({"ctrl+q"});
    // On a timeout the checks below are left out and TearDown kills the program.
    ASSERT_TRUE(mProgram.waitForFinished(20000)) << "zstudio did not quit";
    EXPECT_EQ(mProgram.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(mProgram.exitCode(), 0);
}

} // namespace ZStudioHostTest
