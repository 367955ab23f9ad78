// The mode "config" in the shell host: command lines given with --command, scripts
// named on the command line, and the commands log, runtime, help, quit and export.
// The settings they change land in the test's private configuration, which later
// runs of the host read again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ztest/TestSupport.h"

namespace {

// Runs the host once in the config mode. Several command lines can be given in one string,
// separated by semicolons. Two calls with the same folder share only what the first one stored,
// which is how these tests tell a stored setting from one that merely lasted as long as its run.
ZTest::HostRun config(const ZTest::TempFolder& folder, const std::string& commands)
{
    return ZTest::runShellHost(folder.path(), {"--mode=config", "--command=" + commands});
}

// The steps build on each other: the level set first is exported, purged and then brought back by
// the exported script, so their order matters.
TEST(ConfigMode, LogSettingsAreStoredExportedPurgedAndRestoredByTheScript)
{
    ZTest::TempFolder folder;
    ZTest::HostRun run = config(folder, "log render --level=4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // A line that changes settings prints nothing; the status appears only when there is nothing
    // to change.
    EXPECT_EQ(run.output, "");

    run = config(folder, "log render");
    // The two global values come first, then the named category. Only the level of render was
    // changed, so its verbosity equals the global one.
    EXPECT_EQ(run.output, "verbosity=low\nlevel=3\nrender : level=4, verbosity=low\n");

    // The export shows the settings from before the line's own change. (Every
    // category a library makes is stored as well: the list holds more than render.)
    run = config(folder, "log -xf.zcs --verbosity=high io");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "Exporting to f.zcs\n");
    const std::string exported = ZTest::readText(folder / "f.zcs");
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // file begins. The purge has to come first in the script: it clears what is stored before the
    // lines after it set the exported values.
    EXPECT_EQ(exported.rfind("#Logging export\n"
                             "log --purge\n"
                             "log --verbosity=low --level=3\n",
                             0),
              0u)
        << exported;
    EXPECT_NE(exported.find("\nlog render --verbosity=low --level=4\n"), std::string::npos) << exported;
    // The exporting line itself set io to high verbosity, but the export was written before that
    // change.
    EXPECT_EQ(exported.find("log io"), std::string::npos) << exported;

    run = config(folder, "log --purge");
    EXPECT_EQ(run.output, "Purging all logging categories\n");
    run = config(folder, "log");
    EXPECT_EQ(run.output.rfind("verbosity=low\nlevel=3\n", 0), 0u) << run.output;
    EXPECT_EQ(run.output.find("render :"), std::string::npos) << run.output;
    // The category io, stored by the exporting line, is purged too. The line break in front keeps
    // a longer name that merely ends in "io" from matching.
    EXPECT_EQ(run.output.find("\nio :"), std::string::npos) << run.output;

    // No mode is named here: applying the script's loader selects the config mode.
    run = ZTest::runShellHost(folder.path(), {"f.zcs"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Printed by the purge line inside the script; its other lines only change settings and stay
    // silent.
    EXPECT_EQ(run.output, "Purging all logging categories\n");
    run = config(folder, "log");
    // Level 4 can only come from the script, since the purge removed the category and the global
    // level is 3.
    EXPECT_NE(run.output.find("\nrender : level=4, verbosity=low\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\nio :"), std::string::npos) << run.output;

    // "--purge" given false does nothing and shows the status.
    run = config(folder, "log render --purge=false");
    EXPECT_EQ(run.output, "verbosity=low\nlevel=3\nrender : level=4, verbosity=low\n");
    // An unknown category is added with the global settings.
    run = config(folder, "log newcomer");
    EXPECT_EQ(run.output, "verbosity=low\nlevel=3\nnewcomer : level=3, verbosity=low\n");
}

// The value of the type option is checked while the arguments are parsed, and an accepted one is
// answered with its name.
TEST(ConfigMode, LogTypeIsAnEnumerationAndOnlyNamed)
{
    ZTest::TempFolder folder;
    ZTest::HostRun run = config(folder, "log -tnull");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "logger null\n");
    run = config(folder, "log --type=file");
    // In these tests 3 is the exit code of a run in which a command line failed.
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Error processing arguments: "), std::string::npos) << run.output;
}

TEST(ConfigMode, RuntimeStoresAndReadsBackTheChoice)
{
    ZTest::TempFolder folder;
    // Nothing stored yet: the next run uses the release runtime, and the line says so.
    ZTest::HostRun run = config(folder, "runtime");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The addition in brackets tells this state from a stored release choice, which prints
    // "Runtime is release" alone, as the cases below show.
    EXPECT_EQ(run.output, "Runtime is release (no choice stored)\n");

    struct Case {
        const char* line;
        const char* output;
    };
    // The cases run in this order on one folder. The plain "runtime" in second place proves that
    // the choice made by the run before it was stored. A false value picks the opposite:
    // "--release=false" turns the stored release into debug. Each element names its type because
    // the loop could not deduce one from bare braces.
    for (const Case& c :
         {Case{"runtime -d", "Runtime is debug\n"}, Case{"runtime", "Runtime is debug\n"},
          Case{"runtime -r", "Runtime is release\n"}, Case{"runtime --debug=false", "Runtime is release\n"},
          Case{"runtime --release=false", "Runtime is debug\n"}, Case{"runtime --release", "Runtime is release\n"}}) {
        run = config(folder, c.line);
        EXPECT_EQ(run.exitCode, 0) << c.line << run.output;
        EXPECT_EQ(run.output, c.output) << c.line;
    }
    // Both choices, or a plain argument, are refused and change nothing.
    for (const char* line : {"runtime -d -r", "runtime debug"}) {
        run = config(folder, line);
        EXPECT_EQ(run.exitCode, 3) << line << run.output;
        EXPECT_NE(run.output.find("Error processing arguments: "), std::string::npos) << line << run.output;
    }
    // The text is checked only for the pair of options, as a plain argument is refused for a
    // different reason.
    EXPECT_NE(config(folder, "runtime -d -r").output.find("Only one of "), std::string::npos);
    // The last accepted case stored release. Had "runtime -d -r" been applied in part before it
    // was refused, debug could show here.
    EXPECT_EQ(config(folder, "runtime").output, "Runtime is release\n");
}

TEST(ConfigMode, CommandLinesRunInOrderAndTheFirstFailureEndsThem)
{
    ZTest::TempFolder folder;
    // The semicolon separates two command lines, and the output follows their order.
    ZTest::HostRun run = config(folder, "runtime -r;log -tstdout");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "Runtime is release\nlogger stdout\n");

    // Command names are case-sensitive, so "Help" is unknown. The line after it would print
    // "logger stdout", and its absence below shows that it did not run.
    run = config(folder, "Help;log -tstdout");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "Unknown config command: Help\n");

    // After quit nothing more runs.
    run = config(folder, "quit;log -tstdout");
    // Quit also skips the remaining lines, but it counts as success, unlike the failure above.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
}

TEST(ConfigMode, ScriptLinesAndTheirEnds)
{
    struct Case {
        const char* name;
        // Null stands for the overlong script, which is put together in the loop.
        const char* script;
        int exitCode;
        const char* output;
    };
    const Case cases[] = {
        {"blank lines and comments", "\n   \n\t# comment\n  #log -tnull\n", 0, ""},
        {"carriage returns", "log -tnull\r\nlog -tsystem\r\n", 0, "logger null\nlogger system\n"},
        {"last line without line end", "log -tnull\nlog -tsystem", 0, "logger null\nlogger system\n"},
        {"quit ends the script", "log -tnull\nquit\nlog -tsystem\n", 0, "logger null\n"},
        {"a failing line ends the script", "log -tnull\nnosuch\nlog -tsystem\n", 3,
         "logger null\nUnknown config command: nosuch\n"},
        {"a line longer than the reader's buffer fails", nullptr, 3, "Config line longer than 1024 bytes ignored\n"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no case sees settings stored by an earlier one.
        ZTest::TempFolder folder;
        // The first line has 4 + 1100 + 7 = 1111 characters, more than the 1024 the reader
        // accepts. The second line is valid and would print "logger system"; the expected output
        // lacks it, so the overlong line ends the script.
        std::string script = c.script ? c.script : "log " + std::string(1100, 'x') + " -tnull\nlog -tsystem\n";
        ZTest::writeText(folder / "s.zcs", script);
        ZTest::HostRun run = ZTest::runShellHost(folder.path(), {"s.zcs"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << run.output;
        EXPECT_EQ(run.output, c.output) << c.name;
    }
}

TEST(ConfigMode, CommandsRunBeforeScriptsAndAFailingScriptStopsTheNext)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "one.zcs", "log -tnull\n");
    ZTest::writeText(folder / "two.zcs", "log -tsystem\n");
    ZTest::writeText(folder / "bad.zcs", "nosuch\n");
    // The scripts stand before the command on the command line, yet the command's output comes
    // first. The scripts then follow in the order in which they were named.
    ZTest::HostRun run =
        ZTest::runShellHost(folder.path(), {"one.zcs", "two.zcs", "--mode=config", "--command=log -tstdout"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "logger stdout\nlogger null\nlogger system\n");

    // Both scripts are named, but the failure in the first keeps the second from running: "logger
    // system" does not appear.
    run = ZTest::runShellHost(folder.path(), {"bad.zcs", "two.zcs"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "Unknown config command: nosuch\n");
}

TEST(ConfigMode, HelpListsTheCommandsAndPrintsTheirUsage)
{
    ZTest::TempFolder folder;
    ZTest::HostRun run = config(folder, "help");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const char* rows[] = {"Command              Description\n",
                          "-------              -----------\n",
                          "export               Exports config settings\n",
                          "help                 Prints the full list of commands\n",
                          "log                  Manipulates current logging configuration\n",
                          "quit                 Quits the config application\n",
                          "runtime              Used to manage the ZSDK runtime currently active\n",
                          "\nTry 'help <cmd>' for help on a specific command.\n"};
    // Each row is searched for on its own, so neither the order of the rows nor further commands
    // in the table matter to the test.
    for (const char* row : rows)
        EXPECT_NE(run.output.find(row), std::string::npos) << row << run.output;

    run = config(folder, "help log nosuch");
    // A name that is not found is reported in the output but does not make the command fail.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Z logging configuration manipulator\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("The options for modifications are:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Could not find command 'nosuch'\nTry 'help' to get a full list of commands.\n"),
              std::string::npos)
        << run.output;

    run = config(folder, "help help");
    // The usage of help starts with the general title, while log above brings a title of its own.
    EXPECT_EQ(run.output.rfind("Z Configuration command\nUsage: help", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("The options for help are:"), std::string::npos) << run.output;

    // -h and --help print the command's usage instead of running it.
    for (const char* line : {"runtime -h", "runtime --help"}) {
        run = config(folder, line);
        EXPECT_EQ(run.exitCode, 0) << line;
        EXPECT_NE(run.output.find("Z Configuration command"), std::string::npos) << line << run.output;
        // This text would appear if the command had been executed.
        EXPECT_EQ(run.output.find("Runtime is"), std::string::npos) << line << run.output;
    }
}

TEST(ConfigMode, ExportCopiesTheChosenSectionsIntoAConfigurationFile)
{
    ZTest::TempFolder folder;
    // Stores one value in a nested section and one directly in ZSDK, so the export can be checked
    // at both depths.
    ASSERT_EQ(config(folder, "log render --level=4;runtime -d").exitCode, 0);

    ZTest::HostRun run = config(folder, "export -fall.cfg");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string all = ZTest::readText(folder / "all.cfg");
    EXPECT_EQ(all.rfind("# ZSDK config file\n", 0), 0u) << all;
    EXPECT_NE(all.find("ZSDK.Log.Category.render.level=4\n"), std::string::npos) << all;
    EXPECT_NE(all.find("ZSDK.DebugRuntime=1\n"), std::string::npos) << all;

    // Only top-level names are compared: "ZSDK.Log" names no section.
    for (const char* line : {"export -fnone.cfg -iZSDK.Log", "export --file=none.cfg --exclude=ZSDK"}) {
        run = config(folder, line);
        EXPECT_EQ(run.exitCode, 0) << line << run.output;
        // The first line includes a name that matches no top-level section, and the second
        // excludes the section holding both values. Either way no entry of ZSDK may reach the
        // file.
        EXPECT_EQ(ZTest::readText(folder / "none.cfg").find("ZSDK."), std::string::npos) << line;
    }
    run = config(folder, "export -fsome.cfg -iZSDK");
    // The counterpart of the first line above: the top-level name itself does select the section.
    EXPECT_NE(ZTest::readText(folder / "some.cfg").find("ZSDK.DebugRuntime=1\n"), std::string::npos);

    // Without a file nothing is done, silently.
    run = config(folder, "export");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "");

    // The file store takes one file per process: a second file is refused, not
    // filled into the first.
    run = config(folder, "export -fa.cfg;export -fb.cfg");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "Cannot export into 'b.cfg': the configuration file 'a.cfg' is in use\n");
    EXPECT_TRUE(ZTest::readFile(folder / "b.cfg").empty());
}

} // namespace
