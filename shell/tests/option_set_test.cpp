// The option set: names, the command-line syntax, lenient and strict application,
// option files, and the usage texts.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"

namespace {

using ShellTest::declare;
using ShellTest::entriesOf;
using ShellTest::parse;

// Feeds word lists to an option set and checks the option values, inputs, errors and usage texts
// that result. declare() adds a typed option, parse() hands over the words, and applyArguments()
// gives the parsed pairs to the options declared by then, leniently with false and strictly with
// true. The pairs are kept, so applying can be repeated after more options are declared. Values,
// inputs and the error text are state of the set, which is why tests that run several command
// lines call reset() between them.
class OptionSet : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(options); }

    // Fetches the set's list of inputs, which is itself an option object, and copies its entries
    // into strings that can be compared as a whole.
    std::vector<std::string> inputs()
    {
        ZUtils::Ptr<ZShell::StringListOption> list;
        options->getInputs(list.put());
        return entriesOf(list.get());
    }

    ZShell::COptions options;
};

// The first word gives the program name without folder and extension, for both kinds of slash,
// unless a name was set explicitly.
TEST_F(OptionSet, ProgramWordNamesTheProgram)
{
    parse(options.get(), {});
    EXPECT_STREQ(options->getProgramName(), "");
    parse(options.get(), {"C:\\tools\\viewer.exe"});
    EXPECT_STREQ(options->getProgramName(), "viewer");
    // An explicit name wins over the program word of a later parse.
    options->setProgramName("Viewer 2");
    parse(options.get(), {"/usr/bin/other.tar.gz"});
    EXPECT_STREQ(options->getProgramName(), "Viewer 2");
    ZUtils::Ptr<ZShell::StringListOption> list;
    options->getInputs(list.put());
    // The list of inputs still carries the name from the second parse: neither the explicit name
    // nor the later program word changed it.
    EXPECT_STREQ(list->getName(), "viewer");
}

// Runs one command line per case against the same four options and compares values, inputs and the
// error text.
TEST_F(OptionSet, ArgumentSyntax)
{
    // The letters before the first dash are short names and the part after it is the long one, so
    // this option answers to -o and --output.
    auto output = declare<ZShell::CStringOption>(options.get(), "o-output");
    auto verbose = declare<ZShell::CBoolOption>(options.get(), "v-verbose");
    auto help = declare<ZShell::CBoolOption>(options.get(), "hH?-help");
    auto path = declare<ZShell::CStringListOption>(options.get(), "PI-path");

    struct Case {
        std::initializer_list<const char*> words;
        const char* output; // null: not given
        bool verbose;
        std::vector<std::string> inputs;
        const char* error;
    };
    // A value begins after the first equals sign, so --output=a=b gives a=b. A long option does
    // not take the next word: out.z2 stays an input and the value counts as absent. An option
    // without its required value is still marked as given, with an empty value and an error. In
    // -vx the x is the value of v and does not mean true. A lone dash and an empty word vanish
    // from the inputs, while /etc/x remains one.
    const Case cases[] = {
        {{"p", "--output=a=b"}, "a=b", false, {}, ""},
        {{"p", "-o=x"}, "x", false, {}, ""},
        {{"p", "-ofile.z2"}, "file.z2", false, {}, ""},
        {{"p", "-o="}, "", false, {}, "Option 'output' requires a value"},
        {{"p", "-o"}, "", false, {}, "Option 'output' requires a value"},
        {{"p", "--output", "out.z2"}, "", false, {"out.z2"}, "Option 'output' requires a value"},
        // A lone short option that takes a value takes the word after it; after one
        // that takes none the word stays an input, in its place.
        {{"p", "in0", "-o", "out.z2", "in1"}, "out.z2", false, {"in0", "in1"}, ""},
        {{"p", "in0", "-v", "in1", "in2"}, nullptr, true, {"in0", "in1", "in2"}, ""},
        {{"p", "-o=", "out.z2"}, "", false, {"out.z2"}, "Option 'output' requires a value"},
        {{"p", "-o", "-v"}, "", true, {}, "Option 'output' requires a value"},
        {{"p", "-vx"}, nullptr, false, {}, ""},
        {{"p", "--verb"}, nullptr, true, {}, ""},
        {{"p", "-", "", "in1", "/etc/x", "in2"}, nullptr, false, {"in1", "/etc/x", "in2"}, ""},
        {{"p", "--v"}, nullptr, true, {}, ""},
    };
    for (const Case& c : cases) {
        // The options and the set are shared by the cases, so values, inputs and error of the
        // previous case have to go first.
        options->reset();
        parse(options.get(), c.words);
        // Even the lenient form reports a value that is absent; the error texts in the table come
        // from this call.
        options->applyArguments(false);
        // Labels failures with the word after the program name. Each case therefore needs at least
        // two words.
        std::string where = *(c.words.begin() + 1);
        EXPECT_EQ(output->isSet(), c.output != nullptr) << where;
        if (c.output) {
            EXPECT_STREQ(output->getValue(), c.output) << where;
        }
        EXPECT_EQ(verbose->getValue(), c.verbose) << where;
        EXPECT_EQ(inputs(), c.inputs) << where;
        EXPECT_STREQ(options->getError(), c.error) << where;
    }
    EXPECT_FALSE(path->isSet());
}

// A long name may be cut short as long as one option alone fits it.
TEST_F(OptionSet, LongNamesMayBeShortenedUnambiguously)
{
    auto verbose = declare<ZShell::CBoolOption>(options.get(), "-verbose");
    auto version = declare<ZShell::CBoolOption>(options.get(), "-version");
    ZUtils::Ptr<ZShell::Option> found;
    EXPECT_EQ(options->findOption("verb", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), static_cast<ZShell::Option*>(verbose.get()));
    // The three letters begin both verbose and version, so there is no single match. The longer
    // word after it fits neither, as shortening works in one direction only.
    EXPECT_EQ(options->findOption("ver", found.put()), ZUtils::kFailure);
    EXPECT_EQ(options->findOption("versions", found.put()), ZUtils::kFailure);
    EXPECT_EQ(options->findOption("version", found.put()), ZUtils::kSuccess);

    // On the command line an ambiguous short form is reported as unknown, with no separate
    // message.
    parse(options.get(), {"p", "--ver"});
    EXPECT_EQ(options->applyArguments(true), ZUtils::kFailure);
    EXPECT_STREQ(options->getError(), "Unknown option 'ver'");
}

// The help option can be reached by dash and by slash, and by each of its short names.
TEST_F(OptionSet, ShortNamesAndHelp)
{
    auto help = declare<ZShell::CBoolOption>(options.get(), "hH?-help");
    for (const char* word : {"-h", "-?", "-H", "--h", "/h", "/?", "/help", "--help"}) {
        options->reset();
        parse(options.get(), {"p", word});
        EXPECT_EQ(options->applyArguments(true), ZUtils::kSuccess) << word;
        EXPECT_TRUE(help->getValue()) << word;
    }
    options->reset();
    // A single dash reads the first letter as the option and the rest as its value, as with
    // -ofile.z2. The option is thus given, but its value elp does not read as true.
    parse(options.get(), {"p", "-help"});
    options->applyArguments(true);
    EXPECT_TRUE(help->isSet());
    EXPECT_FALSE(help->getValue()) << "-help is h with the value elp";

    options->reset();
    // The explicit no comes first and stays; the /? after it does not turn it into true.
    parse(options.get(), {"p", "--help=no", "/?"});
    options->applyArguments(true);
    EXPECT_FALSE(help->getValue()) << "help given already is not given again";
}

// Applies the same words several times to show what the two modes do with unknown and disabled
// options.
TEST_F(OptionSet, LenientAndStrictApplication)
{
    auto mode = declare<ZShell::CStringOption>(options.get(), "M-mode");
    auto help = declare<ZShell::CBoolOption>(options.get(), "h-help");
    auto off = declare<ZShell::CBoolOption>(options.get(), "-off");
    // Disabling keeps the option declared but closes it to the command line, which the last part
    // of the test relies on.
    off->setEnabled(false);
    // The unknown option stands before the others, so it can be seen whether application goes on
    // past it.
    parse(options.get(), {"p", "--later=1", "-Mview", "/?"});

    // The lenient pass skips what it does not know and still applies the pairs after it. This
    // allows an early look at options such as the mode before all of them are declared.
    EXPECT_EQ(options->applyArguments(false), ZUtils::kSuccess);
    EXPECT_STREQ(mode->getValue(), "view");
    EXPECT_TRUE(help->isSet());

    EXPECT_EQ(options->applyArguments(true), ZUtils::kFailure);
    EXPECT_STREQ(options->getError(), "Unknown option 'later'");
    // The mode was set by the lenient pass, so finding it unset shows that applying first clears
    // the earlier values.
    EXPECT_FALSE(mode->isSet()) << "no pair after the unknown one is applied";
    EXPECT_FALSE(help->isSet()) << "nor the help request";

    // The words are not parsed again. The kept pair --later=1 now finds its option, and applying
    // also clears the earlier error.
    auto later = declare<ZShell::CIntegerOption>(options.get(), "-later");
    EXPECT_EQ(options->applyArguments(true), ZUtils::kSuccess) << options->getError();
    EXPECT_EQ(later->getValue(), 1);
    EXPECT_STREQ(mode->getValue(), "view") << "applying again is no repeat";
    EXPECT_STREQ(options->getError(), "");

    // A disabled option is passed over in silence by the lenient pass and refused by the strict
    // one, with a text that differs from that for an unknown option.
    options->reset();
    parse(options.get(), {"p", "--off"});
    EXPECT_EQ(options->applyArguments(false), ZUtils::kSuccess);
    EXPECT_FALSE(off->isSet());
    EXPECT_EQ(options->applyArguments(true), ZUtils::kFailure);
    EXPECT_STREQ(options->getError(), "Disabled option 'off'");
}

// The first error stays until it is cleared, so a later one cannot hide what went wrong first.
TEST_F(OptionSet, ErrorsKeepTheFirstText)
{
    options->setError("first");
    options->setError("second");
    EXPECT_STREQ(options->getError(), "first");
    options->reset();
    EXPECT_FALSE(options->hasError());
    // A null text still counts as an error and gets a general wording.
    options->setError(nullptr);
    EXPECT_STREQ(options->getError(), "Unknown error");
}

// Both options claim the letter v. It stays with the one declared first, and the second is still
// found by its long name and listed in the usage.
TEST_F(OptionSet, NameClashesKeepTheFirstOwner)
{
    auto first = declare<ZShell::CBoolOption>(options.get(), "v-verbose");
    auto second = declare<ZShell::CBoolOption>(options.get(), "v-version");
    ZUtils::Ptr<ZShell::Option> found;
    ASSERT_EQ(options->findOption("v", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), static_cast<ZShell::Option*>(first.get()));
    ASSERT_EQ(options->findOption("version", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), static_cast<ZShell::Option*>(second.get()));
    auto out = ShellTest::makeLogger();
    options->printUsage(out.get(), true);
    EXPECT_NE(out->written.find("--verbose"), std::string::npos);
    EXPECT_NE(out->written.find("--version"), std::string::npos);
}

// Checks how a name text is split into short names, long names and the name shown.
TEST_F(OptionSet, NamesSpecifications)
{
    struct Case {
        const char* nameText;
        const char* displayName;
        std::vector<const char*> reachedBy;
    };
    // Before the first dash each character is a short name. After it, further dashes separate long
    // names, and the first of these is the one shown: q-one-two shows one. Without a dash the
    // letter itself is shown. In a--b the first long name is empty, so the shown name is empty and
    // the option can be found by an empty name.
    const Case cases[] = {
        {"hH?-help", "help", {"h", "H", "?", "help"}}, {"-verbose", "verbose", {"verbose"}},
        {"PI-path", "path", {"P", "I", "path"}},       {"x", "x", {"x"}},
        {"q-one-two", "one", {"q", "one", "two"}},     {"a--b", "", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        // With a new set for each case, a name can be found only through the option of that case.
        ZShell::COptions set;
        auto option = declare<ZShell::CBoolOption>(set.get(), c.nameText);
        EXPECT_STREQ(option->getName(), c.displayName) << c.nameText;
        for (const char* name : c.reachedBy) {
            ZUtils::Ptr<ZShell::Option> found;
            EXPECT_EQ(set->findOption(name, found.put()), ZUtils::kSuccess) << c.nameText << " " << name;
        }
    }
    auto unnamed = declare<ZShell::CBoolOption>(options.get(), "");
    // The name is set by hand because the name text is empty. Adding the option has to leave it
    // alone and not replace it with an empty name.
    unnamed->setName("kept");
    options->addOption(unnamed.get());
    EXPECT_STREQ(unnamed->getName(), "kept");
}

TEST_F(OptionSet, OptionsAreListedByNameAndGroupsTakeTheCurrentGroup)
{
    // Has to come before the options are declared, since they take the group that is current at
    // that moment.
    options->setGroup("tools");
    auto zeta = declare<ZShell::CBoolOption>(options.get(), "-zeta");
    auto alpha = declare<ZShell::CBoolOption>(options.get(), "-alpha");
    EXPECT_STREQ(alpha->getGroup(), "tools");
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    ASSERT_EQ(options->getOptions(all.put()), ZUtils::kSuccess);
    ZUtils::Unknown* firstListed = nullptr;
    // Asks for one entry and passes null because the number delivered is not wanted. Alpha comes
    // first although zeta was declared first, so the order goes by name.
    ASSERT_EQ(all->next(1, &firstListed, nullptr), 0);
    EXPECT_EQ(firstListed, static_cast<ZUtils::Unknown*>(alpha.get()));
    // The list hands out a reference with the plain pointer, so it has to be given back here.
    firstListed->release();
    // Two options were declared and one was taken. The list of inputs is not counted among the
    // options.
    EXPECT_EQ(all->remaining(), 1u);
}

// The short form shows the summary, the error and a hint. The hint depends on a help option, and a
// set with nothing declared prints nothing.
TEST_F(OptionSet, ShortUsage)
{
    auto out = ShellTest::makeLogger();
    options->printUsage(out.get(), false);
    EXPECT_EQ(out->written, "");

    declare<ZShell::CBoolOption>(options.get(), "h-help");
    options->setSummary("Views things.");
    options->setError("Nothing to do");
    options->printUsage(out.get(), false);
    EXPECT_EQ(out->written,
              "Views things.\nError processing arguments: Nothing to do\nUse --help for more information\n");

    // The logger appends, so the earlier text has to go before the next comparison.
    out->written.clear();
    options->setProgramName("viewer");
    options->printUsage(out.get(), false);
    // The first 23 characters are the name with colon and space (8), the summary (13), the line
    // break and the first letter of the error line.
    EXPECT_EQ(out->written.substr(0, 23), "viewer: Views things.\nE");
}

// Compares the complete usage text, so a change to spacing, order or wording shows up here.
TEST_F(OptionSet, FullUsageLayout)
{
    options->setGroup("viewer");
    // A description that starts with an equals sign names the placeholder up to the colon; the
    // rest is the text shown.
    declare<ZShell::CStringOption>(options.get(), "A-action", "=name:The startup action to perform");
    declare<ZShell::CBoolOption>(options.get(), "hH?-help", "Display the usage message");
    auto mode = declare<ZShell::CStringOption>(
        options.get(), "M-mode", "=mode:The application mode to start in, no mode means list available modes");
    // An optional value is shown in brackets, so the usage has --mode=[mode].
    mode->setRequiresValue(false);
    declare<ZShell::CStringListOption>(options.get(), "PI-path", "=uri:Add a path to the application path search list");
    ZUtils::Ptr<ZShell::StringListOption> inputs;
    options->getInputs(inputs.put());
    // The description of the inputs adds both the [input...] in the first line and the paragraph
    // below it.
    inputs->setDescription("=input:The input files to process");
    parse(options.get(), {"/opt/bin/viewer"});

    auto out = ShellTest::makeLogger();
    options->printUsage(out.get(), true);
    // Short names are sorted by character code, which puts ? before H and H before h. Descriptions
    // start after 35 characters, and a list option shows its placeholder followed by a comma and
    // dots.
    EXPECT_EQ(
        out->written,
        "Usage: viewer [OPTION...] [input...]\n"
        "\n"
        "    input = The input files to process\n"
        "\n"
        "The options for viewer are:\n"
        "\n"
        "    -A, --action=name              The startup action to perform\n"
        "    -?, -H, -h, --help             Display the usage message\n"
        "    -M, --mode=[mode]              The application mode to start in, no mode means list available modes\n"
        "    -I, -P, --path=uri,...         Add a path to the application path search list\n");
}

// Covers what is printed when options have no placeholder of their own, and how groups, banner and
// footer are arranged.
TEST_F(OptionSet, UsagePlaceholdersGroupsBannerAndFooter)
{
    options->setBanner("The banner.");
    options->setFooter("The footer.");
    options->setProgramName("tool");
    // Group b is declared before a, but the usage lists the options without a group first, then a,
    // then b.
    options->setGroup("b");
    // Without a description the type supplies the placeholder, such as int here, and the text
    // reads "An option".
    declare<ZShell::CIntegerOption>(options.get(), "-count");
    declare<ZShell::CEnumOption>(options.get(), "-kind");
    options->setGroup("a");
    declare<ZShell::CFloatOption>(options.get(), "-scale");
    declare<ZShell::CVec4fOption>(options.get(), "-tint");
    declare<ZShell::CStringListOption>(options.get(), "-list");
    options->setGroup("");
    declare<ZShell::CVec2uiOption>(options.get(), "-size");
    // An empty description hides an option: --name does not appear in the usage, unlike the
    // options declared with no description at all.
    declare<ZShell::CStringOption>(options.get(), "-name", "");
    // This name reaches past the description column, so the text follows after a single space on
    // the same line.
    declare<ZShell::CStringOption>(options.get(), "-averyveryverylongoptionname", "Long");

    auto out = ShellTest::makeLogger();
    options->printUsage(out.get(), true);
    EXPECT_EQ(out->written, "The banner.\n"
                            "Usage: tool [OPTION...]\n"
                            "\n"
                            "\nThe options are:\n\n"
                            "    --averyveryverylongoptionname=string Long\n"
                            "    --size=x,y                     An option\n"
                            "\nThe options for a are:\n\n"
                            "    --list=entry,...               An option\n"
                            "    --scale=float                  An option\n"
                            "    --tint=x,y,z                   An option\n"
                            "\nThe options for b are:\n\n"
                            "    --count=int                    An option\n"
                            "    --kind=value                   An option\n"
                            "\nThe footer.\n");
}

// The words of an option file take the place of the @ word, so in1 and in2 end up between first
// and last. Quotes do not hold words together: the quoted pair arrives as two inputs that keep
// their quote marks.
TEST_F(OptionSet, OptionFiles)
{
    auto verbose = declare<ZShell::CBoolOption>(options.get(), "-verbose");
    std::string file = "@" + ShellTest::dataFolder() + "words.opts";
    parse(options.get(), {"p", "first", file.c_str(), "last"});
    EXPECT_EQ(options->applyArguments(true), ZUtils::kSuccess) << options->getError();
    EXPECT_TRUE(verbose->getValue());
    EXPECT_EQ(inputs(), (std::vector<std::string>{"first", "in1", "in2", "\"quoted", "word\"", "last"}));
}

TEST_F(OptionSet, OptionFilesThatCannotBeRead)
{
    std::string missing = ShellTest::dataFolder() + "missing.opts";
    // The joined string is a temporary that lives until the end of this statement, so the pointer
    // is good for the duration of the call.
    parse(options.get(), {"p", ("@" + missing).c_str()});
    // The error is already there after parsing, before anything is applied.
    EXPECT_EQ(options->getError(), "Could not open uri '" + missing + "'");
    EXPECT_EQ(options->applyArguments(false), ZUtils::kSuccess) << "applying clears the parsing error";
}

// Two files that name each other must end in an error and not in endless reading.
TEST_F(OptionSet, OptionFilesThatIncludeThemselvesAreRefused)
{
    auto verbose = declare<ZShell::CBoolOption>(options.get(), "-verbose");
    std::string loop = ShellTest::dataFolder() + "loop_a.opts";
    parse(options.get(), {"p", ("@" + loop).c_str()});
    // loop_a holds "--verbose a @loop_b.opts", loop_b holds "b @loop_a.opts"
    EXPECT_NE(std::string(options->getError()).find("includes itself"), std::string::npos) << options->getError();
    // The refusal does not discard what was read before it: the option and one input from each
    // file are kept, and a appears once, so the first file was not read a second time.
    options->applyArguments(false);
    EXPECT_TRUE(verbose->getValue());
    EXPECT_EQ(inputs(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
