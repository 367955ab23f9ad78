// Every program of the build answers as a person expects on its command line: "--help"
// prints its usage on standard output and ends with 0, "--version" prints the product's
// version and ends with 0, an option it does not know ends it with 2 and a message
// naming the option, and none of them is taken for a file name or writes anything: not
// into the folder it runs in, nor into its home, its settings, its runtime folder or
// its temporary folder. Asking for the usage or the version prints no error either.
//
// The programs are all those in the test build's program folder, whatever they are, so
// that a program added later is checked too; the test build makes the benchmarks as well,
// and its folder must hold every program and benchmark the build declares
// (Z_EXECUTABLES_LIST), the same that the optimised build makes.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ztest/TestSupport.h"
#include "zutils/ProductVersion.h"

namespace {

std::string testBinFolder()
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

// Everything below the folder, as paths relative to it ("config", "config/zsdk.reg").
std::vector<std::string> contentsOf(const std::string& folder, const std::string& prefix = std::string())
{
    std::vector<std::string> found;
    if (DIR* entries = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(entries)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            found.push_back(prefix + name);
            struct stat info {};
            if (lstat((folder + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                const std::vector<std::string> below = contentsOf(folder + "/" + name, prefix + name + "/");
                found.insert(found.end(), below.begin(), below.end());
            }
        }
        closedir(entries);
    }
    std::sort(found.begin(), found.end());
    return found;
}

struct ProgramRun {
    int exitCode = -1;
    std::string output;            // standard output
    std::string errors;            // standard error
    std::vector<std::string> left; // what the run wrote, below the folders it was given
};

// The program of `bin` run with the argument in an empty folder, with its own empty
// home, settings, cache, runtime and temporary folders, no display and no input, for
// at most a minute.
ProgramRun run(const std::string& bin, const std::string& program, const std::string& argument)
{
    using ZTest::shellQuoted;
    ZTest::TempFolder root;
    for (const char* folder : {"work", "home", "runtime", "tmp"})
        mkdir((root / folder).c_str(), 0700);
    const std::string home = root / "home";
    const std::string command =
        "cd " + shellQuoted(root / "work") + " && HOME=" + shellQuoted(home) +
        " XDG_CONFIG_HOME=" + shellQuoted(home + "/config") + " XDG_CACHE_HOME=" + shellQuoted(home + "/cache") +
        " XDG_DATA_HOME=" + shellQuoted(home + "/data") + " XDG_RUNTIME_DIR=" + shellQuoted(root / "runtime") +
        " TMPDIR=" + shellQuoted(root / "tmp") +
        " SDL_VIDEODRIVER=offscreen QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH=" + shellQuoted(bin) + " timeout 60 " +
        shellQuoted(bin + "/" + program) + " " + shellQuoted(argument) + " </dev/null 2>" +
        shellQuoted(root / "errors");
    const ZTest::HostRun ran = ZTest::runCommand(command);
    ProgramRun result{ran.exitCode, ran.output, ZTest::readText(root / "errors"), {}};
    for (const char* folder : {"work", "home", "runtime", "tmp"})
        for (const std::string& written : contentsOf(root / folder))
            result.left.push_back(std::string(folder) + "/" + written);
    // The user's base folders themselves, made empty (the "localdata:" scheme makes its
    // folder when its handler is created, as the usage's list of schemes does), hold
    // nothing of the run.
    for (const char* base : {"home/config", "home/cache", "home/data"}) {
        const auto below = [&](const std::string& path) { return path.rfind(std::string(base) + "/", 0) == 0; };
        if (std::none_of(result.left.begin(), result.left.end(), below))
            result.left.erase(std::remove(result.left.begin(), result.left.end(), base), result.left.end());
    }
    return result;
}

std::string lowered(std::string text)
{
    for (char& c : text)
        c = char(tolower(static_cast<unsigned char>(c)));
    return text;
}

// The programs and benchmarks the build declares, one name a line.
std::vector<std::string> declaredExecutables()
{
    std::istringstream lines(ZTest::readText(Z_EXECUTABLES_LIST));
    std::vector<std::string> names;
    for (std::string name; std::getline(lines, name);)
        if (!name.empty())
            names.push_back(name);
    return names;
}

TEST(Programs, TheFolderHoldsTheBuildsPrograms)
{
    const std::vector<std::string> programs = programsIn(testBinFolder());
    for (const char* program : {"halvoran", "zshellhost", "zconverter2", "zcomgen"})
        EXPECT_NE(std::find(programs.begin(), programs.end(), program), programs.end()) << program;
}

TEST(Programs, TheFolderHoldsEveryProgramAndBenchmarkTheBuildDeclares)
{
    const std::vector<std::string> made = programsIn(testBinFolder());
    const std::vector<std::string> declared = declaredExecutables();
    ASSERT_GT(declared.size(), 40u) << Z_EXECUTABLES_LIST;
    for (const std::string& name : declared)
        EXPECT_NE(std::find(made.begin(), made.end(), name), made.end())
            << name << " is not in " << testBinFolder() << " (configured without the benchmarks?)";
}

TEST(Programs, EveryProgramAnswersHelpWithItsUsage)
{
    const std::string bin = testBinFolder();
    for (const std::string& program : programsIn(bin)) {
        SCOPED_TRACE(program);
        const ProgramRun help = run(bin, program, "--help");
        EXPECT_EQ(help.exitCode, 0) << help.output << help.errors;
        EXPECT_NE(lowered(help.output).find("usage"), std::string::npos) << help.output << help.errors;
        EXPECT_EQ(help.errors, "");
        EXPECT_EQ(help.left, std::vector<std::string>{});
    }
}

TEST(Programs, EveryProgramAnswersVersionWithTheProductsVersion)
{
    const std::string bin = testBinFolder();
    for (const std::string& program : programsIn(bin)) {
        SCOPED_TRACE(program);
        const ProgramRun version = run(bin, program, "--version");
        EXPECT_EQ(version.exitCode, 0) << version.output << version.errors;
        EXPECT_NE(version.output.find(ZUtils::kProductVersion), std::string::npos) << version.output << version.errors;
        EXPECT_EQ(version.errors, "");
        EXPECT_EQ(version.left, std::vector<std::string>{});
    }
}

TEST(Programs, EveryProgramRefusesAnUnknownOptionWithTwo)
{
    const std::string bin = testBinFolder();
    for (const std::string& program : programsIn(bin)) {
        for (const char* option : {"--no-such-option", "-Q"}) {
            SCOPED_TRACE(program + " " + option);
            const ProgramRun refused = run(bin, program, option);
            EXPECT_EQ(refused.exitCode, 2) << refused.output << refused.errors;
            EXPECT_NE((refused.output + refused.errors).find(std::string(option).substr(option[1] == '-' ? 2 : 1)),
                      std::string::npos)
                << refused.output << refused.errors;
            EXPECT_EQ(refused.left, std::vector<std::string>{});
        }
    }
}

} // namespace
