// The members of int and float values: operators by argument kind, division refusals,
// comparisons, printed forms and casts (sprintf formatting is in the script files).
#include <gtest/gtest.h>

#include <limits>

#include "GeneratorTestSupport.h"
#include "builtins/IntegerMath.h"
#include "builtins/NumberMembers.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"

using ZScripting::Value;

namespace {

ZUtils::Ptr<Value> floatValue(float f)
{
    // The value is created first and then given its float, so each call hands out a fresh value
    // that shares no state with another case.
    auto value = ZScripting::newValue();
    value->setFloat(f);
    return value;
}

ZUtils::Ptr<Value> intValue(int32_t n)
{
    return RuntimeTest::intValue(n);
}

struct Answer {
    ZUtils::Result status;
    ZUtils::Ptr<Value> value;
};

// Calls `member` on the value itself and pairs the status with the value written. Taking the
// vector by value keeps a reference to each argument until the call is over, which the raw
// pointers below rely on. A refusal's text is not part of the Answer; it is read from the running
// thread's lastError().
Answer invoke(Value* self, const char* member, std::vector<ZUtils::Ptr<Value>> arguments)
{
    std::vector<Value*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.get());
    Answer answer{ZUtils::kSuccess, ZScripting::newValue()};
    answer.status = ZScripting::Object::invoke(self, member, 0, static_cast<uint32_t>(argv.size()), argv.data(),
                                               answer.value.get());
    return answer;
}

using GeneratorTest::shown;

// Each row is one call, and a null `argument` means a call with no arguments. The prefix in the
// expected text gives the kind of the result as well as its value: 7 / 2 stays an int (i:3), while
// 7 / 2.0 becomes a float (f:3.5).
TEST(NumberMembers, OperatorsAnswerByArgumentKind)
{
    GeneratorTest::ScriptBinding script;
    struct Case {
        ZUtils::Ptr<Value> self;
        const char* member;
        ZUtils::Ptr<Value> argument;
        const char* expected;
    };
    // Int division cuts towards zero and the remainder takes the sign of the dividend, so -3 * 2 +
    // -1 gives back -7. A shift count wraps at 32: 33 shifts by 1, giving 2. Sums wrap too, from
    // the largest int to the smallest. `== tells int 1 from float 1.0 in either order, although `<
    // compares the two by value. Float 0.0 is not false, so its `! is 0, and ~0.5 is -0.5 - 1 =
    // -1.5.
    const Case cases[] = {
        {intValue(7), "`/", intValue(2), "i:3"},
        {intValue(-7), "`/", intValue(2), "i:-3"},
        {intValue(-7), "`%", intValue(2), "i:-1"},
        {intValue(7), "`%", intValue(-2), "i:1"},
        {intValue(7), "`/", floatValue(2.0f), "f:3.5"},
        {intValue(7), "`%", floatValue(2.5f), "f:2.0"},
        {intValue(1), "`+", RuntimeTest::stringValue("a"), "s:1a"},
        {floatValue(1.5f), "`+", RuntimeTest::stringValue("a"), "s:1.5a"},
        {floatValue(2.0f), "`+", RuntimeTest::stringValue("a"), "s:2.0a"},
        {intValue(1), "`<<", intValue(33), "i:2"},
        {intValue(-8), "`>>", intValue(1), "i:-4"},
        {intValue(1), "`==", floatValue(1.0f), "i:0"},
        {floatValue(1.0f), "`==", intValue(1), "i:0"},
        {intValue(1), "`<", floatValue(1.5f), "i:1"},
        {intValue(2), "`<", RuntimeTest::stringValue("x"), "i:1"},
        {intValue(2), "`>", RuntimeTest::stringValue("x"), "i:0"},
        {floatValue(0.0f), "`!", nullptr, "i:0"},
        {intValue(0), "`!", nullptr, "i:1"},
        {intValue(0), "`~", nullptr, "i:-1"},
        {floatValue(0.5f), "`~", nullptr, "f:-1.5"},
        {intValue(std::numeric_limits<int32_t>::max()), "`+", intValue(1), "i:-2147483648"},
        {intValue(std::numeric_limits<int32_t>::min()), "`/", intValue(-1), "i:-2147483648"},
        {intValue(std::numeric_limits<int32_t>::min()), "`%", intValue(-1), "i:0"},
        {floatValue(1.0f), "equals", floatValue(1.0005f), "i:1"},
        {intValue(3), "minimum", intValue(5), "i:3"},
        {intValue(3), "maximum", floatValue(4.5f), "f:4.5"},
        {floatValue(2.0f), "interpolate", nullptr, "null"},
    };
    for (const Case& c : cases) {
        std::vector<ZUtils::Ptr<Value>> arguments;
        if (c.argument)
            arguments.push_back(c.argument);
        Answer answer = invoke(c.self.get(), c.member, arguments);
        EXPECT_EQ(shown(answer.value.get()), c.expected) << shown(c.self.get()) << " " << c.member;
    }
    // The second argument is the tolerance: 1.0 and 1.5 differ by 0.5, which is within 0.6 but not
    // within 0.4.
    EXPECT_EQ(shown(invoke(floatValue(1.0f).get(), "equals", {floatValue(1.5f), floatValue(0.6f)}).value.get()), "i:1");
    EXPECT_EQ(shown(invoke(floatValue(1.0f).get(), "equals", {floatValue(1.5f), floatValue(0.4f)}).value.get()), "i:0");
    // The first argument is the fraction of the way to the second, which may be an int: 2 + 0.25 *
    // (6 - 2) = 3.0.
    EXPECT_EQ(shown(invoke(floatValue(2.0f).get(), "interpolate", {floatValue(0.25f), intValue(6)}).value.get()),
              "f:3.0");
}

TEST(NumberMembers, DivisionAndModuloByZeroAreRefused)
{
    GeneratorTest::ScriptBinding script;
    const std::pair<const char*, const char*> cases[] = {{"`/", "division by zero"}, {"`%", "modulo by zero"}};
    for (const auto& [member, message] : cases) {
        // A float zero is refused like an int one, so the usual floating-point infinity or NaN
        // never comes out of these calls.
        for (auto divisor : {intValue(0), floatValue(0.0f)}) {
            Answer answer = invoke(intValue(5).get(), member, {divisor});
            EXPECT_NE(answer.status, ZUtils::kSuccess) << member;
            EXPECT_STREQ(ZScripting::runningThread()->lastError(), message) << member;
        }
    }
    EXPECT_NE(invoke(floatValue(5.0f).get(), "`/", {floatValue(0.0f)}).status, ZUtils::kSuccess);
    EXPECT_STREQ(ZScripting::runningThread()->lastError(), "division by zero");
    // The argument count is checked as well, and the message names the type and the member called.
    EXPECT_NE(invoke(intValue(5).get(), "minimum", {}).status, ZUtils::kSuccess);
    EXPECT_STREQ(ZScripting::runningThread()->lastError(), "int.minimum() expects at least 1 argument.");
}

TEST(NumberMembers, IntegerDivisionHelpers)
{
    // The 99 is a marker: a refused call must return false and leave `out` untouched.
    int32_t out = 99;
    EXPECT_FALSE(ZScripting::divideInts(1, 0, out));
    EXPECT_FALSE(ZScripting::remainderInts(1, 0, out));
    EXPECT_EQ(out, 99);
    // The true quotient, 2147483648, does not fit an int32_t, and plain C++ division would be
    // undefined here. The helper succeeds and wraps back to the minimum.
    ASSERT_TRUE(ZScripting::divideInts(std::numeric_limits<int32_t>::min(), -1, out));
    EXPECT_EQ(out, std::numeric_limits<int32_t>::min());
}

// A whole float gets ".0" so that its text differs from an int's, and minus zero loses its sign.
// Text with an exponent, "nan" and "-inf" get no such ending.
TEST(NumberMembers, FloatsPrintWholeNumbersWithAPoint)
{
    EXPECT_EQ(ZScripting::floatText(5.0f), "5.0");
    EXPECT_EQ(ZScripting::floatText(-0.0f), "0.0");
    EXPECT_EQ(ZScripting::floatText(2.5f), "2.5");
    EXPECT_EQ(ZScripting::floatText(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(ZScripting::floatText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(ZScripting::floatText(3e10f), "3e+10");
}

} // namespace
