// The console's line handling: variables, word splitting, comments, backslash
// continuation and scripts read from a stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditScriptRunner.h"
#include "FakeEditContext.h"
#include "zio/Streams.h"
#include "ziotest/MemoryMedia.h"
#include "ztest/LogRecorder.h"
#include "zutils/Ptr.h"

namespace {

using Lines = std::vector<std::vector<std::string>>;

// Pairs a fake context, which records the command lines it is given, with a runner that already
// knows five variables. The runner gets a raw pointer, so the context is declared first: it exists
// before the runner and is destroyed after it.
struct Runner {
    ZUtils::Ptr<ZStoreToolsTest::FakeEditContext> context = ZUtils::make<ZStoreToolsTest::FakeEditContext>();
    ZStore::EditScriptRunner runner;

    Runner()
    {
        runner.setContext(context.get());
        runner.setVariable("x", "ex");
        runner.setVariable("db", "out.z2");
        // Stored as written and expanded only on use: "${nested}" becomes "<${x}-${db}>", and the
        // scan then turns that into "<ex-out.z2>".
        runner.setVariable("nested", "<${x}-${db}>");
        // Begins with its reference, unlike "nested". The first character of an inserted value is
        // passed over, so this '$' is never seen as the start of a variable.
        runner.setVariable("leading", "${x}");
        // The reference sits behind the 'a', where the scan does reach it. Every round inserts
        // another "a${self}", so the runner has to give up with an error instead of looping.
        runner.setVariable("self", "a${self}");
    }

    // Runs the text as a script, not as console input. A stream that cannot be opened also gives
    // kFailure, so a test expecting that result should check the recorded lines too.
    ZUtils::Result script(const std::string& text)
    {
        auto media = ZUtils::make<ZIOTest::MemoryMedia>(text, "application/x-zes-script");
        ZUtils::Ptr<ZIO::ReadStream> stream;
        if (ZUtils::failed(media->openRead(0, 0, stream.put())))
            return ZUtils::kFailure;
        return runner.readCommands(stream.get(), false);
    }
};

struct SubstitutionCase {
    const char* line;
    bool ok;
    const char* expanded; // when ok
    const char* message;  // part of the logged message when not ok
};

TEST(EditScript, SubstitutionTable)
{
    // "$$" stands for one '$' and the scan goes on behind it, which is why "$${x}" keeps its
    // braces. A '$' without a bracket stays as it is, and a bracket must be closed by its own
    // kind. Positions in messages count from 0: in "list ${unknown} x" the '$' is character 5.
    const SubstitutionCase cases[] = {
        {"list $$", true, "list $", nullptr},
        {"a$$$$b", true, "a$$b", nullptr},
        {"copy ${x} $(db)", true, "copy ex out.z2", nullptr},
        {"cost $5 and $", true, "cost $5 and $", nullptr},
        {"$${x}", true, "${x}", nullptr},
        {"n ${nested}", true, "n <ex-out.z2>", nullptr},
        // Scanning goes on from the second character of an inserted value.
        {"n ${leading}", true, "n ${x}", nullptr},
        {"plain line", true, "plain line", nullptr},
        {"list ${unknown} x", false, nullptr,
         "Unknown variable 'unknown' at character 5 in command 'list ${unknown} x'"},
        {"list ${x", false, nullptr, "Didn't find '}' character to close variable starting at character 5"},
        {"list $(x}", false, nullptr, "Didn't find ')' character"},
        {"loop ${self}", false, nullptr, "expand without end"},
    };
    Runner run;
    for (const SubstitutionCase& c : cases) {
        SCOPED_TRACE(c.line);
        ZTest::LogRecorder log;
        // The substitution changes the string in place, so each case works on a copy.
        std::string line = c.line;
        EXPECT_EQ(run.runner.substituteVariables(line, 0), c.ok);
        if (c.ok) {
            EXPECT_EQ(line, c.expanded);
            EXPECT_TRUE(log.messages.empty());
        } else {
            EXPECT_EQ(log.count(c.message), 1u) << log.matching("");
        }
    }
}

TEST(EditScript, BadLinesAreNotRunAndNameTheirScriptLine)
{
    Runner run;
    ZTest::LogRecorder log;
    EXPECT_EQ(run.script("first\nsecond ${missing}\nthird\n"), ZStore::EditScriptRunner::kBadLine);
    EXPECT_EQ(run.context->lines, (Lines{{"first"}}));
    // Characters count from 0 and lines from 1: "second " fills characters 0 to 6, so the '$' is
    // at 7.
    EXPECT_EQ(log.count("Unknown variable 'missing' at character 7 in command 'second ${missing}' (line 2)"), 1u)
        << log.matching("");
}

TEST(EditScript, LinesSplitCommentsAndContinuations)
{
    Runner run;
    std::string text = "  list   -l\tdb.z2  \r\n"
                       "# a comment ${undefined}\n"
                       "   #indented comment\n"
                       "\n"
                       "\r\n"
                       "copy a \\\n"
                       "     b \\  \r\n"
                       "  c\n"
                       "last ${x}"; // no line end
    // Nine lines of text make three commands. The backslash after "b" still continues the line
    // although blanks and a carriage return follow it, and the last line runs without a line end.
    EXPECT_EQ(run.script(text), ZUtils::kSuccess);
    EXPECT_EQ(run.context->lines, (Lines{{"list", "-l", "db.z2"}, {"copy", "a", "b", "c"}, {"last", "ex"}}));
}

TEST(EditScript, CommentsAreNotExpanded)
{
    Runner run;
    ZTest::LogRecorder log;
    // An undefined name and an unclosed brace would each fail in a command, so comments must be
    // recognized before variables are substituted.
    EXPECT_EQ(run.script("# uses ${undefined} and ${x\n\t#${x}\n"), ZUtils::kSuccess);
    EXPECT_TRUE(run.context->lines.empty());
    EXPECT_TRUE(log.messages.empty());
}

TEST(EditScript, ScriptStopsAtTheFirstFailureAndAtQuit)
{
    Runner failing;
    // The failing command reaches the context and is recorded; the line after it does not.
    EXPECT_EQ(failing.script("one\nfail here\ntwo\n"), ZUtils::kFailure);
    EXPECT_EQ(failing.context->lines, (Lines{{"one"}, {"fail", "here"}}));

    Runner quitting;
    // "quit" is handed to the context like other commands, then ends the script with success.
    EXPECT_EQ(quitting.script("one\nquit\ntwo\n"), ZUtils::kSuccess);
    EXPECT_EQ(quitting.context->lines, (Lines{{"one"}, {"quit"}}));
}

TEST(EditScript, LinesLongerThanOneReadAndContinuedAcrossReads)
{
    Runner run;
    std::string longWord(3000, 'w');
    // The backslash lands at offset 4029 of the text and its line end at 4030. If the runner's
    // read size grows, these lengths must grow with it to keep crossing reads.
    std::string text = "first " + longWord + "\n" + std::string(1020, ' ') + "x \\\ny\n";
    EXPECT_EQ(run.script(text), ZUtils::kSuccess);
    EXPECT_EQ(run.context->lines, (Lines{{"first", longWord}, {"x", "y"}}));
}

// A megabyte of blank continued lines joins into one line, read in one pass over the
// text (each line is scanned back only to its own start), and the lines after it keep
// their numbers.
TEST(EditScript, ManyBlankContinuationLinesJoinIntoOneLine)
{
    Runner run;
    const int blank = 250000;
    std::string text = "first \\\n";
    // Even lines hold two backslashes, odd lines one. None may survive as a word, since the joined
    // command is just "first" and "second".
    for (int i = 0; i < blank; ++i)
        text += i % 2 ? " \\\n" : "\t\\ \\\n";
    text += "  second\nbad ${missing}\n";
    ZTest::LogRecorder log;
    EXPECT_EQ(run.script(text), ZStore::EditScriptRunner::kBadLine);
    EXPECT_EQ(run.context->lines, (Lines{{"first", "second"}}));
    EXPECT_EQ(log.count("(line " + std::to_string(blank + 3) + ")"), 1u) << log.matching("");
}

TEST(EditScript, InteractiveInputPromptsAndGoesOnAfterFailures)
{
    Runner run;
    auto media = ZUtils::make<ZIOTest::MemoryMedia>("fail one\nlist ${missing}\nhelp\n");
    ZUtils::Ptr<ZIO::ReadStream> stream;
    ASSERT_TRUE(ZUtils::succeeded(media->openRead(0, 0, stream.put())));
    ZTest::LogRecorder log;
    // With true for interactive, neither the failed command nor the bad line ends the reading, and
    // the end of the stream counts as success. The bad line still never reaches the context.
    EXPECT_EQ(run.runner.readCommands(stream.get(), true), ZUtils::kSuccess);
    EXPECT_EQ(run.context->lines, (Lines{{"fail", "one"}, {"help"}}));
    EXPECT_EQ(run.context->output().rfind("z >", 0), 0u);
    // Console lines have no number.
    EXPECT_EQ(log.count("(line"), 0u);
}

} // namespace
