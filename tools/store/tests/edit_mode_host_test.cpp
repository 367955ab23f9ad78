// The mode "edit" run by the shell host: command-option lines, edit scripts named on
// the command line with variables from "--setvar", failing lines, deletions by name or
// number, and inputs that are missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// "-O" takes the word after it as "-O=" does; the clip is in the file written, and
// the word is no input.
TEST(EditModeHost, OutOptionTakesTheNextWord)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "b.txt", "words");
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-O", "out.zml2", "-c=clip b.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("requires a value"), std::string::npos) << run.output;
    EXPECT_NE(ZTest::readText(folder / "out.zml2").find("<string name=\"value\">b</string>"), std::string::npos);
    HostRun listed = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o", "out.zml2", "-c=listclip"});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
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

TEST(EditModeHost, DeleteTakesOnlyNamesAndWholeNumbers)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "a.txt", "first");
    ZTest::writeText(folder / "b.txt", "second");
    HostRun made = ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=db.zml2", "-c=clip a.txt;clip b.txt"});
    ASSERT_EQ(made.exitCode, 0) << made.output;

    // Words that begin with a number but are none (every object id the database could
    // have, then hexadecimal) name no object: nothing is deleted, and each is reported.
    std::string words;
    for (int oid = 1; oid <= 32; ++oid)
        words += " " + std::to_string(oid) + "nosuchname";
    HostRun kept = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=db.zml2", "-c=delete" + words + " 0x1junk"});
    EXPECT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_NE(kept.output.find("object '5nosuchname' not found"), std::string::npos) << kept.output;
    EXPECT_NE(kept.output.find("object '0x1junk' not found"), std::string::npos) << kept.output;
    HostRun listed = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=db.zml2", "-c=listclip"});
    EXPECT_NE(listed.output.find("  a "), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("  b "), std::string::npos) << listed.output;

    // A name deletes its object, read back from the file.
    HostRun deleted = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=db.zml2", "-c=delete b"});
    EXPECT_EQ(deleted.exitCode, 0) << deleted.output;
    listed = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=db.zml2", "-c=listclip"});
    EXPECT_NE(listed.output.find("  a "), std::string::npos) << listed.output;
    EXPECT_EQ(listed.output.find("  b "), std::string::npos) << listed.output;
}

TEST(EditModeHost, AMissingInputFailsWithItsName)
{
    // The mode is named by the option, so the first word is an input: a script or a
    // database that is not there is an error, not the interactive prompt or a run on
    // nothing.
    const std::vector<std::vector<std::string>> cases = {
        {"--mode=script", "nosuch.zs"},
        {"--mode=edit", "nosuch.zes"},
        {"--mode=edit", "nosuch.zml2", "-c=list"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(arguments[1]);
        ZTest::TempFolder folder;
        HostRun run = ZTest::runShellHost(folder.path(), arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("Unable to find '" + arguments[1] + "'"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(" >"), std::string::npos) << run.output;
        struct stat info {};
        EXPECT_NE(stat((folder / arguments[1]).c_str(), &info), 0) << "made by the run";
    }
}

// Loading the demo planet's scene makes its ocean renderer, which keeps a cube texture
// in a memory database of its own: listing the file shows the file's objects only.
TEST(EditModeHost, ListShowsOnlyWhatTheDatabaseHolds)
{
    ZTest::TempFolder folder;
    // The tests run in their source folder.
    const std::string scene = ZTest::readText("../../../code/client/demoplanet/data/demoplanet-scene.zml2");
    ASSERT_NE(scene.find("HV::COceanRenderer"), std::string::npos);
    ZTest::writeText(folder / "scene.zml2", scene);
    HostRun listed = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=scene.zml2", "-c=list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find("HV::COceanRenderer"), std::string::npos) << listed.output;
    EXPECT_EQ(listed.output.find("envmapCubeRenderTexture"), std::string::npos) << listed.output;
}

} // namespace
