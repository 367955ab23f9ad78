#include "builtins/NumberMembers.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <limits>

#include "builtins/IntegerMath.h"
#include "builtins/NativeCall.h"
#include "zscripting/Runtime.h"

namespace ZScripting {

namespace {

// Calls the same operator of the argument with "this" as its argument; nothing happens
// when the argument's type has no such member.
void reverseCall(Call& call)
{
    Value* self = call.self.get();
    Object::invoke(call.argument(0), call.frame->name(), static_cast<uint32_t>(call.frame->memberIndex()), 1,
                   &self, call.result.get());
}

bool isNumber(int32_t typeChar)
{
    return typeChar == 'i' || typeChar == 'f';
}

bool isContainerOrCode(int32_t typeChar)
{
    switch (typeChar) {
    case 'a': case 'm': case 'u': case 'o': case 'p': case 'F':
        return true;
    default:
        return false;
    }
}

// Wraps like the machine's 32-bit arithmetic, without the undefined signed overflow.
int32_t wrapped(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

enum class IntOp { Minus, Times, Divide, Modulo, Or, And, Xor, Left, Right };

void intBinary(Frame* frame, IntOp op)
{
    Call call(frame);
    const int32_t t = call.intSelf();
    if (call.count() == 0) {
        if (op == IntOp::Minus)
            call.result->setInt(wrapped(-int64_t(t)));
        return;
    }
    Value* a = call.argument(0);
    const int32_t kind = typeCharOf(a);
    const bool arithmetic = op == IntOp::Minus || op == IntOp::Times || op == IntOp::Divide || op == IntOp::Modulo;
    if (kind == 'f' && arithmetic) {
        const double x = t;
        const double y = a->toFloat();
        switch (op) {
        case IntOp::Minus: call.result->setFloat(float(x - y)); return;
        case IntOp::Times: call.result->setFloat(float(x * y)); return;
        case IntOp::Divide:
            if (y == 0.0)
                Frame::errorf(frame, "division by zero");
            else
                call.result->setFloat(float(x / y));
            return;
        default:
            if (y == 0.0)
                Frame::errorf(frame, "modulo by zero");
            else
                call.result->setFloat(float(x - y * double(static_cast<int64_t>(x / y))));
            return;
        }
    }
    if (!isNumber(kind) && kind != 's' && op != IntOp::Xor) {
        reverseCall(call);
        return;
    }
    const int32_t b = isNumber(kind) || kind == 's' ? a->toInt() : 0;
    int32_t answer = 0;
    switch (op) {
    case IntOp::Minus: answer = wrapped(int64_t(t) - b); break;
    case IntOp::Times: answer = wrapped(int64_t(t) * b); break;
    case IntOp::Divide:
        if (!divideInts(t, b, answer)) {
            Frame::errorf(frame, "division by zero");
            return;
        }
        break;
    case IntOp::Modulo:
        if (!remainderInts(t, b, answer)) {
            Frame::errorf(frame, "modulo by zero");
            return;
        }
        break;
    case IntOp::Or: answer = t | b; break;
    case IntOp::And: answer = t & b; break;
    case IntOp::Xor: answer = t ^ b; break;
    case IntOp::Left: answer = static_cast<int32_t>(static_cast<uint32_t>(t) << (static_cast<uint32_t>(b) & 31)); break;
    case IntOp::Right: answer = t >> (static_cast<uint32_t>(b) & 31); break;
    }
    call.result->setInt(answer);
}

void intPlus(Frame* frame)
{
    Call call(frame);
    const int32_t t = call.intSelf();
    if (call.count() == 0) {
        call.result->setInt(t);
        return;
    }
    Value* a = call.argument(0);
    switch (const int32_t kind = typeCharOf(a)) {
    case 'i':
        call.result->setInt(wrapped(int64_t(t) + a->toInt()));
        return;
    case 'f':
        call.result->setFloat(float(double(t) + double(a->toFloat())));
        return;
    case 's':
        call.result->setString((std::to_string(t) + a->toString()).c_str());
        return;
    default:
        if (isContainerOrCode(kind))
            Value::assign(call.result.get(), a);
        else
            reverseCall(call);
    }
}

void intMinus(Frame* frame) { intBinary(frame, IntOp::Minus); }
void intTimes(Frame* frame) { intBinary(frame, IntOp::Times); }
void intDivide(Frame* frame) { intBinary(frame, IntOp::Divide); }
void intModulo(Frame* frame) { intBinary(frame, IntOp::Modulo); }
void intOr(Frame* frame) { intBinary(frame, IntOp::Or); }
void intAnd(Frame* frame) { intBinary(frame, IntOp::And); }
void intXor(Frame* frame) { intBinary(frame, IntOp::Xor); }
void intLeft(Frame* frame) { intBinary(frame, IntOp::Left); }
void intRight(Frame* frame) { intBinary(frame, IntOp::Right); }

void intNot(Frame* frame)
{
    Call call(frame);
    call.result->setInt(call.intSelf() == 0);
}

void intComplement(Frame* frame)
{
    Call call(frame);
    call.result->setInt(~call.intSelf());
}

// -1, 0 or 1 as "this" is below, equal to or above `a`; -1 for a non-number.
int compareInt(int32_t t, Value* a)
{
    switch (typeCharOf(a)) {
    case 'f': {
        const float x = float(t);
        const float y = a->toFloat();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case 'i': {
        const int32_t b = a->toInt();
        return t == b ? 0 : (t < b ? -1 : 1);
    }
    default:
        return -1;
    }
}

int compareFloat(float x, Value* a)
{
    if (!isNumber(typeCharOf(a)))
        return -1;
    const float y = a->toFloat();
    return x == y ? 0 : (x < y ? -1 : 1);
}

// Whether the call has at least `needed` arguments; raises the count message otherwise.
bool hasArguments(Call& call, uint32_t needed)
{
    if (call.count() >= needed)
        return true;
    ZUtils::Ptr<Class> program;
    call.frame->program(program.put());
    Frame::errorf(call.frame, "%s.%s() expects at least %u argument%s.", program ? program->getName() : "",
                  call.frame->name(), needed, needed > 1 ? "s" : "");
    return false;
}

void intEqual(Frame* frame)
{
    Call call(frame);
    if (call.count() == 0)
        return;
    Value* a = call.argument(0);
    const int32_t kind = typeCharOf(a);
    if (kind == 'i')
        call.result->setInt(compareInt(call.intSelf(), a) == 0);
    else
        call.result->setInt(kind == '0' && call.intSelf() == 0);
}

void intLess(Frame* frame)
{
    Call call(frame);
    if (call.count() > 0)
        call.result->setInt(compareInt(call.intSelf(), call.argument(0)) < 0);
}

void intGreater(Frame* frame)
{
    Call call(frame);
    if (call.count() > 0)
        call.result->setInt(compareInt(call.intSelf(), call.argument(0)) > 0);
}

void numberEquals(Frame* frame)
{
    Call call(frame);
    if (!hasArguments(call, 1) || !Frame::checkArgumentType(frame, 0, "if"))
        return;
    const float epsilon = call.count() > 1 ? call.argument(1)->toFloat() : 0.001f;
    const float difference = fabsf(call.floatSelf() - call.argument(0)->toFloat());
    call.result->setInt(isnan(difference) || difference <= epsilon);
}

template <bool kLarger>
void intExtreme(Frame* frame)
{
    Call call(frame);
    if (!hasArguments(call, 1) || !Frame::checkArgumentType(frame, 0, "if"))
        return;
    Value* a = call.argument(0);
    if (typeCharOf(a) == 'i') {
        call.result->setInt(kLarger ? std::max(call.intSelf(), a->toInt()) : std::min(call.intSelf(), a->toInt()));
        return;
    }
    const float x = call.floatSelf();
    const float y = a->toFloat();
    call.result->setFloat(kLarger ? std::max(x, y) : std::min(x, y));
}

template <bool kLarger>
void floatExtreme(Frame* frame)
{
    Call call(frame);
    if (!hasArguments(call, 1) || !Frame::checkArgumentType(frame, 0, "if"))
        return;
    const float x = call.floatSelf();
    const float y = call.argument(0)->toFloat();
    call.result->setFloat(kLarger ? std::max(x, y) : std::min(x, y));
}

void interpolate(Frame* frame)
{
    Call call(frame);
    if (!hasArguments(call, 2))
        return;
    const float t = call.argument(0)->toFloat();
    const float y = call.argument(1)->toFloat();
    const float x = call.floatSelf();
    call.result->setFloat(x + (y - x) * t);
}

void intText(Frame* frame)
{
    Call call(frame);
    call.result->setString(std::to_string(call.intSelf()).c_str());
}

int32_t targetTypeChar(Call& call, const char** name)
{
    auto* program = reinterpret_cast<Class*>(call.argument(0)->getData());
    *name = program ? program->getName() : "";
    return program ? program->typeChar() : 0;
}

void intCast(Frame* frame)
{
    Call call(frame);
    if (call.count() == 0 || !Frame::checkArgumentType(frame, 0, "p"))
        return;
    const char* target = nullptr;
    const int32_t t = call.intSelf();
    switch (targetTypeChar(call, &target)) {
    case 'S':
        Value::setTyped(call.result.get(), 'S', reinterpret_cast<DataWord>(&t));
        return;
    case 'f':
        call.result->setFloat(float(t));
        return;
    case 's':
        call.result->setString(std::to_string(t).c_str());
        return;
    default:
        if (t == 0)
            call.result->setInt(0);
        else
            Frame::errorf(frame, "cannot cast %s to %s", "int", target);
    }
}

// Float members.

int32_t truncated(float x)
{
    if (!(x == x) || x >= 2147483648.0f || x < -2147483648.0f)
        return x < 0 ? std::numeric_limits<int32_t>::min() : (x == x ? std::numeric_limits<int32_t>::max() : 0);
    return static_cast<int32_t>(x);
}

enum class FloatOp { Minus, Times, Divide };

void floatPlus(Frame* frame)
{
    Call call(frame);
    const float x = call.floatSelf();
    if (call.count() == 0) {
        call.result->setFloat(x);
        return;
    }
    Value* a = call.argument(0);
    if (typeCharOf(a) == 's')
        call.result->setString((floatText(x) + a->toString()).c_str());
    else
        call.result->setFloat(float(double(x) + double(a->toFloat())));
}

void floatArithmetic(Frame* frame, FloatOp op)
{
    Call call(frame);
    const double x = call.floatSelf();
    if (call.count() == 0) {
        if (op == FloatOp::Minus)
            call.result->setFloat(float(-x));
        return;
    }
    const double y = call.argument(0)->toFloat();
    switch (op) {
    case FloatOp::Minus: call.result->setFloat(float(x - y)); break;
    case FloatOp::Times: call.result->setFloat(float(x * y)); break;
    case FloatOp::Divide:
        if (y == 0.0)
            Frame::errorf(frame, "division by zero");
        else
            call.result->setFloat(float(x / y));
        break;
    }
}

void floatMinus(Frame* frame) { floatArithmetic(frame, FloatOp::Minus); }
void floatTimes(Frame* frame) { floatArithmetic(frame, FloatOp::Times); }
void floatDivide(Frame* frame) { floatArithmetic(frame, FloatOp::Divide); }

void floatNot(Frame* frame)
{
    Call call(frame);
    call.result->setInt(0);
}

void floatComplement(Frame* frame)
{
    Call call(frame);
    call.result->setFloat(-1.0f - call.floatSelf());
}

void floatEqual(Frame* frame)
{
    Call call(frame);
    if (call.count() > 0)
        call.result->setInt(typeCharOf(call.argument(0)) == 'f' && compareFloat(call.floatSelf(), call.argument(0)) == 0);
}

void floatLess(Frame* frame)
{
    Call call(frame);
    if (call.count() > 0)
        call.result->setInt(compareFloat(call.floatSelf(), call.argument(0)) < 0);
}

void floatGreater(Frame* frame)
{
    Call call(frame);
    if (call.count() > 0)
        call.result->setInt(compareFloat(call.floatSelf(), call.argument(0)) > 0);
}

void floatPrinted(Frame* frame)
{
    Call call(frame);
    call.result->setString(floatText(call.floatSelf()).c_str());
}

void floatCast(Frame* frame)
{
    Call call(frame);
    if (call.count() == 0 || !Frame::checkArgumentType(frame, 0, "p"))
        return;
    const char* target = nullptr;
    switch (targetTypeChar(call, &target)) {
    case '0': case 'i':
        call.result->setInt(truncated(call.floatSelf()));
        return;
    case 's':
        call.result->setString(floatText(call.floatSelf()).c_str());
        return;
    default:
        Frame::errorf(frame, "cannot cast float to %s", target);
    }
}

} // namespace

std::string floatText(float value)
{
    if (isnan(value))
        return "nan";
    if (isinf(value))
        return value < 0 ? "-inf" : "inf";
    char text[64];
    const double x = value;
    if (fabs(x) < 2147483648.0 && x == double(static_cast<int32_t>(x)))
        snprintf(text, sizeof text, "%d.0", static_cast<int32_t>(x));
    else
        snprintf(text, sizeof text, "%g", x);
    return text;
}

const MemberDefinition kIntOperatorMembers[] = {
    {"`!", nullptr, "(:int)", intNot},
    {"`~", nullptr, "(:int)", intComplement},
    {"`+", "plus", "(:int;int:int;float:float;string:string)", intPlus},
    {"`-", "minus", "(:int;int:int;float:float)", intMinus},
    {"`*", "multiply", "(int:int; float:float)", intTimes},
    {"`/", "divide", "(int:int; float:float)", intDivide},
    {"`%", "modulo", "(int:int; float:float)", intModulo},
    {"`^", "xor", "(int:int)", intXor},
    {"`|", "bitwise or", "(int:int)", intOr},
    {"`&", "bitwise and", "(int:int)", intAnd},
    {"`<<", "bitwise left-shift", "(int:int)", intLeft},
    {"`>>", "bitwise right-shift", "(int:int)", intRight},
    {"`==", "equality", "(int|float:int)", intEqual},
    {"`<", "less than", "(int|float:int)", intLess},
    {"`>", "greater than", "(int|float:int)", intGreater},
    {"equals", nullptr, "(int|float:int;int|float, float|int:int)", numberEquals},
    {"minimum", nullptr, "(int:int;float:float)", intExtreme<false>},
    {"maximum", nullptr, "(int:int;float:float)", intExtreme<true>},
    {"interpolate", nullptr, "(float|int, int|float:float)", interpolate},
    {"_sprintf", nullptr, "(:string)", intText},
    {"cast", nullptr, "(mixed:float|string|symbol)", intCast},
    {}};

const MemberDefinition kFloatOperatorMembers[] = {
    {"`!", nullptr, "(:int)", floatNot},
    {"`~", nullptr, "(:int)", floatComplement},
    {"`+", "plus", "(:float;int|float:float;string:string)", floatPlus},
    {"`-", "minus", "(:float;int|float:float)", floatMinus},
    {"`*", "multiply", "(int|float:float)", floatTimes},
    {"`/", "divide", "(int|float:float)", floatDivide},
    {"`==", "equality", "(int|float:int)", floatEqual},
    {"`<", "less than", "(int|float:int)", floatLess},
    {"`>", "greater than", "(int|float:int)", floatGreater},
    {"equals", nullptr, "(int|float:int;int|float, float|int:int)", numberEquals},
    {"minimum", nullptr, "(int|float:float)", floatExtreme<false>},
    {"maximum", nullptr, "(int|float:float)", floatExtreme<true>},
    {"interpolate", nullptr, "(float|int, int|float:float)", interpolate},
    {"_sprintf", nullptr, "(:string)", floatPrinted},
    {"cast", nullptr, "(mixed:int|string)", floatCast},
    {}};

} // namespace ZScripting
