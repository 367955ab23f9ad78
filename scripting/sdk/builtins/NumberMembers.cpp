// The members of the int and float built-in types: arithmetic, comparison, text and
// casts, and their member tables.
//
// What is where: the arithmetic helpers (wrapping, float and int operations, the zero
// divisor); the int operators; comparisons and argument counts; the extremes,
// interpolation, text and cast of ints; the float operators, comparisons, text and
// cast; the member tables of both types.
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
    // The address of this local pointer serves as the argument list of length one. The operands
    // swap sides: for 5 - x, the "`-" of x runs with 5 as its argument.
    Value* self = call.self.get();
    Object::invoke(call.argument(0), call.frame->name(), static_cast<uint32_t>(call.frame->memberIndex()), 1, &self,
                   call.result.get());
}

bool isNumber(int32_t typeChar)
{
    return typeChar == 'i' || typeChar == 'f';
}

// The kinds that intPlus answers unchanged when they are added to an int.
bool isContainerOrCode(int32_t typeChar)
{
    switch (typeChar) {
    case 'a':
    case 'm':
    case 'u':
    case 'o':
    case 'p':
    case 'F':
        return true;
    default:
        return false;
    }
}

// Wraps like the machine's 32-bit arithmetic, without the undefined signed overflow.
int32_t wrapped(int64_t value)
{
    // Conversion to unsigned keeps the low 32 bits: 2147483647 + 1 is 2147483648 in 64 bits and
    // comes out as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Table rows and kBinary name these values one by one, so their order here carries no meaning.
enum class NumberOp { Plus, Minus, Times, Divide, Modulo, Or, And, Xor, Left, Right };

// Arithmetic with a float in it: the receiver widened exactly, the argument as the
// float it reads as. False for a zero divisor and for the bitwise operators.
bool floatArithmetic(NumberOp op, double x, double y, float& answer)
{
    // Works in double and rounds once at the end. For 16777217 - 16777216.0 the answer is 1; had
    // the int been turned into a float first, it would have become 16777216 and the answer 0.
    switch (op) {
    case NumberOp::Plus:
        answer = float(x + y);
        return true;
    case NumberOp::Minus:
        answer = float(x - y);
        return true;
    case NumberOp::Times:
        answer = float(x * y);
        return true;
    case NumberOp::Divide:
        // This also catches -0.0, which compares equal to 0.0. A divisor that is not a number
        // passes and makes the answer not a number.
        if (y == 0.0)
            return false;
        answer = float(x / y);
        return true;
    case NumberOp::Modulo:
        if (y == 0.0)
            return false;
        // The quotient is cut toward zero, so the remainder takes the sign of x: -7.5 by 2 gives
        // -3.75, cut to -3, and -7.5 + 6 is -1.5.
        answer = float(x - y * double(static_cast<int64_t>(x / y)));
        return true;
    default:
        return false;
    }
}

// Arithmetic on two ints; false for a zero divisor.
bool intArithmetic(NumberOp op, int32_t t, int32_t b, int32_t& answer)
{
    switch (op) {
    case NumberOp::Plus:
        // One operand is widened before the operation, so the sum, difference or product of two
        // ints fits 64 bits and is cut down just once, in wrapped.
        answer = wrapped(int64_t(t) + b);
        return true;
    case NumberOp::Minus:
        answer = wrapped(int64_t(t) - b);
        return true;
    case NumberOp::Times:
        answer = wrapped(int64_t(t) * b);
        return true;
    case NumberOp::Divide:
        return divideInts(t, b, answer);
    case NumberOp::Modulo:
        return remainderInts(t, b, answer);
    case NumberOp::Or:
        answer = t | b;
        return true;
    case NumberOp::And:
        answer = t & b;
        return true;
    case NumberOp::Xor:
        answer = t ^ b;
        return true;
    case NumberOp::Left:
        // The count is taken modulo 32, as a shift by 32 or more is undefined: 33 shifts by 1 and
        // -1 by 31. Shifting as unsigned lets a bit move into the sign, so 1 << 31 is -2147483648.
        answer = static_cast<int32_t>(static_cast<uint32_t>(t) << (static_cast<uint32_t>(b) & 31));
        return true;
    case NumberOp::Right:
        // The sign is kept: -8 >> 1 is -4.
        answer = t >> (static_cast<uint32_t>(b) & 31);
        return true;
    }
    return false;
}

const char* zeroDivisorText(NumberOp op)
{
    return op == NumberOp::Modulo ? "modulo by zero" : "division by zero";
}

// Serves every int operator with two operands except plus, which has its own rules in intPlus. The
// argument's kind picks the path: a float makes arithmetic run in floats, numbers and strings
// otherwise count as ints, and other kinds are asked to run the operator themselves.
void intBinary(Frame* frame, NumberOp op)
{
    Call call(frame);
    const int32_t t = call.intSelf();
    if (call.count() == 0) {
        // Minus is the one operator here with a form without arguments; the others leave the
        // result untouched. Negating -2147483648 wraps back to itself.
        if (op == NumberOp::Minus)
            call.result->setInt(wrapped(-int64_t(t)));
        return;
    }
    Value* a = call.argument(0);
    const int32_t kind = typeCharOf(a);
    const bool arithmetic =
        op == NumberOp::Minus || op == NumberOp::Times || op == NumberOp::Divide || op == NumberOp::Modulo;
    // A bitwise operator with a float argument does not enter here; it goes on below and takes the
    // float through toInt.
    if (kind == 'f' && arithmetic) {
        float answer = 0.0f;
        if (floatArithmetic(op, t, a->toFloat(), answer))
            call.result->setFloat(answer);
        else
            Frame::errorf(frame, "%s", zeroDivisorText(op));
        return;
    }
    // Xor is exempt from the reverse call.
    if (!isNumber(kind) && kind != 's' && op != NumberOp::Xor) {
        reverseCall(call);
        return;
    }
    // The 0 is reached by xor alone, for an argument that is neither number nor string, and leaves
    // "this" as it was: 6 ^ 0 is 6.
    const int32_t b = isNumber(kind) || kind == 's' ? a->toInt() : 0;
    int32_t answer = 0;
    // A false answer can only mean a zero divisor at this point, so the text depends on nothing
    // but the operator.
    if (!intArithmetic(op, t, b, answer)) {
        Frame::errorf(frame, "%s", zeroDivisorText(op));
        return;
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
    case 'i': {
        int32_t answer = 0;
        // The returned bool can be ignored, as addition has no failing case; the same holds for
        // the float form below.
        intArithmetic(NumberOp::Plus, t, a->toInt(), answer);
        call.result->setInt(answer);
        return;
    }
    case 'f': {
        float answer = 0.0f;
        floatArithmetic(NumberOp::Plus, t, a->toFloat(), answer);
        call.result->setFloat(answer);
        return;
    }
    case 's':
        // Joins the texts instead of adding: 5 + "a" gives "5a".
        call.result->setString((std::to_string(t) + a->toString()).c_str());
        return;
    // Adding a container, program or function to an int yields that argument alone and the int
    // plays no part. The remaining kinds get the reverse call.
    default:
        if (isContainerOrCode(kind))
            Value::assign(call.result.get(), a);
        else
            reverseCall(call);
    }
}

// The member of one operator, for the members' table.
template <NumberOp Op>
void intOperator(Frame* frame)
{
    // A table entry holds a function that takes just the frame, so the operator has to be fixed at
    // compile time.
    intBinary(frame, Op);
}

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

// -1, 0 or 1 as `x` is below, equal to or above `y`: two ints as ints, else as floats
// (1 when either is not a number).
int compareNumbers(const Number& x, const Number& y)
{
    // Ints must not go through float here: 16777217 and 16777216 differ as ints, but both become
    // 16777216.0 as floats.
    if (!x.isFloat && !y.isFloat)
        return x.i == y.i ? 0 : (x.i < y.i ? -1 : 1);
    const float a = x.asFloat();
    const float b = y.asFloat();
    return a == b ? 0 : (a < b ? -1 : 1);
}

// The number a value holds; false for every other value.
bool numberOf(Value* value, Number& number)
{
    // `number` is left as it was when the answer is false.
    switch (typeCharOf(value)) {
    case 'i':
        number = Number::ofInt(value->toInt());
        return true;
    case 'f':
        number = Number::ofFloat(value->toFloat());
        return true;
    default:
        return false;
    }
}

// -1, 0 or 1 as "this" is below, equal to or above `a`; -1 for a non-number.
int compareWith(const Number& self, Value* a)
{
    Number other;
    // The -1 shows in the operators: against a string, "`<" of a number answers 1 and "`>" answers
    // 0.
    return numberOf(a, other) ? compareNumbers(self, other) : -1;
}

int compareInt(int32_t t, Value* a)
{
    return compareWith(Number::ofInt(t), a);
}

int compareFloat(float x, Value* a)
{
    return compareWith(Number::ofFloat(x), a);
}

// Whether the call has at least `needed` arguments; raises the count message otherwise.
bool hasArguments(Call& call, uint32_t needed)
{
    // Members that call this return at once on false, leaving their result unset.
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
    // Equality is strict about the kind, unlike "`<" and "`>": 1 == 1.0 is 0. The one exception is
    // null, which equals the int 0. floatEqual follows the same rule without that exception.
    if (kind == 'i')
        call.result->setInt(compareInt(call.intSelf(), a) == 0);
    else
        call.result->setInt(kind == '0' && call.intSelf() == 0);
}

void intLess(Frame* frame)
{
    Call call(frame);
    // A float argument makes the comparison run in floats, so 1 < 1.5 gives 1. Without arguments
    // the result stays untouched.
    if (call.count() > 0)
        call.result->setInt(compareInt(call.intSelf(), call.argument(0)) < 0);
}

void intGreater(Frame* frame)
{
    Call call(frame);
    if (call.count() > 0)
        call.result->setInt(compareInt(call.intSelf(), call.argument(0)) > 0);
}

// Equality within a tolerance, shared by the int and float tables; ints are compared as floats
// too. With the default 0.001, 1 and 1.0005 are equal and 1 and 1.01 are not. A second argument
// replaces the tolerance.
void numberEquals(Frame* frame)
{
    Call call(frame);
    if (!hasArguments(call, 1) || !Frame::checkArgumentType(frame, 0, "if"))
        return;
    const float epsilon = call.count() > 1 ? call.argument(1)->toFloat() : 0.001f;
    const float difference = fabsf(call.floatSelf() - call.argument(0)->toFloat());
    // A difference that is not a number counts as equal, as it arises from two infinities of the
    // same sign.
    call.result->setInt(isnan(difference) || difference <= epsilon);
}

template <bool kLarger>
void intExtreme(Frame* frame)
{
    Call call(frame);
    if (!hasArguments(call, 1) || !Frame::checkArgumentType(frame, 0, "if"))
        return;
    Value* a = call.argument(0);
    // The argument's kind decides the result's kind: the maximum of 3 and 2 is the int 3, that of
    // 3 and 2.5 the float 3.0. Two ints never pass through float, so large ones stay exact.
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
    // Answers a float for an int argument as well. When the argument is not a number the
    // comparison fails, and std::max and std::min then return their first operand, the value of
    // "this".
    call.result->setFloat(kLarger ? std::max(x, y) : std::min(x, y));
}

// Argument 0 is the fraction and argument 1 the far end: from 10 toward 20 with 0.25 gives 10 + 10
// * 0.25 = 12.5. The fraction is not clamped, so 2 gives 30.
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

// Callers must have checked argument 0 as "p" first, since its data word is read as a Class
// pointer. An empty word gives the name "" and the character 0, which no case of the casts
// matches.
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
        // Zero casts to every target not listed above and stays the int 0; any other int raises
        // the message.
        if (t == 0)
            call.result->setInt(0);
        else
            Frame::errorf(frame, "cannot cast %s to %s", "int", target);
    }
}

// Float members.

int32_t truncated(float x)
{
    // Converting a float outside the int range is undefined, so such values are clamped: 3e9 gives
    // 2147483647 and -3e9 gives -2147483648. The upper bound is excluded because 2147483648.0 is
    // already one too large, while -2147483648.0 still fits. x == x fails just for a value that is
    // not a number, which gives 0.
    if (!(x == x) || x >= 2147483648.0f || x < -2147483648.0f)
        return x < 0 ? std::numeric_limits<int32_t>::min() : (x == x ? std::numeric_limits<int32_t>::max() : 0);
    return static_cast<int32_t>(x);
}

void floatPlus(Frame* frame)
{
    Call call(frame);
    const float x = call.floatSelf();
    if (call.count() == 0) {
        call.result->setFloat(x);
        return;
    }
    Value* a = call.argument(0);
    // A string joins as text, so 1.0 + "a" is "1.0a". Each other kind is read through toFloat;
    // there is no reverse call as in intPlus.
    if (typeCharOf(a) == 's') {
        call.result->setString((floatText(x) + a->toString()).c_str());
    } else {
        float answer = 0.0f;
        floatArithmetic(NumberOp::Plus, x, a->toFloat(), answer);
        call.result->setFloat(answer);
    }
}

void floatBinary(Frame* frame, NumberOp op)
{
    Call call(frame);
    const double x = call.floatSelf();
    if (call.count() == 0) {
        if (op == NumberOp::Minus)
            call.result->setFloat(float(-x));
        return;
    }
    float answer = 0.0f;
    // The table uses this for minus, times and divide, of which just divide can fail, so one fixed
    // message is enough.
    if (floatArithmetic(op, x, call.argument(0)->toFloat(), answer))
        call.result->setFloat(answer);
    else
        Frame::errorf(frame, "division by zero");
}

// The member of one operator, for the members' table.
template <NumberOp Op>
void floatOperator(Frame* frame)
{
    floatBinary(frame, Op);
}

void floatNot(Frame* frame)
{
    Call call(frame);
    // Every float counts as true here, 0.0 included. evaluateNumberOperator keeps the same rule in
    // its case 1, and the two must agree.
    call.result->setInt(0);
}

void floatComplement(Frame* frame)
{
    Call call(frame);
    // Carries the int rule ~x = -1 - x over to floats: ~5 is -6, and 5.0 gives -6.0.
    call.result->setFloat(-1.0f - call.floatSelf());
}

void floatEqual(Frame* frame)
{
    Call call(frame);
    if (call.count() > 0)
        call.result->setInt(typeCharOf(call.argument(0)) == 'f' &&
                            compareFloat(call.floatSelf(), call.argument(0)) == 0);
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
    // Both characters give an int. Unlike intCast there is no special treatment of zero: 0.0 to an
    // unlisted target raises the message too.
    case '0':
    case 'i':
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

// Computes an operator on plain numbers, without a frame or values, by the rules of the members
// above. False means that there is no answer here: an unknown index, a zero divisor or an operator
// the operands do not support. No message is raised and `result` is unchanged, so the caller has
// to handle that case.
bool evaluateNumberOperator(size_t index, const Number* operands, Number& result)
{
    // The unary cases 1 to 4 read this operand alone; from 5 on, operands[1] must exist as well.
    const Number& a = operands[0];
    // The order of the bytecode's operator table.
    static const NumberOp kBinary[] = {NumberOp::Or,     NumberOp::And,   NumberOp::Xor,   NumberOp::Left,
                                       NumberOp::Right,  NumberOp::Plus,  NumberOp::Minus, NumberOp::Times,
                                       NumberOp::Divide, NumberOp::Modulo};
    switch (index) {
    case 1: // !
        result = Number::ofInt(!a.isFloat && a.i == 0);
        return true;
    case 2: // ~
        result = a.isFloat ? Number::ofFloat(-1.0f - a.f) : Number::ofInt(~a.i);
        return true;
    case 3: // unary +
        result = a;
        return true;
    case 4: // unary -
        result = a.isFloat ? Number::ofFloat(float(-double(a.f))) : Number::ofInt(wrapped(-int64_t(a.i)));
        return true;
    case 5:   // ==
    case 8: { // !=
        // Kinds must match, as in intEqual and floatEqual. For 1 != 1.0 `equal` is false and index
        // == 5 is false, so the two agree and the result is 1.
        const bool equal = a.isFloat == operands[1].isFloat && compareNumbers(a, operands[1]) == 0;
        result = Number::ofInt(equal == (index == 5));
        return true;
    }
    case 6: // >
        result = Number::ofInt(compareNumbers(a, operands[1]) > 0);
        return true;
    case 7: // <
        result = Number::ofInt(compareNumbers(a, operands[1]) < 0);
        return true;
    case 9: // >=, the complement of <
        result = Number::ofInt(!(compareNumbers(a, operands[1]) < 0));
        return true;
    case 10: // <=, the complement of >
        result = Number::ofInt(!(compareNumbers(a, operands[1]) > 0));
        return true;
    default:
        break;
    }
    // Keeps the subtraction below within the ten entries of kBinary: 11 picks Or and 20 picks
    // Modulo.
    if (index < 11 || index > 20)
        return false;
    const NumberOp op = kBinary[index - 11];
    const Number& b = operands[1];
    if (!a.isFloat && !b.isFloat) {
        int32_t answer = 0;
        if (!intArithmetic(op, a.i, b.i, answer))
            return false;
        result = Number::ofInt(answer);
        return true;
    }
    // Floats know no remainder; the bitwise operators take ints only here.
    float answer = 0.0f;
    // The left side is tested alone, so an int modulo a float still works, as it does in
    // intBinary. The left int is widened exactly, while the right one goes through float, as
    // toFloat does in the members.
    if ((a.isFloat && op == NumberOp::Modulo) ||
        !floatArithmetic(op, a.isFloat ? double(a.f) : double(a.i), double(b.asFloat()), answer))
        return false;
    result = Number::ofFloat(answer);
    return true;
}

// Whole numbers keep a ".0" so that the text still shows a float: 3 becomes "3.0", 2.5 stays
// "2.5".
std::string floatText(float value)
{
    if (isnan(value))
        return "nan";
    if (isinf(value))
        return value < 0 ? "-inf" : "inf";
    char text[64];
    const double x = value;
    // The range test must come first, because the cast to int is undefined outside it. Larger
    // whole numbers use the general format, so 1e10 prints as "1e+10"; that format keeps six
    // significant digits, and 1234567.5 becomes "1.23457e+06".
    if (fabs(x) < 2147483648.0 && x == double(static_cast<int32_t>(x)))
        snprintf(text, sizeof text, "%d.0", static_cast<int32_t>(x));
    else
        snprintf(text, sizeof text, "%g", x);
    return text;
}

// The names in the first column are what invoke and the reverse call look up, so both tables must
// spell an operator alike. There are no rows for !=, >= and <=; evaluateNumberOperator derives
// those from the comparisons that have one. An empty entry comes last.
const MemberDefinition kIntOperatorMembers[] = {
    {"`!", nullptr, "(:int)", intNot},
    {"`~", nullptr, "(:int)", intComplement},
    {"`+", "plus", "(:int;int:int;float:float;string:string)", intPlus},
    {"`-", "minus", "(:int;int:int;float:float)", intOperator<NumberOp::Minus>},
    {"`*", "multiply", "(int:int; float:float)", intOperator<NumberOp::Times>},
    {"`/", "divide", "(int:int; float:float)", intOperator<NumberOp::Divide>},
    {"`%", "modulo", "(int:int; float:float)", intOperator<NumberOp::Modulo>},
    {"`^", "xor", "(int:int)", intOperator<NumberOp::Xor>},
    {"`|", "bitwise or", "(int:int)", intOperator<NumberOp::Or>},
    {"`&", "bitwise and", "(int:int)", intOperator<NumberOp::And>},
    {"`<<", "bitwise left-shift", "(int:int)", intOperator<NumberOp::Left>},
    {"`>>", "bitwise right-shift", "(int:int)", intOperator<NumberOp::Right>},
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

// Has no remainder, shift or bitwise rows apart from "`~", in line with evaluateNumberOperator,
// which answers false for these when the left operand is a float. The rows for equals and
// interpolate share their functions with the int table.
const MemberDefinition kFloatOperatorMembers[] = {
    {"`!", nullptr, "(:int)", floatNot},
    {"`~", nullptr, "(:int)", floatComplement},
    {"`+", "plus", "(:float;int|float:float;string:string)", floatPlus},
    {"`-", "minus", "(:float;int|float:float)", floatOperator<NumberOp::Minus>},
    {"`*", "multiply", "(int|float:float)", floatOperator<NumberOp::Times>},
    {"`/", "divide", "(int|float:float)", floatOperator<NumberOp::Divide>},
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
