// The ZMath module and its value types run from script text: results equal to the
// mathematics library's, argument checks and their messages.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>

#include <string>

#include "GeneratorTestSupport.h"
#include "ModuleLoader.h"
#include "builtins/NumberMembers.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Ray.h"
#include "zmath/Scalar.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"

using ZScripting::Value;

namespace {

// Each snippet is compiled in a binding of its own, into which the ZMath loader installs its module.
class ZMathScript : public ::testing::Test {
public:
    // The value of `expression` as "i:7", "f:3.5", "s:text", its "_sprintf" text or "error:<message>".
    static std::string run(const std::string& expression)
    {
        GeneratorTest::ScriptBinding script;
        // The text may be a bare expression such as "ZMath.Pi" or whole statements that end in a
        // return; the case tables below use both forms.
        auto value = script.evaluate(expression);
        // Messages are looked at before the value, so a snippet that reports an error is judged by
        // its first message alone, and its value is not shown.
        if (!script.messages().empty())
            return "error:" + script.messages()[0];
        return GeneratorTest::shown(value.get());
    }

    // Operator member `member` of the value of `self`, called with the value of `argument`.
    static std::string operate(const std::string& self, const char* member, const std::string& argument)
    {
        // Object and operand are evaluated in the same binding, which must outlive the call
        // because both values come out of it.
        GeneratorTest::ScriptBinding script;
        auto object = script.evaluate(self);
        auto operand = script.evaluate(argument);
        auto result = ZScripting::newValue();
        // The array holds a pointer even for an empty argument, but the count passed to invoke is
        // then 0, so the member sees no arguments. That is how the tables reach the unary form of
        // "`-" and the "expects at least 1 argument" errors.
        Value* arguments[] = {operand.get()};
        if (ZUtils::failed(
                ZScripting::Object::invoke(object.get(), member, 0, argument.empty() ? 0 : 1, arguments, result.get())))
            return std::string("error:") + ZScripting::runningThread()->lastError();
        return GeneratorTest::shown(result.get());
    }
};

// Both fields own their text because many cases are put together at run time, from a shared script
// prefix on one side and a library result on the other.
struct Case {
    std::string snippet;
    std::string expected;
};

// Compares texts rather than numbers, so "f:nan" can match although NaN is unequal to itself. A
// mismatch does not stop the loop, and the snippet is printed with it, since the line number is
// the same for every case.
void expectAll(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(ZMathScript::run(c.snippet), c.expected) << c.snippet;
}

// Uses the runtime's own float formatting, which writes 3 as "3.0". Components inside a vector go
// through text() instead, where the same number is "3".
std::string floatText(float f)
{
    return "f:" + ZScripting::floatText(f);
}

// Builds the printed form of a value type: the name, then the components in parentheses, separated
// by a comma and a space. Since %g keeps six significant digits, two results that differ only
// beyond these compare equal, while a negative zero still shows as "-0".
std::string text(const char* name, std::initializer_list<float> components)
{
    std::string out = std::string(name) + "(";
    char buffer[32];
    for (float c : components) {
        // An opening parenthesis at the end of the text marks the first component, which gets no
        // separator. For {1, 2} the text grows from "(" to "(1" and then to "(1, 2".
        snprintf(buffer, sizeof buffer, "%s%g", out.back() == '(' ? "" : ", ", static_cast<double>(c));
        out += buffer;
    }
    return out + ")";
}

std::string vec3Text(const ZMath::Vec3<float>& v)
{
    return text("ZMath.Vec3f", {v.x, v.y, v.z});
}

std::string vec4Text(const ZMath::Vec4f& v)
{
    return text("ZMath.Vec4f", {v.x, v.y, v.z, v.w});
}

// Lists the sixteen numbers row by row in one flat pair of parentheses, without a nested Vec4f for
// each row. The last four are the row that holds the position.
std::string matrixText(const ZMath::Matrix4f& m)
{
    std::initializer_list<float> all = {m[0].x, m[0].y, m[0].z, m[0].w, m[1].x, m[1].y, m[1].z, m[1].w,
                                        m[2].x, m[2].y, m[2].z, m[2].w, m[3].x, m[3].y, m[3].z, m[3].w};
    return text("ZMath.Matrix4f", all);
}

// A colour prints as its packed 32-bit value in eight hex digits. Alpha is the top byte, followed
// by red, green and blue: components 1, 2, 3, 4 in the order red, green, blue, alpha give
// 0x04010203.
std::string colorText(const ZMath::Color4b& c)
{
    char buffer[48];
    snprintf(buffer, sizeof buffer, "ZMath.Color4b(value=0x%08X)", c.value());
    return buffer;
}

TEST(ZMathModule, TheLoaderIsASingletonAndTheModuleHasTwoNames)
{
    ZUtils::Ptr<ZScripting::Loader> first;
    ZUtils::Ptr<ZScripting::Loader> second;
    ASSERT_EQ(first.create(ZScripting::ZMathLoader::kCLSID), ZUtils::kSuccess);
    ASSERT_EQ(second.create(ZScripting::ZMathLoader::kCLSID), ZUtils::kSuccess);
    // Comparing the pointers shows that create hands out one shared loader for this class id, not
    // two that merely behave alike.
    EXPECT_EQ(first.get(), second.get());
    GeneratorTest::ScriptBinding script;
    ZUtils::Ptr<ZScripting::Class> zmath;
    ZUtils::Ptr<ZScripting::Class> math;
    ASSERT_EQ(script.binding->getProgram("ZMath", zmath.put()), ZUtils::kSuccess);
    ASSERT_EQ(script.binding->getProgram("Math", math.put()), ZUtils::kSuccess);
    // Both names must lead to the same class object, so that a value made through Math has the
    // very type that code using ZMath expects.
    EXPECT_EQ(zmath.get(), math.get());
    // The binding already has the module, as the two lookups above have shown, so this is a
    // repeated install and has to succeed without an error.
    EXPECT_EQ(first->install(false, script.binding.get()), ZUtils::kSuccess) << "a second install reuses the module";
    // Runs in a new binding, after the extra install, and reaches a value type through the shorter
    // of the two names.
    EXPECT_EQ(ZMathScript::run("return Math.Vec3f(1, 2, 3)->z;"), "f:3.0");
}

// The integers here are bit patterns: -2147483648 is 0x80000000, the float negative zero, and
// 1065353216 is 0x3F800000, the float 1.0. Negative zero counts as positive and as zero, not as
// negative. A mask is -1, all bits set, for a negative input and 0 for a positive one.
TEST(ZMathModule, ConstantsAndScalarFunctionsMatchTheLibrary)
{
    // Comparisons work with a tolerance, by default the 0.001 of ZMath.Epsilon. 1 and 1.0005
    // differ by 0.0005, so lessThan is 0, lessEqual is 1 and compare is 0. A third argument
    // replaces the tolerance: with 5, 1 is no longer less than 2. The last case also shows that
    // errors name the function as ZMath.invSqrt even when it was fetched through Math.
    expectAll({
        {"ZMath.e", floatText(0.001f)},
        {"ZMath.Epsilon", floatText(0.001f)},
        {"Math.pi", floatText(3.1415927f)},
        {"ZMath.Pi", floatText(3.1415927f)},
        {"ZMath.inf", "f:inf"},
        {"ZMath.nan", "f:nan"},
        {"ZMath.invSqrt(4)", floatText(ZMath::invSqrtf(4.0f))},
        {"ZMath.invSqrt(0)", floatText(0.0f)},
        {"ZMath.invSqrtf(2.0)", floatText(ZMath::invSqrtf(2.0f))},
        {"ZMath.fastInvSqrtf(2.0)", floatText(ZMath::fastInvSqrtf(2.0f))},
        {"ZMath.floatIsPositive(0)", "i:1"},
        {"ZMath.floatIsPositive(ZMath.intBitsToFloat(-2147483648))", "i:1"},
        {"ZMath.floatIsNegative(ZMath.intBitsToFloat(-2147483648))", "i:0"},
        {"ZMath.floatIsZero(ZMath.intBitsToFloat(-2147483648))", "i:1"},
        {"ZMath.floatToSign(-3)", "i:1"},
        {"ZMath.floatToMask(-2)", "i:-1"},
        {"ZMath.intToMask(-5)", "i:-1"},
        {"ZMath.intToMask(5)", "i:0"},
        {"ZMath.floatToIntBits(1.0)", "i:1065353216"},
        {"ZMath.intBitsToFloat(1065353216)", "f:1.0"},
        {"ZMath.lessThan(1, 1)", "i:0"},
        {"ZMath.lessEqual(1, 1)", "i:1"},
        {"ZMath.lessThan(1, 1.0005)", "i:0"},
        {"ZMath.lessEqual(1, 1.0005)", "i:1"},
        {"ZMath.compare(1, 1.0005)", "i:0"},
        {"ZMath.compare(2, 1)", "i:1"},
        {"ZMath.compare(1, 2)", "i:-1"},
        {"ZMath.lessThan(1, 2, 5)", "i:0"},
        {"ZMath.greaterThan(3, 1)", "i:1"},
        {"ZMath.greaterEqual(1, 1)", "i:1"},
        {"ZMath.clamp(5, 0, 3)", "f:3.0"},
        {"ZMath.clamp(-1, 0, 3)", "f:0.0"},
        {"ZMath.clamp(2, 0, 3)", "f:2.0"},
        {"ZMath.conditional(1, 2, 10, 20)", "f:10.0"},
        {"ZMath.conditional(2, 1, 10, 20)", "f:20.0"},
        {"ZMath.isfinite(ZMath.inf)", "i:0"},
        {"ZMath.isfinite(2.0)", "i:1"},
        {"ZMath.log10(1000)", "f:3.0"},
        {"mixed f = ZMath.clamp; return f(5, 0);", "error:ZMath.clamp() expects at least 3 arguments."},
        {"mixed f = Math.invSqrt; return f();", "error:ZMath.invSqrt() expects at least 1 argument."},
    });
}

// These functions call the member of the same name on their argument, which is why dot(3, 4) fails
// with "invalid method int.dot" and not with a type message. transpose4 checks for itself: first
// the count, then the type of each argument, numbered from 1.
TEST(ZMathModule, GenericFunctionsForwardToTheValueTypes)
{
    // a and b repeat the numbers written in the snippets below; change one and the other has to
    // follow.
    const ZMath::Vec3<float> a(1.0f, 2.0f, 3.0f);
    const ZMath::Vec3<float> b(-4.0f, 0.5f, 2.0f);
    // Interpolating takes the weight first: 0.25 of the way from (0, 0) to (4, 8) is (1, 2). The
    // equals case passes because 3 and 3.0005 lie within the default tolerance.
    expectAll({
        {"ZMath.dot(ZMath.Vec3f(1, 2, 3), ZMath.Vec3f(-4, 0.5, 2))", floatText(ZMath::dot(a, b))},
        {"ZMath.cross(ZMath.Vec3f(1, 2, 3), ZMath.Vec3f(-4, 0.5, 2))", vec3Text(ZMath::cross(a, b))},
        {"ZMath.abs(ZMath.Vec3f(-4, 0.5, 2))", vec3Text(ZMath::abs(b))},
        {"ZMath.minimum(ZMath.Vec3f(1, 2, 3), ZMath.Vec3f(-4, 0.5, 2))", vec3Text(ZMath::min(a, b))},
        {"ZMath.interpolate(0.25, ZMath.Vec2f(0, 0), ZMath.Vec2f(4, 8))", "ZMath.Vec2f(1, 2)"},
        {"ZMath.equals(ZMath.Vec3f(1, 2, 3), ZMath.Vec3f(1, 2, 3.0005))", "i:1"},
        {"mixed f = ZMath.dot; return f(3, 4);", "error:invalid method int.dot"},
        {"mixed f = ZMath.normalize; return f();", "error:ZMath.normalize() expects at least 1 argument."},
        {"mixed f = ZMath.transpose4; return f(ZMath.Vec4f(1), ZMath.Vec4f(2));",
         "error:ZMath.transpose4() expects at least 4 arguments."},
        {"mixed f = ZMath.transpose4; return f(ZMath.Vec4f(1), ZMath.Vec4f(2), ZMath.Vec4f(3), 4);",
         "error:ZMath.transpose4, wrong type for argument 4: expected: ZMath.Vec4f, got: int"},
    });
}

// Integer vectors follow C++ conversion and division. Bytes wrap, so 300 is stored as 44 and -1 as
// 255. The squared length of four 255s is 260100, which wraps to 4, while the length is the root
// of the full sum, 510, which wraps to 254. Normalizing (6, 8) gives 0.6 and 0.8, both cut to 0.
TEST(ZMathVectors, MembersMatchTheLibrary)
{
    ZMath::Vec3<float> unit;
    // The expected vector comes from the library instead of being written as 0.6 and 0.8, so any
    // rounding in the library's normalize is part of the expectation.
    ZMath::normalize(unit, ZMath::Vec3<float>(3.0f, 0.0f, 4.0f));
    // v and w stand for the two Vec4f literals repeated in the snippets and must keep the same
    // components.
    const ZMath::Vec4f v(1.0f, -2.0f, 0.5f, 3.0f);
    const ZMath::Vec4f w(0.25f, 4.0f, -1.0f, 2.0f);
    // Building from a shorter vector fills z with 0 and w with 1, so a Vec2f (1, 2) becomes (1, 2,
    // 0, 1). For reflect, the object is the normal and the argument the incoming direction: (1,
    // -1, 0) against (0, 1, 0) has dot product -1, so twice the normal is added, giving (1, 1, 0).
    // A vector used as weight applies per component: 0, 0.5 and 1 of the way to 2 give (0, 1, 2).
    expectAll({
        {"ZMath.Vec3f(1, 2.5, -3)", "ZMath.Vec3f(1, 2.5, -3)"},
        {"ZMath.Vec2i(7)", "ZMath.Vec2i(7, 7)"},
        {"mixed V = ZMath.Vec2i; return V(2.5);", "ZMath.Vec2i(2, 2)"},
        {"ZMath.Vec3f(ZMath.Vec2f(1, 2))", "ZMath.Vec3f(1, 2, 0)"},
        {"ZMath.Vec4f(ZMath.Vec3f(1, 2, 3))", "ZMath.Vec4f(1, 2, 3, 1)"},
        {"ZMath.Vec4f(ZMath.Vec3f(1, 2, 3), 5)", "ZMath.Vec4f(1, 2, 3, 5)"},
        {"ZMath.Vec4f(ZMath.Vec2f(1, 2))", "ZMath.Vec4f(1, 2, 0, 1)"},
        {"ZMath.Vec4i(ZMath.Vec2i(1, 2))", "ZMath.Vec4i(1, 2, 0, 1)"},
        {"ZMath.Vec4i(ZMath.Vec4b(255, 0, 0, 1))", "ZMath.Vec4i(255, 0, 0, 1)"},
        {"mixed V = ZMath.Vec3f; return V(1, 2);", "ZMath.Vec3f(0, 0, 0)"},
        {"ZMath.Vec4b(300, -1, 0, 256)", "ZMath.Vec4b(44, 255, 0, 0)"},
        {"ZMath.Vec2ui(-1, 1)", "ZMath.Vec2ui(-1, 1)"},
        {"ZMath.Vec2ui(-1, 1)->x", "i:-1"},
        {"ZMath.Vec3f(3, 0, 4)->length()", floatText(ZMath::Vec3<float>(3.0f, 0.0f, 4.0f).length())},
        {"ZMath.Vec3f(3, 0, 4)->normalize()", vec3Text(unit)},
        {"ZMath.Vec3f(0, 0, 0)->normalize()", "ZMath.Vec3f(0, 0, 0)"},
        {"ZMath.Vec4f(0, 0, 0, 0)->normalize()", vec4Text(ZMath::normalize(ZMath::Vec4f(0.0f)))},
        {"ZMath.Vec4f(1, -2, 0.5, 3)->normalize()", vec4Text(ZMath::normalize(v))},
        {"ZMath.Vec4f(1, -2, 0.5, 3)->dot(ZMath.Vec4f(0.25, 4, -1, 2))", floatText(ZMath::dot(v, w))},
        {"ZMath.Vec4f(1, -2, 0.5, 3)->cross(ZMath.Vec4f(0.25, 4, -1, 2))", vec4Text(ZMath::cross(v, w))},
        {"ZMath.Vec4f(1, -2, 0.5, 3)->length()", floatText(v.length())},
        {"ZMath.Vec4f(1, 0, 0, 5)->cross(ZMath.Vec4f(0, 1, 0, 7))", "ZMath.Vec4f(0, 0, 1, 0)"},
        {"ZMath.Vec3f(1, 0, 0)->cross(ZMath.Vec3f(0, 1, 0))", "ZMath.Vec3f(0, 0, 1)"},
        {"ZMath.Vec2i(1, 0)->cross(ZMath.Vec2i(0, 1))", "i:1"},
        {"ZMath.Vec2i(3, 4)->length()", "i:5"},
        {"ZMath.Vec2i(3, 4)->lengthSquared()", "i:25"},
        {"ZMath.Vec2i(1, 1)->length()", "i:1"},
        {"ZMath.Vec4b(255, 255, 255, 255)->length()", "i:254"},
        {"ZMath.Vec4b(255, 255, 255, 255)->lengthSquared()", "i:4"},
        {"ZMath.Vec4b(16, 0, 0, 0)->lengthSquared()", "i:0"},
        {"ZMath.Vec2ui(2, 0)->distanceTo(ZMath.Vec2ui(1, 0))", "i:0"},
        {"ZMath.Vec2ui(1, 0)->distanceTo(ZMath.Vec2ui(2, 0))", "i:1"},
        {"ZMath.Vec2ui(1, 0)->abs()", "ZMath.Vec2ui(-1, 0)"},
        {"ZMath.Vec4b(1, 200, 0, 128)->abs()", "ZMath.Vec4b(255, 200, 0, 128)"},
        {"ZMath.Vec2i(-3, 4)->abs()", "ZMath.Vec2i(3, 4)"},
        {"ZMath.Vec2i(1, 2)->reciprocal()", "ZMath.Vec2i(1, 0)"},
        {"ZMath.Vec2i(-1, 5)->reciprocal()", "ZMath.Vec2i(-1, 0)"},
        {"ZMath.Vec2f(2, 4)->reciprocal()", "ZMath.Vec2f(0.5, 0.25)"},
        {"ZMath.Vec2i(6, 8)->normalize()", "ZMath.Vec2i(0, 0)"},
        {"ZMath.Vec2i(0, 7)->normalize()", "ZMath.Vec2i(0, 1)"},
        {"ZMath.Vec3f(ZMath.intBitsToFloat(-2147483648), 0, 0)->isZero()", "i:0"},
        {"ZMath.Vec4f(ZMath.intBitsToFloat(-2147483648), 0, 0, 0)->isZero()", "i:1"},
        {"ZMath.Vec2i(0, 0)->isZero()", "i:1"},
        {"mixed v = ZMath.Vec3f(1, 2, 3); return v->equals(ZMath.Vec3f(1, 2, 3.002));", "i:0"},
        {"mixed v = ZMath.Vec3f(1, 2, 3); return v->equals(ZMath.Vec3f(1, 2, 3.0005));", "i:1"},
        {"mixed v = ZMath.Vec3f(1, 2, 3); return v->equals(ZMath.Vec3f(1, 2, 3.002), 0.01);", "i:1"},
        {"ZMath.Vec3f(0, 0, 0)->interpolate(ZMath.Vec3f(0, 0.5, 1), ZMath.Vec3f(2, 2, 2))", "ZMath.Vec3f(0, 1, 2)"},
        {"ZMath.Vec4f(1, -2, 0.5, 3)->interpolate(0.3, ZMath.Vec4f(0.25, 4, -1, 2))",
         vec4Text(ZMath::lerp(v, w, 0.3f))},
        {"ZMath.Vec3f(0, 1, 0)->reflect(ZMath.Vec3f(1, -1, 0))", "ZMath.Vec3f(1, 1, 0)"},
        {"ZMath.Vec3f(0, 1, 0)->refract(ZMath.Vec3f(0, -1, 0), 1.0)", "ZMath.Vec3f(0, -1, 0)"},
        {"ZMath.Vec4f(1, 2, 3, 4)->select2()", "ZMath.Vec4f(3, 3, 3, 3)"},
        {"ZMath.Vec4f(1, 2, 3, 4)->vec3()", "ZMath.Vec3f(1, 2, 3)"},
        {"ZMath.Vec4f(1, 2, 3, 4)->vec2()", "ZMath.Vec2f(1, 2)"},
        {"ZMath.Vec4i(1, 2, 3, 4)->vec2()", "ZMath.Vec2i(1, 2)"},
        {"ZMath.Vec3f(1, 2, 3)->zAxis", "ZMath.Vec3f(0, 0, 1)"},
        {"ZMath.Vec4f(1, 2, 3, 4)->wAxis", "ZMath.Vec4f(0, 0, 0, 1)"},
    });
}

// Too few arguments are reported before any type is looked at, and a wrong type is reported with
// its position, counted from 1, and both type names. A member error names the class and the
// member, and a constructor appears there as "create".
TEST(ZMathVectors, ArgumentsAreCheckedBeforeTheyAreRead)
{
    // The position counts the weight as well, so a wrong vector given to interpolate is argument
    // 2. Two arguments to Vec4f mean a Vec3f and a w, which is why a Vec2f in first place is
    // refused here although a lone Vec2f is accepted.
    expectAll({
        {"mixed v = ZMath.Vec3f(1, 2, 3); return v->dot();", "error:ZMath.Vec3f.dot() expects at least 1 argument."},
        {"mixed v = ZMath.Vec3f(1, 2, 3); return v->dot(ZMath.Vec2f(1, 2));",
         "error:ZMath.Vec3f.dot, wrong type for argument 1: expected: ZMath.Vec3f, got: ZMath.Vec2f"},
        {"mixed v = ZMath.Vec4f(1, 2, 3, 4); return v->minimum(7);",
         "error:ZMath.Vec4f.minimum, wrong type for argument 1: expected: ZMath.Vec4f, got: int"},
        {"mixed v = ZMath.Vec3f(1, 2, 3); return v->interpolate(0.5);",
         "error:ZMath.Vec3f.interpolate() expects at least 2 arguments."},
        {"mixed v = ZMath.Vec2f(1, 2); return v->interpolate(0.5, ZMath.Vec4f(1, 2, 3, 4));",
         "error:ZMath.Vec2f.interpolate, wrong type for argument 2: expected: ZMath.Vec2f, got: ZMath.Vec4f"},
        {"mixed v = ZMath.Vec3f(1, 2, 3); return v->refract(ZMath.Vec2i(1, 2), 1.5);",
         "error:ZMath.Vec3f.refract, wrong type for argument 1: expected: ZMath.Vec3f, got: ZMath.Vec2i"},
        {"mixed v = ZMath.Vec3f(1, 2, 3); return v->refract(ZMath.Vec3f(1, 2, 3));",
         "error:ZMath.Vec3f.refract() expects at least 2 arguments."},
        {"mixed v = ZMath.Vec3f(1, 2, 3); return v->rotate(ZMath.Vec3f(1, 2, 3));",
         "error:ZMath.Vec3f.rotate, wrong type for argument 1: expected: ZMath.Matrix4f, got: ZMath.Vec3f"},
        {"mixed V = ZMath.Vec4f; return V(ZMath.Vec2f(1, 2), 5);",
         "error:ZMath.Vec4f.create, wrong type for argument 1: expected: ZMath.Vec3f, got: ZMath.Vec2f"},
        {"mixed v = ZMath.Vec3f(1, 2, 3); return v->setNormalTo(5);",
         "error:ZMath.Vec3f.setNormalTo, wrong type for argument 1: expected: ZMath.Vec3f, got: int"},
    });
}

// An integer division by zero must end in a script error, because in C++ it is undefined and can
// bring the process down. Float vectors divide to inf or -inf instead.
TEST(ZMathVectors, OperatorsAndIntegerDivisionByZero)
{
    // Plain pointers are enough here, as each entry is made of string literals only; an empty
    // argument means that the member is called without one.
    struct Operation {
        const char* self;
        const char* member;
        const char* argument;
        const char* expected;
    };
    // Ordering holds only if it holds in each component, so (1, 7) is neither less than (2, 6) nor
    // greater or equal. Byte divisors are converted before the zero check, which makes 256 a
    // division by zero. Dividing -2147483648 by -1 does not fit an int and must give the same
    // number back. Unsigned components compare as unsigned though they print as signed, so -1 is
    // greater than 5.
    const Operation operations[] = {
        {"ZMath.Vec2i(7, -7)", "`/", "2", "ZMath.Vec2i(3, -3)"},
        {"ZMath.Vec2f(1, -1)", "`/", "0", "ZMath.Vec2f(inf, -inf)"},
        {"ZMath.Vec3f(1, 2, 3)", "`*", "ZMath.Vec2f(1, 2)", "ZMath.Vec3f(0, 0, 0)"},
        {"ZMath.Vec3f(1, 2, 3)", "`*", "2", "ZMath.Vec3f(2, 4, 6)"},
        {"ZMath.Vec3f(0, 0, 0)", "`-", "", "ZMath.Vec3f(-0, -0, -0)"},
        {"ZMath.Vec4f(0, 0, 0, 0)", "`-", "", "ZMath.Vec4f(0, 0, 0, 0)"},
        {"ZMath.Vec2i(1, 5)", "`<", "ZMath.Vec2i(2, 6)", "i:1"},
        {"ZMath.Vec2i(1, 7)", "`<", "ZMath.Vec2i(2, 6)", "i:0"},
        {"ZMath.Vec2i(1, 7)", "`>=", "ZMath.Vec2i(2, 6)", "i:0"},
        {"ZMath.Vec2ui(-1, 1)", "`>", "ZMath.Vec2ui(5, 0)", "i:1"},
        {"ZMath.Vec3f(0, 0, 0)", "`==", "ZMath.Vec3f(ZMath.intBitsToFloat(-2147483648), 0, 0)", "i:1"},
        {"ZMath.Vec3f(ZMath.intBitsToFloat(-2147483648), 0, 0)", "`==", "ZMath.Vec3f(0, 0, 0)", "i:0"},
        {"ZMath.Vec4f(ZMath.intBitsToFloat(-2147483648), 0, 0, 0)", "`==", "ZMath.Vec4f(0, 0, 0, 0)", "i:1"},
        {"ZMath.Vec3f(1, 2, 3)", "`[]", "-1", "f:3.0"},
        {"ZMath.Vec3f(1, 2, 3)", "`[]", "3", "error:Index 3 is out of ZMath.Vec3f index range -3..2"},
        {"ZMath.Vec3f(1, 2, 3)", "`+", "ZMath.Vec3f(1, 1, 1)", "ZMath.Vec3f(2, 3, 4)"},
        {"ZMath.Vec3f(1, 2, 3)", "`+", "ZMath.Vec4f(1, 1, 1, 1)",
         "error:ZMath.Vec3f.`+, wrong type for argument 1: expected: ZMath.Vec3f, got: ZMath.Vec4f"},
        {"ZMath.Vec2i(1, 2)", "`-", "7",
         "error:ZMath.Vec2i.`-, wrong type for argument 1: expected: ZMath.Vec2i, got: int"},
        {"ZMath.Vec2i(7, -7)", "`/", "0", "error:division by zero"},
        {"ZMath.Vec4b(1, 2, 3, 4)", "`/", "256", "error:division by zero"},
        {"ZMath.Vec2ui(1, 2)", "`/", "ZMath.Vec2ui(1, 0)", "error:division by zero"},
        {"ZMath.Vec2i(-2147483648, 4)", "`/", "-1", "ZMath.Vec2i(-2147483648, -4)"},
        {"ZMath.Vec2i(0, 2)", "reciprocal", "", "error:division by zero"},
        {"ZMath.Vec3f(1, 2, 3)", "`[]=", "3", "error:ZMath.Vec3f.`[]=() expects at least 2 arguments."},
    };
    // Index -1 picks the last component, and a Vec3f accepts -3 to 2, as the error text for index
    // 3 states.
    for (const Operation& o : operations)
        EXPECT_EQ(ZMathScript::operate(o.self, o.member, o.argument), o.expected) << o.self << " " << o.member;
}

// A matrix with rotation, scale and position rows, as scripts build it below.
const char* const kMatrix = "mixed m = ZMath.Matrix4f(ZMath.Vec4f(0, 2, 0, 0), ZMath.Vec4f(-2, 0, 0, 0), "
                            "ZMath.Vec4f(0, 0, 2, 0), ZMath.Vec4f(5, 6, 7, 1)); ";

// Vectors multiply from the left, as rows: rotating (1, 0, 0) picks the first row, (0, 2, 0), and
// transforming it adds the position (5, 6, 7) to give (5, 8, 7). For a Vec4f, w scales the
// position row, so (1, 2, 3, 0) leaves it out and becomes (-4, 2, 6, 0).
TEST(ZMathMatrix, MembersMatchTheLibrary)
{
    // Must hold the same rows as kMatrix, since the expected texts are computed from this matrix
    // and the actual ones from the script's.
    const ZMath::Matrix4f m(ZMath::Vec4f(0, 2, 0, 0), ZMath::Vec4f(-2, 0, 0, 0), ZMath::Vec4f(0, 0, 2, 0),
                            ZMath::Vec4f(5, 6, 7, 1));
    // invert, transpose and product write into the object they are called on and read their
    // arguments, in the library as in the script, so each result needs a matrix of its own.
    ZMath::Matrix4f inverse;
    inverse.invert(m);
    ZMath::Matrix4f transposed;
    transposed.transpose(m);
    ZMath::Matrix4f squared;
    squared.product(m, m);
    // The script's setScale is checked against the library's applyScale, on a copy, so that m
    // stays unchanged for the expectations that still need it.
    ZMath::Matrix4f scaled = m;
    scaled.applyScale(2.0f);
    const std::string k = kMatrix;
    // Every case that uses the prefix builds its matrix anew, so members that change m, such as
    // clearPosition, have no effect on the cases after them.
    expectAll({
        {k + "return m;", matrixText(m)},
        {k + "return m->position();", "ZMath.Vec3f(5, 6, 7)"},
        {k + "mixed n = ZMath.Matrix4f(); n->invert(m); return n;", matrixText(inverse)},
        {k + "mixed n = ZMath.Matrix4f(); n->transpose(m); return n;", matrixText(transposed)},
        {k + "mixed n = ZMath.Matrix4f(); n->product(m, m); return n;", matrixText(squared)},
        {k + "m->setScale(2); return m;", matrixText(scaled)},
        {k + "m->clearPosition(); return m->position();", "ZMath.Vec3f(0, 0, 0)"},
        {k + "m->setPosition(ZMath.Vec3f(1, 2, 3)); return m->position();", "ZMath.Vec3f(1, 2, 3)"},
        {"return ZMath.Matrix4f()->identity;", matrixText(ZMath::Matrix4f::identity)},
        {k + "return ZMath.Vec3f(1, 0, 0)->rotate(m);", "ZMath.Vec3f(0, 2, 0)"},
        {k + "return ZMath.Vec3f(1, 0, 0)->transform(m);", "ZMath.Vec3f(5, 8, 7)"},
        {k + "return ZMath.Vec4f(1, 2, 3, 0)->transform(m);", "ZMath.Vec4f(-4, 2, 6, 0)"},
        {k + "mixed n = m; return n->invert(ZMath.Vec4f(1));",
         "error:ZMath.Matrix4f.invert, wrong type for argument 1: expected: ZMath.Matrix4f, got: ZMath.Vec4f"},
        {k + "mixed n = m; return n->product(m);", "error:ZMath.Matrix4f.product() expects at least 2 arguments."},
    });
    // Multiplying by a newly created Matrix4f gives m back, so in scripts the default matrix is
    // the identity.
    EXPECT_EQ(ZMathScript::operate(k + "return m;", "`*", "ZMath.Matrix4f()"), matrixText(m));
    EXPECT_EQ(ZMathScript::operate(k + "return m;", "`[]", "1"), "ZMath.Vec4f(-2, 0, 0, 0)");
    // Rows are counted from 0 to 3 only; unlike the components of a vector, they have no negative
    // indexes in the accepted range.
    EXPECT_EQ(ZMathScript::operate(k + "return m;", "`[]", "4"),
              "error:Index 4 is out of ZMath.Matrix4f index range 0..3");
}

// The constructor does not cut its components to a byte before packing them: green 256 is shifted
// to 0x00010000, the lowest bit of red, so red reads 1. Assigning to a component does stay inside
// its byte, and 511 reads back as 255.
TEST(ZMathColor, MembersMatchTheLibrary)
{
    // a and b are the colours that first and second create in script text, and also those in the
    // interpolate case.
    const ZMath::Color4b a(10, 200, 30, 255);
    const ZMath::Color4b b(100, 100, 250, 128);
    expectAll({
        {"return ZMath.Color4b();", "ZMath.Color4b(value=0x00000000)"},
        {"return ZMath.Color4b(255, 0, 0);", colorText(ZMath::Color4b(255u, 0u, 0u))},
        {"return ZMath.Color4b(1, 2, 3, 4);", "ZMath.Color4b(value=0x04010203)"},
        {"return ZMath.Color4b(0, 256, 0);", colorText(ZMath::Color4b(0u, 256u, 0u))},
        {"return ZMath.Color4b(0, 256, 0)->red;", "i:1"},
        {"mixed c = ZMath.Color4b(1, 2, 3, 4); c->red = 511; return c->red;", "i:255"},
        {"return ZMath.Color4b(ZMath.Vec4f(1, 0.5, 0, 1))->green;", "i:128"},
        {"return ZMath.Color4b(ZMath.Vec4b(1, 2, 3, 4));", "ZMath.Color4b(value=0x04010203)"},
        {"return ZMath.Color4b(ZMath.Vec3f(1, 0.5, 0));", colorText(ZMath::Color4b(ZMath::Vec3<float>(1, 0.5f, 0)))},
        {"return ZMath.Color4b(10, 200, 30, 255)->interpolate(0.25, ZMath.Color4b(100, 100, 250, 128));",
         colorText(ZMath::interpolate(0.25f, a, b))},
        {"mixed c = ZMath.Color4b(1, 2, 3, 4); return c->interpolate(0.5, ZMath.Vec4f(1));",
         "error:ZMath.Color4b.interpolate, wrong type for argument 2: expected: ZMath.Color4b, got: ZMath.Vec4f"},
    });
    const std::string first = "return ZMath.Color4b(10, 200, 30, 255);";
    const std::string second = "return ZMath.Color4b(100, 100, 250, 128);";
    EXPECT_EQ(ZMathScript::operate(first, "`+", second), colorText(a + b));
    EXPECT_EQ(ZMathScript::operate(first, "`-", second), colorText(a - b));
    EXPECT_EQ(ZMathScript::operate(first, "`*", second), colorText(a * b));
    EXPECT_EQ(ZMathScript::operate(first, "`*", "0.5"), colorText(a * 0.5f));
    // Without an argument "`-" leaves the colour as it is, rather than negating its components.
    EXPECT_EQ(ZMathScript::operate(first, "`-", ""), colorText(a));
    // Colours are ordered by their packed value as an unsigned number. -16777216 is 0xFF000000,
    // which is above 1; compared as signed integers the order would be the reverse.
    EXPECT_EQ(ZMathScript::operate("return ZMath.Color4b(1);", "`<", "return ZMath.Color4b(-16777216);"), "i:1");
    EXPECT_EQ(ZMathScript::operate(first, "`==", "return ZMath.Color4b(10, 200, 30, 255);"), "i:1");
    // The operator demands a Color4b, although the constructor accepts a Vec4b and could convert
    // it.
    EXPECT_EQ(ZMathScript::operate(first, "`+", "return ZMath.Vec4b(1, 2, 3, 4);"),
              "error:ZMath.Color4b.`+, wrong type for argument 1: expected: ZMath.Color4b, got: ZMath.Vec4b");
    EXPECT_EQ(ZMathScript::operate(first, "`==", ""), "error:ZMath.Color4b.`==() expects at least 1 argument.");
}

std::string quatText(const ZMath::Quat4f& q)
{
    return text("ZMath.Quat4f", {q.x, q.y, q.z, q.w});
}

// A new Quat4f is all zeros and is not the identity, which is (0, 0, 0, 1); a script has to call
// setIdentity or read the identity member. A zero rotation vector given to the constructor yields
// the identity too.
TEST(ZMathQuaternion, MembersMatchTheLibrary)
{
    // The axis already has length 1, since 0.36 + 0.64 = 1. The prefix q below builds the same
    // quaternion from the same axis and angle.
    const ZMath::Vec3<float> axis(0.0f, 0.6f, 0.8f);
    const ZMath::Quat4f turn(axis, 0.7f);
    ZMath::Quat4f twice;
    // The script gets the same result by q->product(q), where q is factor and destination at once,
    // so the product must not read components it has already overwritten.
    twice.product(turn, turn);
    // Expected value for the sInterpolate snippet, which starts from the identity as well and goes
    // half of the way to q.
    const ZMath::Quat4f half = ZMath::sInterpolate(0.5f, ZMath::Quat4f::identity(), turn);
    const std::string q = "mixed q = ZMath.Quat4f(ZMath.Vec3f(0, 0.6, 0.8), 0.7); ";
    // The same wrong quaternion is argument 2 for the member interpolate and argument 3 for
    // ZMath.sInterpolate, because the function also takes the starting quaternion as an argument.
    expectAll({
        {"return ZMath.Quat4f();", "ZMath.Quat4f(0, 0, 0, 0)"},
        {"return ZMath.Quat4f()->isIdentity();", "i:0"},
        {"mixed q = ZMath.Quat4f(); q->setIdentity(); return q->isIdentity();", "i:1"},
        {"return ZMath.Quat4f(2);", "ZMath.Quat4f(2, 2, 2, 2)"},
        {"return ZMath.Quat4f(ZMath.Vec3f(0, 0, 0));", quatText(ZMath::Quat4f::identity())},
        {q + "return q;", quatText(turn)},
        {q + "return q->angle();", floatText(turn.angle())},
        {q + "return q->direction();", vec3Text(turn.direction())},
        {q + "return q->up();", vec3Text(turn.up())},
        {q + "return q->axis();", vec3Text(turn.axis())},
        {q + "q->product(q); return q;", quatText(twice)},
        {q + "return ZMath.sInterpolate(0.5, ZMath.Quat4f()->identity, q);", quatText(half)},
        {q + "return q->getDirection(ZMath.Vec3f(5, 5, 5));", vec3Text(turn.direction())},
        {q + "return q->vec3();", vec3Text(ZMath::Vec3<float>(turn.x, turn.y, turn.z))},
        {"mixed q = ZMath.Quat4f(1, 5, 1, 1); return q->minimum(ZMath.Quat4f(2, 2, 2, 2));",
         "ZMath.Quat4f(2, 2, 2, 2)"},
        {"mixed q = ZMath.Quat4f(0, 0, 0, 1); return q->equals(ZMath.Quat4f(0.0005, 0, 0, 1));", "i:1"},
        {"mixed q = ZMath.Quat4f(0, 0, 0, 1); return q->equals(ZMath.Quat4f(0.002, 0, 0, 1));", "i:0"},
        {"return ZMath.Quat4f()->identity;", "ZMath.Quat4f(0, 0, 0, 1)"},
        {q + "return q->product(ZMath.Vec4f(1));",
         "error:ZMath.Quat4f.product, wrong type for argument 1: expected: ZMath.Quat4f, got: ZMath.Vec4f"},
        {q + "return q->interpolate(0.5, ZMath.Vec4f(1));",
         "error:ZMath.Quat4f.interpolate, wrong type for argument 2: expected: ZMath.Quat4f, got: ZMath.Vec4f"},
        {q + "mixed s = ZMath.sInterpolate; return s(0.5, q, ZMath.Vec4f(1));",
         "error:ZMath.sInterpolate, wrong type for argument 3: expected: ZMath.Quat4f, got: ZMath.Vec4f"},
        {q + "mixed s = ZMath.sInterpolate; return s(0.5, q);",
         "error:ZMath.sInterpolate() expects at least 3 arguments."},
        {q + "return q->setRotation(ZMath.Vec4f(1), 2);",
         "error:ZMath.Quat4f.setRotation, wrong type for argument 1: expected: ZMath.Vec3f, got: ZMath.Vec4f"},
    });
    const std::string identity = "return ZMath.Quat4f(0, 0, 0, 1);";
    // The identity is a neutral left factor, so the result is the turn itself. With a number, "`*"
    // scales the components instead, and w goes from 1 to 2.
    EXPECT_EQ(ZMathScript::operate(identity, "`*", q + "return q;"), quatText(turn));
    EXPECT_EQ(ZMathScript::operate(identity, "`*", "2"), "ZMath.Quat4f(0, 0, 0, 2)");
    EXPECT_EQ(ZMathScript::operate(identity, "`[]", "-1"), "f:1.0");
    // Four components give the range -4 to 3, in which -1 is w.
    EXPECT_EQ(ZMathScript::operate(identity, "`[]", "4"), "error:Index 4 is out of ZMath.Quat4f index range -4..3");
    EXPECT_EQ(ZMathScript::operate(identity, "`+", "return ZMath.Vec4f(1);"),
              "error:ZMath.Quat4f.`+, wrong type for argument 1: expected: ZMath.Quat4f, got: ZMath.Vec4f");
    // Called directly, _sprintf returns a string value, hence the "s:" in front; a quaternion that
    // is shown as a result has the same text without it.
    EXPECT_EQ(ZMathScript::operate(identity, "_sprintf", ""), "s:ZMath.Quat4f(0, 0, 0, 1)");
}

// The rays are read from the native object inside the script value, not from a printed text, so
// length and direction are compared as exact floats.
TEST(ZMathRay, CreateBuildsTheLibrarysRay)
{
    struct RayCase {
        const char* snippet;
        float length;
    };
    // Two points may both be Vec3f or both be Vec4f: (3, 4, 0) from the origin has length 5. One
    // of each matches neither form and yields a ray of length 0 without any message, and so do two
    // equal points in length.
    const RayCase cases[] = {
        {"return ZMath.Rayf(ZMath.Vec3f(0, 0, 0), ZMath.Vec3f(0, 0, 10));", 10.0f},
        {"return ZMath.Rayf(ZMath.Vec3f(1, 1, 1), ZMath.Vec3f(1, 1, 1));", 0.0f},
        {"return ZMath.Rayf(ZMath.Vec4f(0, 0, 0, 1), ZMath.Vec4f(3, 4, 0, 1));", 5.0f},
        {"mixed R = ZMath.Rayf; return R(ZMath.Vec3f(0, 0, 0), ZMath.Vec4f(3, 4, 0, 1));", 0.0f},
    };
    for (const RayCase& c : cases) {
        // The binding and the value live until the end of the iteration, so the pointer read from
        // the value below stays usable for the checks.
        GeneratorTest::ScriptBinding script;
        auto value = script.evaluate(c.snippet);
        // The first message is only fetched if the check fails, because the streamed text is not
        // evaluated otherwise; the list is therefore not indexed while it is empty.
        ASSERT_TRUE(script.messages().empty()) << c.snippet << ": " << script.messages()[0];
        // The cast is not checked at run time, so each snippet has to return a ZMath.Rayf.
        const auto* ray = reinterpret_cast<const ZMath::Rayf*>(value->getData());
        ASSERT_NE(ray, nullptr) << c.snippet;
        EXPECT_EQ(ray->length(), c.length) << c.snippet;
    }
    GeneratorTest::ScriptBinding script;
    auto value = script.evaluate("return ZMath.Rayf(ZMath.Vec3f(0, 0, 0), ZMath.Vec3f(0, 0, 10));");
    const auto* ray = reinterpret_cast<const ZMath::Rayf*>(value->getData());
    const ZMath::Rayf expected(ZMath::Vec3<float>(0, 0, 0), ZMath::Vec3<float>(0, 0, 10));
    EXPECT_TRUE(ray->direction() == expected.direction());
}

// Boxes print their corners as complete nested vectors, the minimum first.
std::string box3Text(const ZMath::Box3f& b)
{
    return "ZMath.Box3f(" + vec3Text(b.min) + ", " + vec3Text(b.max) + ")";
}

// On integer boxes results are cut toward zero: the centre of -3 to 0 is -1, and expanding 0 to 10
// by 1.7 gives -1 to 11. Width and height are floats even there.
TEST(ZMathBoxes, MembersMatchTheLibrary)
{
    // The same box as in the prefix b3, used to compute the expected results with the library.
    const ZMath::Box3f unit(0, 0, 0, 1, 1, 1);
    const ZMath::Matrix4f m(ZMath::Vec4f(0, 2, 0, 0), ZMath::Vec4f(-2, 0, 0, 0), ZMath::Vec4f(0, 0, 2, 0),
                            ZMath::Vec4f(5, 6, 7, 1));
    const std::string b3 = "mixed b = ZMath.Box3f(0, 0, 0, 1, 1, 1); ";
    const std::string b2 = "mixed b = ZMath.Box2i(0, 0, 10, 20); ";
    // Boxes that only share an edge do not intersect as Box2f, but boxes that share a face do as
    // Box3f. An intersection without overlap leaves a box of zeros. After invalidate, the first
    // point added becomes both corners, so (3, 4) gives a box from (3, 4) to (3, 4), for unsigned
    // components too.
    expectAll({
        {b2 + "return b;", "ZMath.Box2i(ZMath.Vec2i(0, 0), ZMath.Vec2i(10, 20))"},
        {b2 + "return b->width();", "f:10.0"},
        {b2 + "return b->height();", "f:20.0"},
        {b2 + "return b->center();", "ZMath.Vec2i(5, 10)"},
        {b2 + "return b->dimensions();", "ZMath.Vec2i(10, 20)"},
        {b2 + "return b->valid();", "i:1"},
        {"return ZMath.Box2i(-3, -3, 0, 0)->center();", "ZMath.Vec2i(-1, -1)"},
        {"return ZMath.Box2f(0, 0, 1, 1)->intersects(ZMath.Box2f(1, 0, 2, 1));", "i:0"},
        {b3 + "return b->intersects(ZMath.Box3f(1, 0, 0, 2, 1, 1));", "i:1"},
        {b2 + "b->intersect(ZMath.Box2i(20, 20, 30, 30)); return b;",
         "ZMath.Box2i(ZMath.Vec2i(0, 0), ZMath.Vec2i(0, 0))"},
        {b2 + "b->invalidate(); return b->valid();", "i:0"},
        {"mixed b = ZMath.Box2ui(0, 0, 10, 20); b->invalidate(); return b->valid();", "i:0"},
        {"mixed b = ZMath.Box2ui(0, 0, 10, 20); b->invalidate(); b->add(ZMath.Vec2ui(3, 4)); return b;",
         "ZMath.Box2ui(ZMath.Vec2ui(3, 4), ZMath.Vec2ui(3, 4))"},
        {"mixed b = ZMath.Box2f(0, 0, 1, 1); b->invalidate(); b->add(ZMath.Vec2f(3, 4)); return b;",
         "ZMath.Box2f(ZMath.Vec2f(3, 4), ZMath.Vec2f(3, 4))"},
        {b2 + "return b->contains(ZMath.Vec2i(10, 20));", "i:1"},
        {b2 + "return b->expandBy(1.7);", "ZMath.Box2i(ZMath.Vec2i(-1, -1), ZMath.Vec2i(11, 21))"},
        {"return ZMath.Box2f(0, 0, 1, 1)->expandBy(0.5);",
         "ZMath.Box2f(ZMath.Vec2f(-0.5, -0.5), ZMath.Vec2f(1.5, 1.5))"},
        {"mixed b = ZMath.Box2f(0, 0, 1, 1); return b->equals(ZMath.Box2f(0, 0, 1, 1.0005));", "i:1"},
        {"mixed b = ZMath.Box2f(0, 0, 1, 1); return b->equals(ZMath.Box2f(0, 0, 1, 1.002));", "i:0"},
        {"mixed b = ZMath.Box2f(0, 0, 1, 1); return b->equals(ZMath.Box2f(0, 0, 1, 1.002), 0.01);", "i:1"},
        {b3 + "return b->volume();", floatText(unit.volume())},
        {b3 + "return b->distanceTo(ZMath.Vec3f(3, 4, 1));", floatText(unit.distanceTo(ZMath::Vec3<float>(3, 4, 1)))},
        {b3 + "return b->expandBy(2);", box3Text(unit.expandBy(2.0f))},
        {b3 + kMatrix + "return b->transform(m);", box3Text(unit.transform(m))},
        {b2 + "return b->transform(ZMath.Matrix4f());", "ZMath.Box2i(ZMath.Vec2i(0, 0), ZMath.Vec2i(10, 20))"},
        {"mixed B = ZMath.Box2i; return B(1, 2, 3);", "error:ZMath.Box2i.create() expects 2 or 4 arguments."},
        {b2 + "return b->contains(ZMath.Vec2f(1, 2));",
         "error:ZMath.Box2i.contains, wrong type for argument 1: expected: ZMath.Vec2i, got: ZMath.Vec2f"},
        {b3 + "return b->transform(ZMath.Vec4f(1));",
         "error:ZMath.Box3f.transform, wrong type for argument 1: expected: ZMath.Matrix4f, got: ZMath.Vec4f"},
    });
    const std::string box = "return ZMath.Box2i(0, 0, 10, 20);";
    // Index 0 is the minimum corner and 1 the maximum; as with matrix rows, a negative index is
    // refused.
    EXPECT_EQ(ZMathScript::operate(box, "`[]", "1"), "ZMath.Vec2i(10, 20)");
    EXPECT_EQ(ZMathScript::operate(box, "`[]", "2"), "error:Index 2 is out of ZMath.Box2i index range 0..1");
    EXPECT_EQ(ZMathScript::operate(box, "`[]", "-1"), "error:Index -1 is out of ZMath.Box2i index range 0..1");
    // The text is evaluated twice and so makes two boxes, which are equal by their corners and not
    // by being the same object.
    EXPECT_EQ(ZMathScript::operate(box, "`==", box), "i:1");
}

// Besides rotations, this checks that scripts can take hold of the rows of a matrix or a corner of
// a box, and let go of them again, without any harm to the object they belong to.
TEST(ZMathMatrix, RotationsBoxesAndRows)
{
    const ZMath::Quat4f turn(ZMath::Vec3<float>(0.0f, 0.6f, 0.8f), 0.7f);
    // Starts from the identity because the script's n does, so that whatever setRotation leaves
    // untouched is the same on both sides.
    ZMath::Matrix4f rotated = ZMath::Matrix4f::identity;
    rotated.setRotation(turn);
    ZMath::Matrix4f composed;
    composed.set(turn, ZMath::Vec4f(2.0f), ZMath::Vec4f(1, 2, 3, 1));
    ZMath::Box3f around;
    // The second argument receives the result. The script case works the same way: it passes an
    // empty Box3f and returns that box afterwards.
    ZMath::Matrix4f::identity.transform(ZMath::Box3f(0, 0, 0, 1, 1, 1), around);
    const std::string q = "mixed q = ZMath.Quat4f(ZMath.Vec3f(0, 0.6, 0.8), 0.7); mixed n = ZMath.Matrix4f(); ";
    const std::string k = kMatrix;
    // Setting rows or c to 0 drops only what the variable held. The matrix and the box are printed
    // afterwards and must still have all their numbers, which would not be so if the release
    // reached into their storage.
    expectAll({
        {k + "return sizeof(m->m);", "i:4"},
        {k + "mixed rows = m->m; rows = 0; return m;",
         matrixText(ZMath::Matrix4f(ZMath::Vec4f(0, 2, 0, 0), ZMath::Vec4f(-2, 0, 0, 0), ZMath::Vec4f(0, 0, 2, 0),
                                    ZMath::Vec4f(5, 6, 7, 1)))},
        {k + "return m->m[3];", "ZMath.Vec4f(5, 6, 7, 1)"},
        {"mixed b = ZMath.Box2i(1, 2, 3, 4); mixed c = b->bmin; c = 0; return b;",
         "ZMath.Box2i(ZMath.Vec2i(1, 2), ZMath.Vec2i(3, 4))"},
        {q + "n->setRotation(q); return n;", matrixText(rotated)},
        {q + "n->set(q, ZMath.Vec4f(2), ZMath.Vec4f(1, 2, 3, 1)); return n;", matrixText(composed)},
        {q + "mixed b = ZMath.Box3f(); n->transform(ZMath.Box3f(0, 0, 0, 1, 1, 1), b); return b;", box3Text(around)},
        {q + "return n->setRotation(ZMath.Vec4f(1));",
         "error:ZMath.Matrix4f.setRotation, wrong type for argument 1: expected: ZMath.Quat4f, got: ZMath.Vec4f"},
        {q + "return n->visible(ZMath.Box3f(0, 0, 0, 1, 1, 1), ZMath.Box3f());",
         "error:ZMath.Matrix4f.visible, wrong type for argument 2: expected: ZMath.Box2f, got: ZMath.Box3f"},
    });
    // Only the kind of result is fixed here, an integer from 0 to 2; which of the three comes out
    // for this box is left open, so a change between them would not fail the test.
    const std::string visible =
        ZMathScript::run("mixed n = ZMath.Matrix4f(); return n->visible(ZMath.Box3f(0, 0, 0, 1, 1, 1), "
                         "ZMath.Box2f(-1, -1, 1, 1));");
    EXPECT_TRUE(visible == "i:0" || visible == "i:1" || visible == "i:2") << visible;
}

} // namespace
