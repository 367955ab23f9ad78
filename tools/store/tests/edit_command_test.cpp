// The command base, the edit context's command look-up, and the commands "help" and
// "quit", run against a context that keeps what they write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditContextImpl.h"
#include "FakeEditContext.h"
#include "HelpQuitCommands.h"
#include "zeditcommand/EditCommandBase.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretools/StoreTools.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Ptr.h"

namespace {

using ZStoreToolsTest::FakeEditContext;
using ZStoreToolsTest::execute;

// A command that records its runs; "probe" needs an output database, "echo" has no
// abbreviation, and "pr" (the probe's abbreviation) is also the word of "later".
std::vector<std::string> sRuns;

// Its run() returns kInvalidData, which is neither success nor the kFailure of a refused command,
// so a test can tell that execute() passed on the result of run() itself. The recorded line holds
// the flag and the number of arguments.
class ProbeCommand final : public ZStore::EditCommandBase {
public:
    ProbeCommand()
    {
        // The order is command word, abbreviation, one-line description, argument pattern and the
        // longer text for the usage.
        init("probe", "pr", "Probe the base.", "=word:Words", "Probes the command base.");
        // From none to two words after the command: "pr a b" runs, while "probe a b c" is refused
        // before run().
        limitArguments(0, 2);
        // The option answers to "-f" and appears as "flag" in the usage. The pointer is kept so
        // that run() can read the parsed value.
        mFlag = addBoolOption("f-flag", "A flag", false);
        requireOutput(true);
    }
    ZUtils::Result run(ZStore::EditContext*) override
    {
        // Gives "probe -f 0" for "probe -f" and "probe 0" for the bare word: the option is not
        // counted as an argument.
        sRuns.push_back(std::string("probe") + (mFlag->getValue() ? " -f" : "") + " " +
                        std::to_string(arguments()->getCount()));
        return ZUtils::kInvalidData;
    }

private:
    ZUtils::Ptr<ZShell::BoolOption> mFlag;
};

class EchoCommand final : public ZStore::EditCommandBase {
public:
    // With a null abbreviation shortName() falls back to the word, and the table of "help" leaves
    // that column blank.
    EchoCommand() { init("echo", nullptr, "Echo.", "=text:Text", "Echoes."); }
    ZUtils::Result run(ZStore::EditContext*) override
    {
        sRuns.push_back("echo");
        return ZUtils::kSuccess;
    }
};

// Its word "pr" collides with the probe's abbreviation, so looking up "pr" must choose between the
// two. The class can still be reached as "later".
class LaterCommand final : public ZStore::EditCommandBase {
public:
    LaterCommand() { init("pr", "later", "Shadowed by the probe's abbreviation.", nullptr, "Later."); }
    ZUtils::Result run(ZStore::EditContext*) override
    {
        sRuns.push_back("later");
        return ZUtils::kSuccess;
    }
};

template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
// These namespace-scope objects register their classes before main() starts. That is how the real
// edit context and "help" find the commands without a test handing them over.
const Plain<ProbeCommand> sProbe(ZUtils::UUID::literal("{3D5C1C10-6A43-4E39-9E1B-7B1F0A000001}"),
                                 "ZStoreToolsTest::ProbeCommand", "ProbeCommand", "storetools_tests", 0);
const Plain<EchoCommand> sEcho(ZUtils::UUID::literal("{3D5C1C10-6A43-4E39-9E1B-7B1F0A000002}"),
                               "ZStoreToolsTest::EchoCommand", "EchoCommand", "storetools_tests", 1);
const Plain<LaterCommand> sLater(ZUtils::UUID::literal("{3D5C1C10-6A43-4E39-9E1B-7B1F0A000003}"),
                                 "ZStoreToolsTest::LaterCommand", "LaterCommand", "storetools_tests", 2);

TEST(EditCommandBase, NamesAndUsage)
{
    auto echo = ZUtils::make<EchoCommand>();
    EXPECT_STREQ(echo->name(), "echo");
    EXPECT_STREQ(echo->shortName(), "echo");
    EXPECT_STREQ(echo->description(), "Echo.");
    auto probe = ZUtils::make<ProbeCommand>();
    EXPECT_STREQ(probe->shortName(), "pr");
    const char* usage = probe->usage();
    EXPECT_NE(std::string(usage).find("Probes the command base."), std::string::npos) << usage;
    EXPECT_NE(std::string(usage).find("flag"), std::string::npos) << usage;
    // Compares the two pointers, not the characters: a second call must return the same buffer and
    // not build the usage again.
    EXPECT_EQ(probe->usage(), usage); // made once
}

TEST(EditCommandBase, ExecuteChecksWordsAndOutputDatabase)
{
    auto probe = ZUtils::make<ProbeCommand>();
    auto context = ZUtils::make<FakeEditContext>();
    // The record is shared by all tests of the program, so each test that reads it empties it
    // first.
    sRuns.clear();

    // No output database: the brief usage with the error, and no run.
    EXPECT_EQ(execute(probe.get(), context.get(), {"probe"}), ZUtils::kFailure);
    EXPECT_NE(context->error().find("Error processing arguments: probe requires an output database"), std::string::npos)
        << context->error();
    EXPECT_TRUE(sRuns.empty());

    // The database is never opened here: having one in the context is enough to satisfy
    // requireOutput().
    context->outputDatabase = ZUtils::Ptr<ZStore::Database>(ZStore::CMemoryDatabase::kCLSID);
    ASSERT_TRUE(context->outputDatabase);
    struct Case {
        std::vector<const char*> words;
        bool runs;
        const char* error;
    };
    // The first two cases run and carry no message; the error pointer is read only for cases that
    // must not run. Unknown options are reported without their dashes, and "--help" is as unknown
    // as any other.
    const Case cases[] = {
        {{"pr", "a", "b"}, true, nullptr},
        {{"probe", "-f"}, true, nullptr},
        {{"probe", "a", "b", "c"}, false, "must have"},
        {{"probe", "--unknown"}, false, "Unknown option 'unknown'"},
        {{"probe", "--help"}, false, "Unknown option 'help'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.back());
        sRuns.clear();
        // A new context per case keeps the error output apart, so a message from one case cannot
        // satisfy the next. The command object is the same throughout, which also shows that a
        // refused call does not spoil later ones.
        auto fresh = ZUtils::make<FakeEditContext>();
        fresh->outputDatabase = context->outputDatabase;
        ZUtils::Result result = execute(probe.get(), fresh.get(), c.words);
        EXPECT_EQ(sRuns.size(), c.runs ? 1u : 0u);
        if (c.runs) {
            EXPECT_EQ(result, ZUtils::kInvalidData); // run's own result, unchanged
            EXPECT_EQ(fresh->error(), "");
        } else {
            EXPECT_TRUE(ZUtils::failed(result));
            EXPECT_NE(fresh->error().find(c.error), std::string::npos) << fresh->error();
        }
    }
    // Values do not carry over from one run to the next.
    sRuns.clear();
    // The order matters: the run with "-f" comes first, so a flag or argument that was not reset
    // would show in the second line.
    execute(probe.get(), context.get(), {"probe", "-f"});
    execute(probe.get(), context.get(), {"probe"});
    EXPECT_EQ(sRuns, (std::vector<std::string>{"probe -f 0", "probe 0"}));
}

TEST(EditContext, FindsCommandsByAbbreviationThenNameInListOrder)
{
    // The real context rather than the fake one, since the look-up of commands is what is tested.
    auto context = ZUtils::make<ZStore::EditContextImpl>();
    ZUtils::Ptr<ZStore::Database> database(ZStore::CMemoryDatabase::kCLSID);
    ASSERT_TRUE(database);
    sRuns.clear();
    const char* echo[] = {"echo", "x"};
    EXPECT_EQ(context->runCommand(2, echo), ZUtils::kSuccess);
    // "pr" is the probe's abbreviation and the later command's word: the probe is
    // made first and wins (and fails for want of an output database).
    const char* pr[] = {"pr"};
    // kFailure shows which command was chosen: LaterCommand would have succeeded and recorded a
    // run. The probe is stopped before run(), so it leaves no entry in the list compared below.
    EXPECT_EQ(context->runCommand(1, pr), ZUtils::kFailure);
    const char* later[] = {"later"};
    EXPECT_EQ(context->runCommand(1, later), ZUtils::kSuccess);
    EXPECT_EQ(sRuns, (std::vector<std::string>{"echo", "later"}));

    // Additions are counted: after adding the same database twice, two removals succeed and the
    // third fails.
    EXPECT_EQ(context->addInputDatabase(database.get()), ZUtils::kSuccess);
    EXPECT_EQ(context->addInputDatabase(database.get()), ZUtils::kSuccess);
    EXPECT_EQ(context->removeInputDatabase(database.get()), ZUtils::kSuccess);
    EXPECT_EQ(context->removeInputDatabase(database.get()), ZUtils::kSuccess);
    EXPECT_EQ(context->removeInputDatabase(database.get()), ZUtils::kFailure);
}

TEST(HelpCommand, TableAndNamedCommands)
{
    auto help = ZUtils::make<ZStore::HelpCommand>();
    auto context = ZUtils::make<FakeEditContext>();
    ASSERT_EQ(execute(help.get(), context.get(), {"help"}), ZUtils::kSuccess);
    std::string table = context->output();
    // The text must not be longer than the width, because the subtraction is unsigned and would
    // wrap to a huge count. The names used here all fit their columns.
    auto pad = [](std::string text, size_t width) { return text + std::string(width - text.size(), ' '); };
    // Without the library column, its blanks remain.
    auto row = [&](const std::string& name, const std::string& abbreviation, const std::string& description) {
        return pad(name, 20) + " " + pad(abbreviation, 10) + "  " + description;
    };
    // rfind with position 0 requires the table to begin with these two lines, the headings and the
    // rule under them.
    EXPECT_EQ(table.rfind(row("Command", "Abbrev", "Description\n") + row("-------", "------", "-----------\n"), 0), 0u)
        << table;
    // Sorted by word; an abbreviation equal to the word shows as empty.
    size_t echo = table.find(row("echo", "", "Echo.     \n"));
    size_t helpRow = table.find(row("help", "?", "Provide help on other commands.\n"));
    size_t quit = table.find(row("quit", "q", "Exit edit mode.\n"));
    EXPECT_NE(echo, std::string::npos) << table;
    EXPECT_LT(echo, helpRow);
    EXPECT_LT(helpRow, quit);
    // Needed beside the comparisons: a missing row gives npos, the largest size_t, so "helpRow <
    // quit" would hold even without a quit row.
    EXPECT_NE(quit, std::string::npos) << table;
    EXPECT_NE(table.find("\n\nTry 'help <cmd>' for help on a specific command.\n"), std::string::npos);

    auto named = ZUtils::make<FakeEditContext>();
    // Asks for the same command by word and by abbreviation, for an unknown one, and for "help" by
    // its abbreviation. The unknown name is reported in the normal output, and the command still
    // succeeds and goes on to the next word.
    ASSERT_EQ(execute(help.get(), named.get(), {"help", "-l", "quit", "q", "nothing", "?"}), ZUtils::kSuccess);
    std::string text = named->output();
    EXPECT_EQ(text.rfind("Command: quit\nAbbrev:  q\nLibrary: zstoretools\n\n", 0), 0u) << text;
    // The search starts at 1 to pass over the entry at position 0, so a hit proves that "q"
    // printed the command a second time.
    size_t second = text.find("Command: quit", 1);
    EXPECT_NE(second, std::string::npos);
    EXPECT_NE(text.find("Unknown command 'nothing'\n"), std::string::npos);
    EXPECT_NE(text.find("Command: help\nAbbrev:  ?\n"), std::string::npos);

    auto withLibrary = ZUtils::make<FakeEditContext>();
    ASSERT_EQ(execute(help.get(), withLibrary.get(), {"help", "-l"}), ZUtils::kSuccess);
    // With "-l" and no names the table gains a library column 14 wide between abbreviation and
    // description. The empty line after the quit row marks it as the last one.
    EXPECT_NE(withLibrary->output().find(pad("quit", 20) + " " + pad("q", 10) + " " + pad("zstoretools", 14) + " " +
                                         "Exit edit mode.\n\n"),
              std::string::npos)
        << withLibrary->output();
}

TEST(QuitCommand, QuitsAndRefusesWords)
{
    auto quit = ZUtils::make<ZStore::QuitCommand>();
    auto context = ZUtils::make<FakeEditContext>();
    // An extra word is refused before the command acts, so the context is not told to quit. The
    // same context then quits on the bare abbreviation, which shows that the earlier refusal has
    // no lasting effect.
    EXPECT_TRUE(ZUtils::failed(execute(quit.get(), context.get(), {"q", "now"})));
    EXPECT_FALSE(context->quitting);
    EXPECT_NE(context->error().find("Error processing arguments"), std::string::npos);
    EXPECT_EQ(execute(quit.get(), context.get(), {"q"}), ZUtils::kSuccess);
    EXPECT_TRUE(context->quitting);
}

} // namespace
