// The installer's string stack as the exports see it.
#include <gtest/gtest.h>

#include "zsetuphost/InstallerHarness.h"
#include "zsetuphost/InstallerStack.h"

using namespace ZSetup;

namespace {

TEST(InstallerStack, popFromEmptyLeavesTheDestination)
{
    ZSetupStackNode* top = nullptr;
    enterExport(16, &top);
    std::string text = "kept";
    EXPECT_FALSE(popString(text));
    EXPECT_EQ(text, "kept");
    enterExport(16, nullptr);
    EXPECT_FALSE(popString(text));
    pushString("ignored"); // no stack: nothing happens
}

TEST(InstallerStack, pushCutsToTheStringSizeLessOne)
{
    ZSetupStackNode* top = nullptr;
    enterExport(8, &top);
    pushString("0123456789");
    pushString("ab");
    std::string text;
    ASSERT_TRUE(popString(text));
    EXPECT_EQ(text, "ab");
    ASSERT_TRUE(popString(text));
    EXPECT_EQ(text, "0123456");
    EXPECT_EQ(top, nullptr);
}

TEST(InstallerStack, harnessPopsResultsLastPushedFirst)
{
    ZSetupTest::InstallerHarness harness;
    auto echoTwo = [](void*, int size, char*, ZSetupStackNode** stack) {
        enterExport(size, stack);
        std::string first, second;
        popString(first);
        popString(second);
        pushString(first + "+" + second);
        pushString("last");
    };
    EXPECT_EQ(harness.call(echoTwo, {"a", "b"}), (std::vector<std::string>{"last", "a+b"}));
}

} // namespace
