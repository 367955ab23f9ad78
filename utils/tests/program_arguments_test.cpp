// The console programs' shared reading of their arguments: the usage asked for, options
// known and unknown, values, and operands that look like options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zutils/ProgramArguments.h"

namespace {

// What one reading leaves behind, copied out of the parser so that a test can compare it after the
// parser is gone.
struct Outcome {
    // What read() returned: -1 when the program should go on, 0 once help or the version was asked
    // for, 2 after a mistake.
    int end;
    std::vector<std::string> operands;
    std::string frames;
    bool quiet;
    std::string passedOn; // the value of the prefix option "--lib_*"
};

// Takes the words by value, because the program path is put in front of them and the table of
// cases must stay as it is.
Outcome readArguments(std::vector<const char*> words)
{
    words.insert(words.begin(), "/usr/bin/tool");
    // The three spellings cover the three kinds of option: a closing "=" wants a value, a bare
    // word is a flag, and a closing "*" takes whatever begins with the text before it.
    ZUtils::ProgramArguments arguments("usage: tool [--frames=<n>] [--quiet] <file>",
                                       {"--frames=", "--quiet", "--lib_*"});
    // Both streams are caught and thrown away: help, version and mistakes print, and that text is
    // checked by the later tests.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int end = arguments.read(static_cast<int>(words.size()), const_cast<char**>(words.data()));
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return {end, arguments.operands(), arguments.value("--frames="), arguments.has("--quiet"),
            arguments.value("--lib_*")};
}

TEST(ProgramArguments, ReadsOptionsAndOperands)
{
    // Words are read from left to right and the first one that ends the reading decides. "--help"
    // before "--bogus" gives 0, and "a.txt" before "-h" is still kept as an operand. Of two
    // "--frames=" the last wins, here 30, while "--frames" without its "=" is unknown and gives 2.
    const struct {
        std::vector<const char*> words;
        int end;
        std::vector<std::string> operands;
        std::string frames;
        bool quiet;
        // The default lets the rows that do not use the prefix option leave this out. The value is
        // what follows the prefix, so "--lib_filter=BM_.*" gives "filter=BM_.*".
        std::string passedOn = "";
    } cases[] = {
        {{"a.txt"}, -1, {"a.txt"}, "", false},
        {{"--frames=20", "a.txt", "--quiet", "--frames=30"}, -1, {"a.txt"}, "30", true},
        {{"--help", "--bogus"}, 0, {}, "", false},
        {{"a.txt", "-h"}, 0, {"a.txt"}, "", false},
        {{"--version", "--bogus"}, 0, {}, "", false},
        {{"--bogus", "a.txt"}, 2, {}, "", false},
        {{"-x"}, 2, {}, "", false},
        {{"--quiet=yes"}, 2, {}, "", false},
        {{"--frames"}, 2, {}, "", false},
        // A prefix option takes every argument that begins with it, and only those.
        {{"--lib_filter=BM_.*", "a.txt"}, -1, {"a.txt"}, "", false, "filter=BM_.*"},
        {{"--lib"}, 2, {}, "", false},
        // A lone "-" is an operand, and after "--" every word is one.
        {{"-", "--", "--help", "-x"}, -1, {"-", "--help", "-x"}, "", false},
    };
    for (const auto& c : cases) {
        const Outcome outcome = readArguments(c.words);
        SCOPED_TRACE(c.words.empty() ? "" : c.words[0]);
        EXPECT_EQ(outcome.end, c.end);
        EXPECT_EQ(outcome.operands, c.operands);
        EXPECT_EQ(outcome.frames, c.frames);
        EXPECT_EQ(outcome.quiet, c.quiet);
        EXPECT_EQ(outcome.passedOn, c.passedOn);
    }
}

TEST(ProgramArguments, VersionPrintsTheProgramAndTheProductVersion)
{
    ZUtils::ProgramArguments arguments("usage: tool <file>");
    // The folder is there to be dropped: "bin/tool" must appear as "tool" in the output.
    const char* version[] = {"bin/tool", "--version"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(arguments.read(2, const_cast<char**>(version)), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "tool (Halvoran) 2.3.0.249\n");
}

TEST(ProgramArguments, PrintsTheUsageOnOutputForHelpAndOnErrorsForAMistake)
{
    ZUtils::ProgramArguments arguments("usage: tool <file>");
    const char* help[] = {"bin/tool", "--help"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(arguments.read(2, const_cast<char**>(help)), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "usage: tool <file>\n");

    // A second parser, so that nothing read for the help case can affect the mistake.
    ZUtils::ProgramArguments again("usage: tool <file>");
    const char* wrong[] = {"bin/tool", "--colour=red"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(again.read(2, const_cast<char**>(wrong)), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tool: unknown option '--colour=red'\n\nusage: tool <file>\n");
    testing::internal::CaptureStderr();
    // A mistake the program finds for itself takes the same form and the same code, 2, as one
    // found by read(). The capture is started anew because fetching the text ended the one before.
    EXPECT_EQ(again.refuse("two files wanted"), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tool: two files wanted\n\nusage: tool <file>\n");
}

} // namespace
