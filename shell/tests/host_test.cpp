// The shell host program, run as a separate process: its usage, its version, and a
// mode installed by a test plug-in whose registry is named on its command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>

#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ztest/ChildProcess.h"
#include "ztest/TestSupport.h"

extern char** environ;

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

struct HostRun {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

std::string binFolder()
{
    return getenv("Z_TEST_BIN_DIR");
}

// Runs a host program with the arguments, from `folder` when one is given; its
// libraries come from the build's folder even when the program is a copy.
HostRun runProgram(std::string program, std::vector<std::string> arguments, const std::string& folder = "")
{
    HostRun run;
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (strncmp(*entry, "LD_LIBRARY_PATH=", 16) != 0)
            environment.push_back(*entry);
    environment.push_back("LD_LIBRARY_PATH=" + binFolder());
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    run.output = ZTest::readToEnd(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

HostRun runHost(std::vector<std::string> arguments)
{
    return runProgram(binFolder() + "/zshellhost", arguments);
}

// A copy of the host program in <root>/bin of a new folder, so that its installation
// folder ("root:") is that folder; removed with everything in it at the end. The
// root's name has no dot: the host names a file in it after it.
class HostCopy {
public:
    HostCopy()
    {
        mkdir(root.c_str(), 0755);
        mkdir((root + "/bin").c_str(), 0755);
        mkdir((root + "/win32").c_str(), 0755);
        mkdir((root + "/work").c_str(), 0755);
        program = root + "/bin/zshellhost";
        std::ifstream in(binFolder() + "/zshellhost", std::ios::binary);
        std::ofstream(program, std::ios::binary) << in.rdbuf();
        chmod(program.c_str(), 0755);
    }
    void write(const std::string& relative, const std::string& text) { std::ofstream(root + "/" + relative) << text; }
    HostRun run(const std::string& folder = "") { return runProgram(program, {}, folder); }

    ZTest::TempFolder folder;
    std::string root = folder / "zshellhost";
    std::string program;
};

TEST(ShellHost, PrintsItsUsage)
{
    HostRun run = runHost({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output,
                AllOf(HasSubstr("Usage: zshellhost [OPTION...] [input...]"), HasSubstr("    -M, --mode=[mode]"),
                      HasSubstr("Available modes are:"), HasSubstr("    .zcom      A Z com registry file\n")));
}

// The usage message lists every mode that "--mode" alone lists, in the same order.
TEST(ShellHost, TheUsageListsEveryModeThatModeListsAlone)
{
    auto modesOf = [](const std::string& output) {
        std::vector<std::string> names;
        const size_t start = output.find("Available modes are:\n\n");
        const size_t end = output.find("\nSupported input file types are:", start);
        if (start == std::string::npos || end == std::string::npos)
            return names;
        std::istringstream lines(output.substr(start, end - start));
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line))
            if (line.rfind("    ", 0) == 0)
                names.push_back(line.substr(4, line.find(' ', 4) - 4));
        return names;
    };
    const std::vector<std::string> listed = modesOf(runHost({"--mode"}).output);
    EXPECT_EQ(modesOf(runHost({"--help"}).output), listed);
    for (const char* mode : {"run", "view", "config", "edit", "filetypes"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), mode), listed.end()) << mode;
}

TEST(ShellHost, PrintsItsVersion)
{
    HostRun run = runHost({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("zshellhost: Z application framework version 2.3.0.249.\n"));
}

TEST(ShellHost, RunsAModeOfAPlugin)
{
    std::string registry = binFolder() + "/zshelltest.zcom";
    HostRun run = runHost({registry, "--mode=shelltest", "-gbonjour"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("shelltest: bonjour, 1 inputs\n"));

    run = runHost({registry, "shelltest"});
    EXPECT_EQ(run.exitCode, 2) << "a registry input is a file, so the mode word is an input";
    EXPECT_THAT(run.output, HasSubstr("Unable to find 'shelltest'"));
}

TEST(ShellHost, ExitCodesOfTheFailingPhase)
{
    HostRun run = runHost({"--mode=nosuch"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("Mode 'nosuch' not found"));

    run = runHost({});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_THAT(run.output, AllOf(HasSubstr("Nothing to do"), Not(HasSubstr("Usage:"))));
}

TEST(ShellHost, ArgumentFilesFromTheInstallationFolder)
{
    HostCopy host;
    ASSERT_FALSE(host.root.empty());

    // Without an argument file there is nothing to do.
    HostRun run = host.run();
    EXPECT_EQ(run.exitCode, 3) << run.output;

    // "<program>.zap" in "root:/win32" holds the arguments.
    host.write("win32/zshellhost.zap", binFolder() + "/zshelltest.zcom\n  --mode=shelltest\t-gfromzap\n");
    run = host.run();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("shelltest: fromzap, 1 inputs\n"));
    std::filesystem::remove(host.root + "/win32/zshellhost.zap");

    // Else "<installation folder's name>.zap".
    std::string rootName = std::filesystem::path(host.root).filename();
    host.write(rootName + ".zap", "--mode=nosuch");
    run = host.run();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("Mode 'nosuch' not found"));
    std::filesystem::remove(host.root + "/" + rootName + ".zap");

    // The current folder is not searched: its files could name registries to load.
    host.write("work/zshellhost.zap", "--mode=nosuch");
    run = host.run(host.root + "/work");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_THAT(run.output, AllOf(HasSubstr("Nothing to do"), Not(HasSubstr("nosuch"))));
}

} // namespace
