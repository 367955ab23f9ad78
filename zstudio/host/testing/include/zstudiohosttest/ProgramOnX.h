// The zstudio program on a real X server of the test's own (Xvfb), driven through
// xdotool as a person would. SetUp skips the test, with a message, when xdotool is
// missing or no X server starts; launch starts the program and waits for its window;
// TearDown kills a program still running.
//
//     launch({"-style", "Windows", path}, "plan.zml2");
//     keys({"ctrl+s"});
//     quit();
#pragma once

#include <QImage>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

#include "ztest/XServer.h"

namespace ZStudioHostTest {

// A screenshot of the window (an X window id, or "root" for the whole screen) of the
// display, null when none could be taken. It is taken into a folder of this call's own
// (tests of other runs may take theirs at the same time) and kept, for a person to look
// at, as `name` in the tests' folder.
QImage screenshot(const std::string& display, const QString& window, const char* name);

class ProgramOnX : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Leaks are checked with full stacks (which the suppressions of the X libraries'
    // leaks match), unless the program draws a scene: the slow unwinder that gives them
    // deadlocks with Mesa's shader compiler registering its code.
    enum class Leaks { Checked, Unchecked };
    // Starts zstudio with the arguments and waits for its visible window whose title
    // holds `title`, which then gets the focus (mWindow).
    void launch(const QStringList& arguments, const QString& title, Leaks leaks = Leaks::Checked);

    // xdotool on the server's display; what it wrote.
    QString xdotool(const QStringList& arguments);
    // Keys pressed one after another at the window that has the focus, and text typed,
    // mKeyDelay milliseconds apart.
    void keys(const QStringList& names);
    void type(const QString& text);
    // The size of the program's window (empty when xdotool cannot tell).
    QSize windowSize();
    // Quits the program with Ctrl+Q and expects it to end normally, with exit code 0.
    void quit();

    QString mKeyDelay = "60";
    ZTest::XServer mServer;
    QString mXdotool;
    QProcess mProgram;
    QString mWindow;
};

} // namespace ZStudioHostTest
