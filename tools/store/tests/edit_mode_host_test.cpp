// The mode "edit" run by the shell host: command-option lines, edit scripts named on
// the command line with variables from "--setvar", and failing lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ztest/TestSupport.h"

namespace {

using ZTest::HostRun;

TEST(EditModeHost, CommandOptionRunsEachLineUntilQuit)
{
    ZTest::TempFolder folder;
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-c=help quit,q;quit;help"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Unknown command 'quit,q'"), std::string::npos) << run.output;
    // The line after "quit" does not run, and no prompt is written.
    EXPECT_EQ(run.output.find("Command: help"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("z >"), std::string::npos) << run.output;
}

TEST(EditModeHost, UnknownCommandFailsTheRun)
{
    ZTest::TempFolder folder;
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "--command=nosuch a b", "--command=help"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("nosuch: command not found"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Try 'help <cmd>'"), std::string::npos) << run.output;
}

TEST(EditModeHost, ScriptsSelectTheModeAndUseVariables)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "show.zes", "# shows one command\r\nhelp \\\n  ${which}\r\nhelp $(other)\n");
    HostRun run =
        ZTest::runShellHost(folder.path(), {"show.zes", "--setvar=which,quit", "--setvar=other,help,which,ignored"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Command: quit\nAbbrev:  q\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Command: help\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("There is already a variable called 'which', using its original value"),
              std::string::npos)
        << run.output;
}

TEST(EditModeHost, ScriptLineWithUnknownVariableIsAnError)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "bad.zes", "help\nhelp ${missing}\nhelp quit\n");
    HostRun run = ZTest::runShellHost(folder.path(), {"bad.zes"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Unknown variable 'missing' at character 5 in command 'help ${missing}' (line 2)"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Command: quit"), std::string::npos) << run.output;
}

TEST(EditModeHost, OddSetvarListIsRefused)
{
    ZTest::TempFolder folder;
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "--setvar=a,1,b", "-c=help"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
}

TEST(EditModeHost, ClipListAndCopyIntoAnOutputDatabase)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "a.png", "not really a picture");
    ZTest::writeText(folder / "b.txt", "words");
    HostRun source = ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=src.z2", "-c=clip b.txt"});
    ASSERT_EQ(source.exitCode, 0) << source.output;

    HostRun run =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=out.zml2", "-c=clip a.png;list;copydb src.z2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ZStore::CClip"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" a\n"), std::string::npos) << run.output;

    HostRun listed = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=out.zml2", "-c=listclip"});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find("  a                                 image/png"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("  b                                 text/plain"), std::string::npos) << listed.output;
}

TEST(EditModeHost, ScriptWithVariablesBuildsAnXMLDatabase)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "sky.png", "pixels");
    ZTest::writeText(folder / "build.zes", "# builds the database\nclip ${picture}\n");
    HostRun build = ZTest::runShellHost(folder.path(), {"build.zes", "-O=built.zml2", "--setvar=picture,sky.png"});
    ASSERT_EQ(build.exitCode, 0) << build.output;
    HostRun listed = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=built.zml2", "-c=ls"});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find(" sky\n"), std::string::npos) << listed.output;
}

} // namespace
