/*
 * Publishes scalar float maths to scripts as native functions that read their arguments and write
 * their answer through a MathCall wrapped round the Frame. Small templates adapt plain float
 * functions, so the member table can hold an ordinary function pointer for each. The operations
 * declared with mixed arguments do no maths here: the call is passed on to the member of the same
 * name on the first argument's class, or on the second's for interpolate. The install method
 * builds the module from that table, nests the value types in it and last registers the program
 * under its second name.
 */
#include "ModuleLoader.h"

#include <math.h>

#include <limits>
#include <vector>

#include "mathmodule/BoxMembers.h"
#include "mathmodule/ColorMembers.h"
#include "mathmodule/MathCall.h"
#include "mathmodule/MatrixMembers.h"
#include "mathmodule/RayMembers.h"
#include "mathmodule/VectorMembers.h"
#include "zmath/Quat.h"
#include "zmath/Scalar.h"
#include "zmath/Vec4f.h"
#include "zscripting/NativeModules.h"

namespace ZScripting {

namespace {

// Serves twice: scripts read it as e and Epsilon, and the comparisons called with two arguments
// use it as their tolerance, so a change shifts both. The forwarded equals does not take its
// tolerance from here.
constexpr float kEpsilon = 0.001f;
constexpr float kPi = 3.14159265358979323846f;

void epsilon(Frame* frame)
{
    MathCall(frame).result()->setFloat(kEpsilon);
}
void pi(Frame* frame)
{
    MathCall(frame).result()->setFloat(kPi);
}
void infinity(Frame* frame)
{
    MathCall(frame).result()->setFloat(std::numeric_limits<float>::infinity());
}
void notANumber(Frame* frame)
{
    MathCall(frame).result()->setFloat(std::numeric_limits<float>::quiet_NaN());
}

// The single-argument functions: one float (or int) in, one float or int out.
template <float (*F)(float)>
void floatFunction(Frame* frame)
{
    // F is a template parameter, so each instantiation is a separate function with the signature
    // the member table wants.
    MathCall call(frame);
    if (call.needs(1))
        call.result()->setFloat(F(call.argument(0)->toFloat()));
}

template <int32_t (*F)(float)>
void floatTest(Frame* frame)
{
    MathCall call(frame);
    if (call.needs(1))
        call.result()->setInt(F(call.argument(0)->toFloat()));
}

float invSqrt(float x)
{
    return ZMath::invSqrtf(x);
}
float fastInvSqrt(float x)
{
    return ZMath::fastInvSqrtf(x);
}
float decimalLog(float x)
{
    // The logarithm is taken in double and rounded to float once, at the end. Zero gives minus
    // infinity and a negative input gives NaN.
    return static_cast<float>(log10(static_cast<double>(x)));
}
int32_t isFinite(float x)
{
    return ZMath::isFinite(x);
}
int32_t isNegative(float x)
{
    // Compares instead of reading the sign bit, so -0.0 and NaN both answer 0.
    return x < 0.0f;
}
int32_t toMask(float x)
{
    // The answer can be used as an AND mask: -2.5 gives -1, all bits set, and 3.0 gives 0.
    return x < 0.0f ? -1 : 0;
}
int32_t isPositive(float x)
{
    // The exact complement of isNegative, so zero counts as positive and NaN answers 1 too.
    return !(x < 0.0f);
}
int32_t isZero(float x)
{
    return x == 0.0f;
}
int32_t toIntBits(float x)
{
    // The cast leaves the 32 bits as they are, so a pattern with the top bit set comes out as a
    // negative int. intBitsToFloat casts back the same way.
    return static_cast<int32_t>(ZMath::floatBits(x));
}

// Shifting right by 31 spreads the sign of a 32-bit int over the whole word: -5 gives -1 and 5
// gives 0, matching what toMask answers for floats.
void intToMask(Frame* frame)
{
    MathCall call(frame);
    if (call.needs(1))
        call.result()->setInt(call.argument(0)->toInt() >> 31);
}

void intBitsToFloat(Frame* frame)
{
    MathCall call(frame);
    if (call.needs(1))
        call.result()->setFloat(ZMath::bitsFloat(static_cast<uint32_t>(call.argument(0)->toInt())));
}

void modff(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(2))
        return;
    float integral = 0.0f;
    call.result()->setFloat(ZMath::modff(call.argument(0)->toFloat(), &integral));
    // Argument 1 is purely an output: its old value is not read, and it is overwritten only after
    // argument 0 has been used.
    call.argument(1)->setFloat(integral);
}

void sincos(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(2))
        return;
    float sine = 0.0f;
    float cosine = 0.0f;
    // The input comes second and the output first, the reverse of modff: in sincos(c, x), c
    // receives the cosine and the sine is returned. The angle is read before anything is written,
    // so one variable passed twice still supplies its original value.
    sincosf(call.argument(1)->toFloat(), &sine, &cosine);
    call.result()->setFloat(sine);
    call.argument(0)->setFloat(cosine);
}

// Comparisons with a tolerance: each difference rounded to float and tested "below 0",
// so a NaN never passes the test.
enum class Comparison { Less, Greater, LessEqual, GreaterEqual, Compare };

template <Comparison C>
void compareWithTolerance(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(2))
        return;
    const float a = call.argument(0)->toFloat();
    const float b = call.argument(1)->toFloat();
    const float t = call.count() == 2 ? kEpsilon : call.argument(2)->toFloat();
    const auto below = [](float d) { return d < 0.0f; };
    // True when a and b differ by more than t. The two "or equal" cases need it so that a small
    // difference in the wrong direction still counts as equal.
    const bool apart = below(t - ZMath::abs(a - b));
    int32_t answer = 0;
    switch (C) {
    case Comparison::Less:
        // Strictly less means less by at least t: with t = 0.001, 1 against 1.5 leaves 0.499 and
        // answers 1, while 1 against 1.0005 leaves about -0.0005 and answers 0.
        answer = !below(b - a - t);
        break;
    case Comparison::Greater:
        answer = !below(a - b - t);
        break;
    case Comparison::LessEqual:
        // Fails only when a is not clearly less and also lies outside the tolerance: 1.0005
        // against 1 answers 1, 2 against 1 answers 0.
        answer = !(below(b - a - t) && apart);
        break;
    case Comparison::GreaterEqual:
        answer = !(below(a - b - t) && apart);
        break;
    case Comparison::Compare:
        // Gives 1, 0 or -1: 2 against 1 is 1 - 0, 1 against 2 is 0 - 1, and values within t give 0
        // - 0. With a NaN both tests answer 1 and cancel to 0.
        answer = int32_t(!below(a - b - t)) - int32_t(!below((b - t) - a));
        break;
    }
    call.result()->setInt(answer);
}

void conditional(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(4))
        return;
    // The third argument is chosen when the first is below the second, the fourth otherwise,
    // including when they are equal or the difference is NaN: (1, 2, 10, 20) gives 10.
    const float d = call.argument(0)->toFloat() - call.argument(1)->toFloat();
    call.result()->setFloat(d < 0.0f ? call.argument(2)->toFloat() : call.argument(3)->toFloat());
}

void clamp(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(3))
        return;
    const float x = call.argument(0)->toFloat();
    const float lo = call.argument(1)->toFloat();
    const float hi = call.argument(2)->toFloat();
    // The upper bound is the default and is left only when x is below it, so a NaN x answers hi.
    // With bounds 0 and 3, 5 gives 3, 2 gives 2 and -1 gives 0.
    float answer = hi;
    if (x - hi < 0.0f)
        answer = lo - x < 0.0f ? x : lo;
    call.result()->setFloat(answer);
}

// The holder's name or the type's, for the missing-member report.
void reportMissingCall(Frame* frame, Value* holder, const char* member)
{
    ZUtils::Ptr<Class> type;
    holder->getClass(type.put());
    if (!type || type->typeChar() == '0') {
        Frame::errorf(frame, "calling '%s' on null", member);
        return;
    }
    const char* name = frame->variableNameOf(holder);
    Frame::errorf(frame, "invalid method %s.%s", name && *name ? name : type->getName(), member);
}

// Calls the member of the module function's name on `holder`'s type.
void forwardTo(Frame* frame, Value* holder, uint32_t argc, Value** argv)
{
    MathCall call(frame);
    ZUtils::Ptr<Class> type;
    holder->getClass(type.put());
    // The member is looked up by the name the script called, which lets one function serve many
    // table entries. A holder without a class is treated as not found, and only that status is
    // reported here.
    const ZUtils::Result status = type ? type->invoke(holder, frame->name(), 0, argc, argv, call.result()) : kNotFound;
    if (status == kNotFound)
        reportMissingCall(frame, holder, frame->name());
}

// The first argument becomes the holder and the rest are passed on, so dot(a, b) calls dot on a
// with one argument. Needed must be at least 1, because count() - 1 is unsigned and would wrap for
// an empty call.
template <uint32_t Needed>
void forwarded(Frame* frame)
{
    MathCall call(frame);
    if (call.needs(Needed))
        forwardTo(frame, call.argument(0), call.count() - 1, frame->arguments() + 1);
}

// interpolate(t, a, b ...): a's "interpolate" with (t, b ...).
void interpolate(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(3))
        return;
    // The holder sits in the middle of the argument list, so the remaining pointers are gathered
    // into a contiguous array: interpolate(0.5, a, b) passes {0.5, b} to a.
    std::vector<Value*> arguments;
    arguments.push_back(call.argument(0));
    for (uint32_t i = 2; i < call.count(); ++i)
        arguments.push_back(call.argument(i));
    forwardTo(frame, call.argument(1), static_cast<uint32_t>(arguments.size()), arguments.data());
}

void transpose4(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(4))
        return;
    ZMath::Vec4f* rows[4] = {};
    // The four arguments are checked before the first write, so a wrong type in the last one
    // leaves the others unchanged.
    for (uint32_t i = 0; i < 4; ++i) {
        if (!call.checkNamed(i, "ZMath.Vec4f"))
            return;
        rows[i] = MathCall::recordOf<ZMath::Vec4f>(call.argument(i));
        if (!rows[i])
            return;
    }
    // Working on copies finishes the reads before the writes. If the same vector is passed twice,
    // the later row overwrites the earlier one.
    ZMath::Vec4f r0 = *rows[0], r1 = *rows[1], r2 = *rows[2], r3 = *rows[3];
    ZMath::transpose(r0, r1, r2, r3);
    *rows[0] = r0;
    *rows[1] = r1;
    *rows[2] = r2;
    *rows[3] = r3;
}

void sInterpolate(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(3) || !call.checkNamed(1, "ZMath.Quat4f") || !call.checkNamed(2, "ZMath.Quat4f"))
        return;
    const auto* a = MathCall::recordOf<ZMath::Quat4f>(call.argument(1));
    const auto* b = MathCall::recordOf<ZMath::Quat4f>(call.argument(2));
    if (!a || !b)
        return;
    // The result takes its class from the first quaternion argument.
    ZUtils::Ptr<Class> type;
    call.argument(1)->getClass(type.put());
    MathCall::setCopy(call.result(), type.get(), ZMath::sInterpolate(call.argument(0)->toFloat(), *a, *b));
}

// For entries using forwarded or interpolate, the name is also the member called on the value's
// class, so renaming one changes what it invokes. The empty entry ends the table.
const MemberDefinition kModuleMembers[] = {
    {"e", nullptr, "constant float", epsilon},
    {"pi", nullptr, "constant float", pi},
    {"inf", nullptr, "constant float", infinity},
    {"nan", nullptr, "constant float", notANumber},
    {"Epsilon", nullptr, "constant float", epsilon},
    {"Pi", nullptr, "constant float", pi},
    {"invSqrt", nullptr, "(float|int:float)", floatFunction<invSqrt>},
    {"invSqrtf", nullptr, "(float|int:float)", floatFunction<invSqrt>},
    {"fastInvSqrtf", nullptr, "(float|int:float)", floatFunction<fastInvSqrt>},
    {"modff", nullptr, "(float|int, float|int:float)", modff},
    {"sincosf", nullptr, "(float|int, float|int:float)", sincos},
    {"sincos", nullptr, "(float|int, float|int:float)", sincos},
    {"floatToSign", nullptr, "(float|int:int)", floatTest<isNegative>},
    {"floatToMask", nullptr, "(float|int:int)", floatTest<toMask>},
    {"intToMask", nullptr, "(int:int)", intToMask},
    {"floatToIntBits", nullptr, "(float|int:int)", floatTest<toIntBits>},
    {"intBitsToFloat", nullptr, "(int:float)", intBitsToFloat},
    {"floatIsNegative", nullptr, "(float|int:int)", floatTest<isNegative>},
    {"floatIsPositive", nullptr, "(float|int:int)", floatTest<isPositive>},
    {"floatIsZero", nullptr, "(float|int:int)", floatTest<isZero>},
    {"equals", nullptr, "(mixed, mixed:int;mixed, mixed, float|int:int)", forwarded<1>},
    {"lessThan", nullptr, "(float|int, float|int:int;float|int, float|int,float|int:int)",
     compareWithTolerance<Comparison::Less>},
    {"greaterThan", nullptr, "(float|int, float|int:int;float|int, float|int,float|int:int)",
     compareWithTolerance<Comparison::Greater>},
    {"lessEqual", nullptr, "(float|int, float|int:int;float|int, float|int,float|int:int)",
     compareWithTolerance<Comparison::LessEqual>},
    {"greaterEqual", nullptr, "(float|int, float|int:int;float|int, float|int,float|int:int)",
     compareWithTolerance<Comparison::GreaterEqual>},
    {"compare", nullptr, "(float|int, float|int:int;float|int, float|int,float|int:int)",
     compareWithTolerance<Comparison::Compare>},
    {"conditional", nullptr, "(float|int, float|int, float|int, float|int:float)", conditional},
    {"maximum", nullptr, "(mixed, mixed:mixed)", forwarded<1>},
    {"minimum", nullptr, "(mixed, mixed:mixed)", forwarded<1>},
    {"clamp", nullptr, "(float|int, float|int,float|int:float)", clamp},
    {"interpolate", nullptr, "(mixed, mixed,mixed:mixed)", interpolate},
    {"cross", nullptr, "(mixed, mixed:mixed)", forwarded<1>},
    {"dot", nullptr, "(mixed, mixed:mixed)", forwarded<1>},
    {"abs", nullptr, "(mixed:mixed)", forwarded<1>},
    {"reciprocal", nullptr, "(mixed:mixed)", forwarded<1>},
    {"normalize", nullptr, "(mixed:mixed)", forwarded<1>},
    {"reflect", nullptr, "(mixed, mixed:mixed)", forwarded<1>},
    {"refract", nullptr, "(mixed, mixed, mixed:mixed)", forwarded<1>},
    {"transpose4", nullptr, "(Vec4f, Vec4f, Vec4f,Vec4f:void)", transpose4},
    {"sInterpolate", nullptr, "(float, Quat4f, Quat4f:Quat4f)", sInterpolate},
    {"isfinite", nullptr, "(float:int)", floatTest<isFinite>},
    {"log10", "decimal log", "(float|int:float)", floatFunction<decimalLog>},
    {},
};

// The types are defined in this order, so Vec4f is already there when Quat4f names it as its base.
// The final empty entry, with its null name, stops the loop in install.
const NestedClassDefinition kValueTypes[] = {
    {"Box2i", nullptr, kBox2iMembers},   {"Box2f", nullptr, kBox2fMembers},
    {"Box2ui", nullptr, kBox2uiMembers}, {"Box3f", nullptr, kBox3fMembers},
    {"Color4b", nullptr, kColorMembers}, {"Matrix4f", nullptr, kMatrixMembers},
    {"Rayf", nullptr, kRayMembers},      {"Vec2i", nullptr, kVec2iMembers},
    {"Vec2ui", nullptr, kVec2uiMembers}, {"Vec2f", nullptr, kVec2fMembers},
    {"Vec3f", nullptr, kVec3fMembers},   {"Vec4b", nullptr, kVec4bMembers},
    {"Vec4f", nullptr, kVec4fMembers},   {"Vec4i", nullptr, kVec4iMembers},
    {"Quat4f", "Vec4f", kQuat4fMembers}, {},
};

} // namespace

ZUtils::Result ZMathLoader::install(bool, Binding* binding)
{
    ModuleBuilder module(binding, "ZMath", nullptr, 0, nullptr, nullptr, kModuleMembers, nullptr);
    if (!module.program())
        return ZUtils::kFailure;
    for (const NestedClassDefinition* entry = kValueTypes; entry->name; ++entry)
        defineNestedClass(*entry, module.program());
    binding->registerProgram(module.program(), "Math");
    return ZUtils::kSuccess;
}

} // namespace ZScripting
