// The zstudio program started with DISPLAY naming an X display that does not answer:
// the usage is still shown (it needs no window), and anything else ends with a clear
// message and exit code 1, not with Qt's abort.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "zstudiohosttest/TestsOnHost.h"

namespace {

struct WithoutDisplay {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* output; // on stdout for the usage, on stderr otherwise
};

class ProgramWithoutDisplay : public testing::TestWithParam<WithoutDisplay> {};

TEST_P(ProgramWithoutDisplay, EndsWithAMessage)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    // No server listens on display 4093.
    environment.insert("DISPLAY", ":4093");
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString(ZStudioHostTest::binFolder()) + "/zstudio", GetParam().arguments);
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(program.exitCode(), GetParam().exitCode) << err.toStdString();
    EXPECT_TRUE((GetParam().exitCode == 0 ? out : err).contains(GetParam().output))
        << out.toStdString() << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgramWithoutDisplay,
                         testing::Values(WithoutDisplay{"Help", {"--help"}, 0, "Usage:"},
                                         WithoutDisplay{"Window", {}, 1, "cannot connect to the X display \":4093\""},
                                         WithoutDisplay{
                                             "Database", {"missing.z2"}, 1, "cannot connect to the X display"}),
                         [](const auto& info) { return info.param.name; });

} // namespace
