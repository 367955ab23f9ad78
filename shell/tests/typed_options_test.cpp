// Typed options: conversion of value texts, the problems they report, defaults and
// resets, descriptions.
#include <gtest/gtest.h>

#include <cmath>

#include "ShellTestSupport.h"
#include "zshell/Option.h"
#include "zshell/Options.h"

namespace {

using ShellTest::declare;

// Gives the option one value through a fresh option set and returns the set's error.
template <class Handle>
std::string give(Handle& option, const char* value)
{
    ZShell::COptions options;
    option->setValue(options.get(), value);
    return options->getError();
}

TEST(TypedOptions, BoolConversions)
{
    struct Case {
        const char* value;
        bool expected;
    };
    const Case cases[] = {
        {nullptr, true}, {"", true},       {"true", true}, {"yes", true},    {"y", true},     {"t", true},
        {"on", true},    {"false", false}, {"no", false},  {"n", false},     {"f", false},    {"off", false},
        {"0", false},    {"2", true},      {" -3x", true}, {"maybe", false}, {"TRUE", false}, {"99999999999999", true},
    };
    for (const Case& c : cases) {
        ZShell::CBoolOption option;
        option->setName("verbose");
        EXPECT_EQ(give(option, c.value), "") << (c.value ? c.value : "(null)");
        EXPECT_EQ(option->getValue(), c.expected) << (c.value ? c.value : "(null)");
    }
}

TEST(TypedOptions, IntegerAndFloatConversions)
{
    const std::pair<const char*, int32_t> integers[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& [text, expected] : integers) {
        ZShell::CIntegerOption option;
        option->setDefault(9);
        give(option, text);
        EXPECT_EQ(option->getValue(), expected) << text;
    }
    const std::pair<const char*, float> floats[] = {
        {"1.5", 1.5f}, {" -2.5e2x", -250.0f}, {".5", 0.5f},  {"3.", 3.0f},
        {"1e", 1.0f},  {"abc", 0.0f},         {"inf", 0.0f}, {"0x10", 0.0f},
    };
    for (const auto& [text, expected] : floats) {
        ZShell::CFloatOption option;
        give(option, text);
        EXPECT_EQ(option->getValue(), expected) << text;
    }
}

TEST(TypedOptions, NumbersOutOfRangeAreRefused)
{
    ZShell::CIntegerOption integer;
    integer->setName("count");
    give(integer, "7");
    EXPECT_EQ(give(integer, "2147483648"), "Option 'count' repeated");
    EXPECT_EQ(integer->getValue(), 7);
    integer->reset();
    EXPECT_EQ(give(integer, "-99999999999"), "Option 'count' value '-99999999999' is out of range");

    ZShell::CFloatOption number;
    number->setName("scale");
    EXPECT_EQ(give(number, "1e39"), "Option 'scale' value '1e39' is out of range");
    EXPECT_EQ(number->getValue(), 0.0f);
    EXPECT_EQ(give(number, "1e-60"), "Option 'scale' repeated"); // too small: read as 0
}

TEST(TypedOptions, RepeatsAndMissingValues)
{
    ZShell::CStringOption text;
    text->setName("action");
    give(text, "first");
    EXPECT_EQ(give(text, "second"), "Option 'action' repeated");
    EXPECT_STREQ(text->getValue(), "second");

    ZShell::CStringListOption list;
    list->setName("path");
    give(list, "a");
    EXPECT_EQ(give(list, "b"), "");
    EXPECT_EQ(ShellTest::entriesOf(list.get()), (std::vector<std::string>{"a", "b"}));

    ZShell::CIntegerOption required;
    required->setName("width");
    EXPECT_EQ(give(required, ""), "Option 'width' requires a value");
    EXPECT_TRUE(required->isSet());

    ZShell::CBoolOption flag;
    EXPECT_FALSE(flag->requiresValue());
    EXPECT_EQ(give(flag, ""), "");
}

TEST(TypedOptions, StringListSeparators)
{
    ZShell::CStringListOption list;
    give(list, "a,,b;c");
    EXPECT_EQ(ShellTest::entriesOf(list.get()), (std::vector<std::string>{"a", "b", "c"}));

    ZShell::CStringListOption whole;
    whole->setSeparators("");
    give(whole, "a,,b;c");
    give(whole, "");
    EXPECT_EQ(ShellTest::entriesOf(whole.get()), (std::vector<std::string>{"a,,b;c"}));

    list->reset();
    EXPECT_EQ(list->getCount(), 0u);
    EXPECT_FALSE(list->isSet());
}

TEST(TypedOptions, Vec4fPiecesReplaceTheDefault)
{
    const std::pair<const char*, ZMath::Vec4f> cases[] = {
        {"1,2", {1, 2, 0, 1}}, {"1/2:3\\4,5", {1, 2, 3, 4}}, {",,7", {0, 0, 7, 1}},
        {"x,2", {0, 2, 0, 1}}, {"", {0, 0, 0, 1}},           {"-1.5e1", {-15, 0, 0, 1}},
    };
    for (const auto& [text, expected] : cases) {
        ZShell::CVec4fOption option;
        give(option, text);
        ZMath::Vec4f value = option->getValue();
        EXPECT_TRUE(value == expected) << text << " gave " << value.x << "," << value.y << "," << value.z << ","
                                       << value.w;
    }
    ZShell::CVec4fOption tinted;
    tinted->setDefault(ZMath::Vec4f(5, 6, 7, 8));
    give(tinted, "1,,3");
    EXPECT_TRUE(tinted->getValue() == ZMath::Vec4f(1, 6, 3, 8));
}

TEST(TypedOptions, Vec2uiPiecesKeepWhatTheyHad)
{
    ZShell::CVec2uiOption size;
    size->setName("size");
    give(size, "800,600");
    EXPECT_EQ(size->getValue(), (ZMath::Vec2<uint32_t>(800, 600)));

    size->reset();
    EXPECT_EQ(give(size, "640,abc"), "Option 'size' contains invalid arguement");
    EXPECT_EQ(size->getValue(), (ZMath::Vec2<uint32_t>(640, 600)));

    size->reset();
    give(size, "1024");
    EXPECT_EQ(size->getValue(), (ZMath::Vec2<uint32_t>(1024, 600)));

    size->reset();
    give(size, "-1,2");
    EXPECT_EQ(size->getValue(), (ZMath::Vec2<uint32_t>(4294967295u, 2)));

    size->reset();
    EXPECT_EQ(give(size, "4294967296,3"), "Option 'size' value '4294967296' is out of range");
    EXPECT_EQ(size->getValue(), (ZMath::Vec2<uint32_t>(4294967295u, 3)));
}

TEST(TypedOptions, EnumerationNamesAndMessages)
{
    ZShell::CEnumOption speed;
    speed->setName("mode");
    speed->addValue("slow", 1);
    speed->addValue("fast", 2);
    speed->addValue("quick", 2);
    speed->setDefault(1);

    EXPECT_EQ(give(speed, "fast"), "");
    EXPECT_EQ(speed->getValue(), 2u);
    speed->reset();
    EXPECT_EQ(give(speed, "turbo"), "Invalid value 'turbo' for mode, should be one of fast, quick, slow");
    EXPECT_EQ(speed->getValue(), 2u) << "an unknown name leaves the value";

    const char* name = nullptr;
    EXPECT_EQ(speed->getValueName(2, &name), ZUtils::kSuccess);
    EXPECT_STREQ(name, "fast");
    EXPECT_EQ(speed->getValueName(7, &name), ZUtils::kInvalidData);
    uint32_t value = 0;
    EXPECT_EQ(speed->findValue("slow", &value), ZUtils::kSuccess);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(speed->findValue("Slow", &value), ZUtils::kInvalidData);

    ZUtils::Ptr<ZUtils::StringCollector> names;
    ASSERT_EQ(speed->getValueNames(names.put()), ZUtils::kSuccess);
    EXPECT_EQ(names->remaining(), 3u);
    const char* first = nullptr;
    names->next(1, &first, nullptr);
    EXPECT_STREQ(first, "fast");

    ZShell::CEnumOption empty;
    empty->setName("level");
    EXPECT_EQ(give(empty, "x"), "Invalid value 'x' for level, no valid values");
}

TEST(TypedOptions, DefaultsAnswerUntilGivenAndAfterReset)
{
    ZShell::CStringOption action;
    action->setDefault("none");
    EXPECT_STREQ(action->getValue(), "none");
    give(action, "run");
    EXPECT_STREQ(action->getValue(), "run");
    action->reset();
    EXPECT_FALSE(action->isSet());
    EXPECT_STREQ(action->getValue(), "none");

    ZShell::CBoolOption flag;
    flag->setDefault(true);
    give(flag, "off");
    EXPECT_FALSE(flag->getValue());
    flag->reset();
    EXPECT_TRUE(flag->getValue());
}

TEST(TypedOptions, DescriptionNamesTheArgument)
{
    struct Case {
        const char* text;
        const char* description;
        const char* argumentName;
    };
    const Case cases[] = {
        {"=name:The startup action to perform", "The startup action to perform", "name"},
        {"=abc", "=abc", "kept"},
        {"=:", "=:", "kept"},
        {"=:x", "x", ""},
        {"Plain text", "Plain text", "kept"},
    };
    for (const Case& c : cases) {
        ZShell::CStringOption option;
        option->setArgumentName("kept");
        option->setDescription(c.text);
        EXPECT_STREQ(option->getDescription(), c.description) << c.text;
        EXPECT_STREQ(option->getArgumentName(), c.argumentName) << c.text;
    }
}

TEST(TypedOptions, AnswerTheirInterfaces)
{
    ZShell::CVec2uiOption option;
    ZUtils::Ptr<ZShell::Option> base;
    EXPECT_EQ(base.query(option.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::BoolOption> other;
    EXPECT_EQ(other.query(option.get()), ZUtils::kNoInterface);
    ZShell::CBoolOption outer;
    ZUtils::Ptr<ZShell::BoolOption> aggregated;
    EXPECT_EQ(aggregated.create(ZShell::CBoolOption::kCLSID, outer.get()), ZUtils::kNoAggregation);
}

} // namespace
