// The screen-saver launcher: its command line, the list of processes it waits for, and
// the program run in a folder of its own on a stand-in main program (which leaves a
// helper running behind it) and on the main program itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "LauncherCommandLine.h"
#include "ProcessFamily.h"
#include "zinstancelock/InstanceLock.h"
#include "zregistry/Registry.h"
#include "ztest/TestSupport.h"

namespace {

TEST(LauncherCommandLine, ReadsTheModeWordsAndKeepsTheRest)
{
    struct Case {
        const char* text;
        HV::LauncherMode mode;
        uint64_t window;
        std::vector<std::string> words;
        const char* rest;
    };
    using M = HV::LauncherMode;
    const Case cases[] = {
        {"", M::ScreenSaver, 0, {}, ""},
        {"/s", M::ScreenSaver, 0, {"/s"}, ""},
        {"/S --era=65 -x", M::ScreenSaver, 0, {"/S"}, "--era=65 -x"},
        {"other /s rest", M::ScreenSaver, 0, {"other", "/s"}, "rest"},
        {"/p 1234", M::Preview, 1234, {"/p"}, ""},
        // No number after /p: skipped, and the reading goes on.
        {"/p /s after", M::ScreenSaver, 0, {"/p", "/s"}, "after"},
        // /p takes its window after blanks only.
        {"/p:77 /s", M::ScreenSaver, 0, {"/p", "77", "/s"}, ""},
        {"/c:99", M::Settings, 99, {"/c"}, ""},
        {"/C 5 tail", M::Settings, 5, {"/C"}, "tail"},
        // Not a window: the reading ends as in screen-saver mode.
        {"/c:abc", M::ScreenSaver, 0, {"/c"}, "abc"},
        // /c as the last word is skipped.
        {"/c", M::ScreenSaver, 0, {"/c"}, ""},
    };
    for (const Case& c : cases) {
        const HV::LauncherCommandLine line = HV::parseLauncherCommandLine(c.text);
        EXPECT_EQ(line.mode, c.mode) << c.text;
        EXPECT_EQ(line.window, c.window) << c.text;
        EXPECT_EQ(line.words, c.words) << c.text;
        EXPECT_EQ(line.rest, c.rest) << c.text;
    }
}

// The family's list takes each process once and stops growing at its limit: later
// processes are not waited for.
TEST(ProcessFamily, FollowsEachProcessOnceAndAtMostAHundred)
{
    HV::ProcessFamily family;
    family.add(4000001, 0);
    family.add(4000001, 0);
    EXPECT_EQ(family.size(), 1u);
    for (pid_t pid = 4000002; pid < 4000200; ++pid)
        family.add(pid, 4000001);
    EXPECT_EQ(family.size(), HV::ProcessFamily::kMaxProcesses);
}

// The launcher run in a folder of its own, with its registry and runtime folder.
class LauncherRun : public ::testing::Test {
protected:
    ZTest::HostRun launch(const std::vector<std::string>& arguments)
    {
        return ZTest::runProgram("halvoran-screensaver", folder.path(), arguments);
    }
    void nameProgram(const std::string& program)
    {
        ZRegistry::Key key;
        ASSERT_EQ(ZRegistry::Key().create("Software\\Halvoran2\\Channel", key), ZRegistry::Status::Ok);
        ASSERT_EQ(key.setString("Screensaver", program), ZRegistry::Status::Ok);
    }
    // A stand-in main program, the shell script `body`, named as the launcher's program.
    std::string nameStandIn(const std::string& body)
    {
        const std::string program = folder / "standin.sh";
        ZTest::writeText(program, "#!/bin/sh\n" + body);
        EXPECT_EQ(chmod(program.c_str(), 0700), 0);
        nameProgram(program);
        return program;
    }
    static bool running(const std::string& pid) { return access(("/proc/" + pid).c_str(), F_OK) == 0; }

    ZTest::TempFolder folder;
    ZTest::ScopedEnvironment runtime{"XDG_RUNTIME_DIR", folder.path()};
};

TEST_F(LauncherRun, WaitsForTheProgramAndTheHelperItLeavesBehind)
{
    // The stand-in notes its arguments and ends at once, leaving a helper running.
    const std::string program = nameStandIn("echo \"$@\" > '" + (folder / "arguments") + "'\nsleep 0.4 &\necho $! > '" +
                                            (folder / "helper") + "'\n");

    const ZTest::HostRun run = launch({"/s", "--era=65"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Running \"" + program + "\" --era=65 --screensaver"), std::string::npos) << run.output;
    EXPECT_EQ(ZTest::readFile(folder / "arguments"),
              (std::vector<unsigned char>{'-', '-', 'e', 'r', 'a', '=', '6', '5', ' ', '-', '-', 's',
                                          'c', 'r', 'e', 'e', 'n', 's', 'a', 'v', 'e', 'r', '\n'}));
    // The helper was followed and had ended when the launcher returned.
    std::ifstream helperFile(folder / "helper");
    std::string helper;
    helperFile >> helper;
    ASSERT_FALSE(helper.empty());
    EXPECT_NE(run.output.find("Add child PID " + helper), std::string::npos) << run.output;
    EXPECT_FALSE(running(helper));
    EXPECT_NE(run.output.find("Returned 0"), std::string::npos) << run.output;
}

// The content chosen for the screen saver ("ScreensaverContent") reaches the program as
// its database; a name that is not one plain word is not handed on.
TEST_F(LauncherRun, HandsTheChosenContentOnAsTheDatabase)
{
    nameStandIn("echo \"$@\" > '" + (folder / "arguments") + "'\n");
    const struct {
        const char* content;
        const char* arguments;
    } cases[] = {{"halvoran", "--database=halvoran --era=65 --screensaver\n"},
                 {"world", "--database=world --era=65 --screensaver\n"},
                 {"", "--era=65 --screensaver\n"},
                 {"a b", "--era=65 --screensaver\n"},
                 {"../x", "--era=65 --screensaver\n"}};
    ZRegistry::Key key;
    ASSERT_EQ(ZRegistry::Key().open("Software\\Halvoran2\\Channel", key), ZRegistry::Status::Ok);
    for (const auto& c : cases) {
        ASSERT_EQ(key.setString("ScreensaverContent", c.content), ZRegistry::Status::Ok);
        const ZTest::HostRun run = launch({"/s", "--era=65"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(ZTest::readText(folder / "arguments"), c.arguments) << c.content;
    }
    key.deleteValue("ScreensaverContent");
}

TEST_F(LauncherRun, StartsTheMainProgramInScreenSaverMode)
{
    const char* bin = getenv("Z_TEST_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    nameProgram(std::string(bin) + "/halvoran");
    // The main program takes the option and runs until its database is missing (3,
    // where an unknown option would have ended it with 2).
    const ZTest::HostRun run = launch({"/s", "--fullscreen=false", "--database=absent"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("--fullscreen=false --database=absent --screensaver"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Unable to find 'root:/data/absent.z2'"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Returned 0"), std::string::npos) << run.output;
}

TEST_F(LauncherRun, EndsWithoutStartingAnythingWhenItCannot)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool key, value, mainProgramRuns;
        int exitCode;
        const char* line;
    };
    const Case cases[] = {
        {"no key", {"/s"}, false, false, false, 1, "Halvoran registry key not found"},
        {"no value", {"/s"}, true, false, false, 1, "Halvoran path not found"},
        {"a copy runs", {}, true, true, true, 1, "Another copy of Halvoran is running. Quitting."},
        // The settings' window skips the running copy's check.
        {"settings", {"/c:42"}, true, true, true, 1, "Settings mode"},
        {"preview", {"/p", "42"}, true, true, false, 255, "Preview mode"},
    };
    for (const Case& c : cases) {
        ZRegistry::Key().deleteTree("Software\\Halvoran2");
        if (c.key) {
            ZRegistry::Key key;
            ZRegistry::Key().create("Software\\Halvoran2\\Channel", key);
            if (c.value)
                key.setString("Screensaver", "/nonexistent/halvoran");
        }
        std::optional<ZInstanceLock::InstanceLock> copy;
        if (c.mainProgramRuns)
            copy.emplace("HalvoranUniqueMutex");
        const ZTest::HostRun run = launch(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.name << "\n" << run.output;
        EXPECT_EQ(run.output.find("Running"), std::string::npos) << c.name << "\n" << run.output;
    }
}

// A program that cannot be started is a failure: the launcher ends with 1, where a
// finished run ends with 0.
TEST_F(LauncherRun, AProgramThatCannotStartEndsWithOne)
{
    nameProgram(folder / "missing-program");
    const ZTest::HostRun run = launch({});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Couldn't start " + std::string(folder / "missing-program")), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Returned 1"), std::string::npos) << run.output;
}

} // namespace
