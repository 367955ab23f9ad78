// The mode "edit" run by the shell host: command-option lines, edit scripts named on
// the command line with variables from "--setvar", and failing lines.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "ztest/TestSupport.h"

namespace {

struct HostRun {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

std::string shellQuoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

void writeText(const std::string& path, const std::string& text)
{
    ZTest::writeFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// Runs the shell host from `folder` with the arguments.
HostRun runHost(const std::string& folder, const std::vector<std::string>& arguments)
{
    std::string bin = getenv("Z_TEST_BIN_DIR");
    std::string command = "cd " + shellQuoted(folder) + " && LD_LIBRARY_PATH=" + shellQuoted(bin) + " " +
                          shellQuoted(bin + "/zshellhost");
    for (const std::string& argument : arguments)
        command += " " + shellQuoted(argument);
    command += " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, count);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return run;
}

TEST(EditModeHost, CommandOptionRunsEachLineUntilQuit)
{
    ZTest::TempFolder folder;
    HostRun run = runHost(folder.path(), {"--mode=edit", "-c=help quit,q;quit;help"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Unknown command 'quit,q'"), std::string::npos) << run.output;
    // The line after "quit" does not run, and no prompt is written.
    EXPECT_EQ(run.output.find("Command: help"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("z >"), std::string::npos) << run.output;
}

TEST(EditModeHost, UnknownCommandFailsTheRun)
{
    ZTest::TempFolder folder;
    HostRun run = runHost(folder.path(), {"--mode=edit", "--command=nosuch a b", "--command=help"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("nosuch: command not found"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Try 'help <cmd>'"), std::string::npos) << run.output;
}

TEST(EditModeHost, ScriptsSelectTheModeAndUseVariables)
{
    ZTest::TempFolder folder;
    writeText(folder / "show.zes", "# shows one command\r\nhelp \\\n  ${which}\r\nhelp $(other)\n");
    HostRun run = runHost(folder.path(), {"show.zes", "--setvar=which,quit", "--setvar=other,help,which,ignored"});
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
    writeText(folder / "bad.zes", "help\nhelp ${missing}\nhelp quit\n");
    HostRun run = runHost(folder.path(), {"bad.zes"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Unknown variable 'missing' at character 5 in command 'help ${missing}' (line 2)"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Command: quit"), std::string::npos) << run.output;
}

TEST(EditModeHost, OddSetvarListIsRefused)
{
    ZTest::TempFolder folder;
    HostRun run = runHost(folder.path(), {"--mode=edit", "--setvar=a,1,b", "-c=help"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
}

TEST(EditModeHost, ClipListAndCopyIntoAnOutputDatabase)
{
    ZTest::TempFolder folder;
    writeText(folder / "a.png", "not really a picture");
    writeText(folder / "b.txt", "words");
    HostRun source = runHost(folder.path(), {"--mode=edit", "-O=src.z2", "-c=clip b.txt"});
    ASSERT_EQ(source.exitCode, 0) << source.output;

    HostRun run = runHost(folder.path(), {"--mode=edit", "-O=out.zml2", "-c=clip a.png;list;copydb src.z2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ZStore::CClip"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" a\n"), std::string::npos) << run.output;

    HostRun listed = runHost(folder.path(), {"--mode=edit", "-o=out.zml2", "-c=listclip"});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find("  a                                 image/png"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("  b                                 text/plain"), std::string::npos) << listed.output;
}

TEST(EditModeHost, ScriptWithVariablesBuildsAnXMLDatabase)
{
    ZTest::TempFolder folder;
    writeText(folder / "sky.png", "pixels");
    writeText(folder / "build.zes", "# builds the database\nclip ${picture}\n");
    HostRun build = runHost(folder.path(), {"build.zes", "-O=built.zml2", "--setvar=picture,sky.png"});
    ASSERT_EQ(build.exitCode, 0) << build.output;
    HostRun listed = runHost(folder.path(), {"--mode=edit", "-o=built.zml2", "-c=ls"});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find(" sky\n"), std::string::npos) << listed.output;
}

} // namespace
