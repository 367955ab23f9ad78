// Every program of the build answers as a person expects on its command line: "--help"
// prints its usage on standard output and ends with 0, an option it does not know ends
// it with 2 and a message naming the option, and neither is taken for a file name (the
// run leaves its folder as it was). The programs are all those in the build's program
// folder, whatever they are, so that a program added later is checked too.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ztest/TestSupport.h"

namespace {

std::string binFolder()
{
    const char* bin = getenv("Z_TEST_BIN_DIR");
    return bin ? bin : ".";
}

// The programs of the folder: the regular, executable files that are no plug-ins.
std::vector<std::string> programsIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* entries = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(entries)) {
            const std::string name = entry->d_name;
            struct stat info {};
            if (name[0] == '.' || name.find(".so") != std::string::npos ||
                stat((folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !(info.st_mode & S_IXUSR))
                continue;
            names.push_back(name);
        }
        closedir(entries);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct ProgramRun {
    int exitCode = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

// The program run in `folder` with its own empty home and settings, no display and no
// input, for at most a minute.
ProgramRun run(const std::string& program, const std::string& folder, const std::string& argument)
{
    using ZTest::shellQuoted;
    const std::string home = folder + "/.home";
    const std::string command =
        "cd " + shellQuoted(folder) + " && HOME=" + shellQuoted(home) +
        " XDG_CONFIG_HOME=" + shellQuoted(home + "/config") + " XDG_CACHE_HOME=" + shellQuoted(home + "/cache") +
        " XDG_RUNTIME_DIR=" + shellQuoted(home) +
        " SDL_VIDEODRIVER=offscreen QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH=" + shellQuoted(binFolder()) +
        " timeout 60 " + shellQuoted(binFolder() + "/" + program) + " " + shellQuoted(argument) + " </dev/null 2>" +
        shellQuoted(home + "/errors");
    mkdir(home.c_str(), 0700);
    const ZTest::HostRun ran = ZTest::runCommand(command);
    return {ran.exitCode, ran.output, ZTest::readText(home + "/errors")};
}

// What the run left in its folder, beside the home it was given.
std::vector<std::string> leftBehind(const std::string& folder)
{
    std::vector<std::string> found;
    if (DIR* entries = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(entries)) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && name != ".home")
                found.push_back(name);
        }
        closedir(entries);
    }
    return found;
}

std::string lowered(std::string text)
{
    for (char& c : text)
        c = char(tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(Programs, TheFolderHoldsTheBuildsPrograms)
{
    const std::vector<std::string> programs = programsIn(binFolder());
    for (const char* program : {"halvoran", "zshellhost", "zconverter2", "zcomgen"})
        EXPECT_NE(std::find(programs.begin(), programs.end(), program), programs.end()) << program;
}

TEST(Programs, EveryProgramAnswersHelpWithItsUsage)
{
    for (const std::string& program : programsIn(binFolder())) {
        SCOPED_TRACE(program);
        ZTest::TempFolder folder;
        const ProgramRun help = run(program, folder.path(), "--help");
        EXPECT_EQ(help.exitCode, 0) << help.output << help.errors;
        EXPECT_NE(lowered(help.output).find("usage"), std::string::npos) << help.output << help.errors;
        EXPECT_EQ(leftBehind(folder.path()), std::vector<std::string>{});
    }
}

TEST(Programs, EveryProgramRefusesAnUnknownOptionWithTwo)
{
    for (const std::string& program : programsIn(binFolder())) {
        for (const char* option : {"--no-such-option", "-Q"}) {
            SCOPED_TRACE(program + " " + option);
            ZTest::TempFolder folder;
            const ProgramRun refused = run(program, folder.path(), option);
            EXPECT_EQ(refused.exitCode, 2) << refused.output << refused.errors;
            EXPECT_NE((refused.output + refused.errors).find(std::string(option).substr(option[1] == '-' ? 2 : 1)),
                      std::string::npos)
                << refused.output << refused.errors;
            EXPECT_EQ(leftBehind(folder.path()), std::vector<std::string>{});
        }
    }
}

} // namespace
