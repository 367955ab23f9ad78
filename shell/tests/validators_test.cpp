// Validators over groups of options, run by a strict application of the arguments.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "zshell/Validator.h"

namespace {

using ShellTest::declare;
using ShellTest::parse;

class Validators : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(options);
        fast = declare<ZShell::CBoolOption>(options.get(), "-fast");
        slow = declare<ZShell::CBoolOption>(options.get(), "-slow");
        path = declare<ZShell::CStringListOption>(options.get(), "-path");
        pairs = declare<ZShell::CStringListOption>(options.get(), "-pairs");
    }

    // Applies the words strictly; the recorded error ("" when none).
    std::string apply(std::initializer_list<const char*> words)
    {
        options->reset();
        parse(options.get(), words);
        ZUtils::Result result = options->applyArguments(true);
        EXPECT_EQ(result, options->hasError() ? ZUtils::kFailure : ZUtils::kSuccess);
        return options->getError();
    }

    ZShell::COptions options;
    ZShell::CBoolOption fast, slow;
    ZShell::CStringListOption path, pairs;
};

TEST_F(Validators, AtMostOneGiven)
{
    ZShell::CExclusiveOptions oneOf;
    oneOf->addOption(fast.get());
    oneOf->addOption(slow.get());
    oneOf->addOption(path.get());
    options->addValidator(oneOf.get());
    EXPECT_EQ(apply({"p"}), "");
    EXPECT_EQ(apply({"p", "--fast"}), "");
    EXPECT_EQ(apply({"p", "--fast", "--slow=0"}), "Only one of 'fast' 'slow' 'path' allowed");
    EXPECT_EQ(oneOf->getOptionCount(), 3u);
    ZUtils::Ptr<ZShell::Option> second;
    EXPECT_EQ(oneOf->getOption(1, second.put()), ZUtils::kSuccess);
    EXPECT_EQ(second.get(), static_cast<ZShell::Option*>(slow.get()));
}

TEST_F(Validators, AtLeastOneGiven)
{
    ZShell::CAtLeastOneOfOptions anyOf;
    anyOf->addOption(fast.get());
    anyOf->addOption(slow.get());
    options->addValidator(anyOf.get());
    EXPECT_EQ(apply({"p"}), "At least one of 'fast' 'slow' required");
    EXPECT_EQ(apply({"p", "--slow"}), "");

    ZShell::COptions other;
    ZShell::CAtLeastOneOfOptions empty;
    other->addValidator(empty.get());
    EXPECT_EQ(other->applyArguments(true), ZUtils::kFailure);
    EXPECT_STREQ(other->getError(), "At least one of required");
}

TEST_F(Validators, EntryCounts)
{
    ZShell::CCountValidator count;
    count->addOption(fast.get()); // not a list: skipped
    count->addOption(path.get());
    options->addValidator(count.get());

    struct Case {
        int32_t minimum, maximum;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {1, 3, "a,b,c,d,e", "'path' must have 1 to 3 values, got 5"},
        {1, 3, "a,b", ""},
        {2, -1, "a", "'path' must have 2 or more values, got 1"},
        {2, 2, "a,b,c", "'path' must have 2 values, got 3"},
        {2, 2, "a,b", ""},
        {0, 0, "a", "'path' must have 0 values, got 1"},
    };
    for (const Case& c : cases) {
        count->setCount(c.minimum, c.maximum);
        std::string argument = std::string("--path=") + c.value;
        EXPECT_EQ(apply({"p", argument.c_str()}), c.error) << c.minimum << ".." << c.maximum << " " << c.value;
    }
    int32_t minimum = 0, maximum = 0;
    count->getCount(&minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);

    count->setCount(1, 3);
    EXPECT_EQ(apply({"p"}), "") << "a list that was not given is not checked";
}

TEST_F(Validators, InputListAlwaysCounts)
{
    ZUtils::Ptr<ZShell::StringListOption> inputs;
    options->getInputs(inputs.put());
    ZShell::CCountValidator count;
    count->setCount(1, 1);
    count->addOption(inputs.get());
    options->addValidator(count.get());
    EXPECT_STREQ(inputs->getName(), "");
    EXPECT_EQ(apply({"prog"}), "'prog' must have 1 values, got 0");
    EXPECT_EQ(apply({"prog", "in.z2"}), "");
}

TEST_F(Validators, MultipleOfTwo)
{
    ZShell::CMultipleOfTwoValidator even;
    even->addOption(pairs.get());
    even->addOption(path.get());
    options->addValidator(even.get());
    EXPECT_EQ(apply({"p", "--pairs=a,b", "--path=x,y,z"}),
              "'path' has 3 values, but the number of values must be a multiple of two");
    pairs->setRequiresValue(false);
    EXPECT_EQ(apply({"p", "--pairs="}), "") << "a given list without entries";
}

TEST_F(Validators, LaterValidatorsDoNotRunAfterAnError)
{
    ZShell::CAtLeastOneOfOptions anyOf;
    anyOf->addOption(fast.get());
    ZShell::CExclusiveOptions oneOf;
    oneOf->addOption(path.get());
    oneOf->addOption(pairs.get());
    options->addValidator(anyOf.get());
    options->addValidator(oneOf.get());
    EXPECT_EQ(apply({"p", "--path=a", "--pairs=b"}), "At least one of 'fast' required");
    EXPECT_EQ(apply({"p", "--bogus", "--path=a", "--pairs=b"}), "Unknown option 'bogus'");
}

TEST_F(Validators, DescriptionsFollowTheOptionsInTheUsage)
{
    ZShell::CExclusiveOptions oneOf;
    oneOf->setDescription("Give at most one of --fast and --slow");
    ZShell::CCountValidator silent;
    options->addValidator(oneOf.get());
    options->addValidator(silent.get());
    auto out = ShellTest::makeLogger();
    options->printUsage(out.get(), true);
    const std::string& text = out->written;
    EXPECT_NE(text.find("--slow                         An option\n    Give at most one of --fast and --slow\n"),
              std::string::npos)
        << text;
}

} // namespace
