// The operator functions of predef: each hands the work to the operands' own operator
// members; the ordering comparisons fall back to the complementary operator. Also
// "min", "max" and the math functions.
#include <math.h>
#include <string.h>

#include <string>

#include "builtins/MemberHelpers.h"
#include "builtins/NativeCall.h"
#include "builtins/PredefMembers.h"

namespace ZScripting {

namespace {

// True means the message is already out and the caller must return at once: the operators below
// read argument 0 and compute count() - 1, which both need at least one argument.
bool tooFew(Call& call)
{
    if (call.count() > 0)
        return false;
    Frame::errorf(call.frame, "Too few arguments to %s", call.name());
    return true;
}

// The arrows take at most an object, a name and (for a write) a value.
bool tooMany(Call& call, uint32_t limit)
{
    // The limit itself is still accepted; one argument more is reported, and the arrow functions
    // then skip their work.
    if (call.count() <= limit)
        return false;
    Frame::errorf(call.frame, "Too many arguments to %s", call.name());
    return true;
}

// The reverse member of an operator: a second grave accent in front.
std::string reverseName(const char* name)
{
    return std::string("`") + name;
}

} // namespace

// With two operands the right one is asked first, through its reverse member, and the left one's
// own member is the fallback. For "`-" on (a, b) that is b's "``-" with a, then a's "`-" with b.
// With one operand, or with three and more, the first operand's member receives the rest as its
// arguments.
void predefOperator(Frame* frame)
{
    Call call(frame);
    if (tooFew(call))
        return;
    Value** arguments = frame->arguments();
    ZUtils::Result answer;
    if (call.count() == 2) {
        answer =
            Object::invokeWithArgument(arguments[1], reverseName(call.name()).c_str(), call.result.get(), arguments[0]);
        // Only a missing member leads to the second try. A reverse member that exists but fails
        // keeps its result code, so the operation is not run again on the other operand.
        if (answer == kNotFound)
            answer = Object::invokeWithArgument(arguments[0], call.name(), call.result.get(), arguments[1]);
    } else {
        answer = Value::invoke(arguments[0], call.name(), call.count() - 1, arguments + 1, call.result.get());
    }
    if (answer == kNotFound)
        reportMissingMember(frame, arguments[0], call.name(), true);
}

// Folds the operands from left to right: "`-" on (10, 3, 2) makes 7, then 5. A single operand goes
// to its own member without arguments instead, as for a negation.
void predefArithmetic(Frame* frame)
{
    Call call(frame);
    if (tooFew(call))
        return;
    Value** arguments = frame->arguments();
    if (call.count() == 1) {
        if (Value::invokeNoArguments(arguments[0], call.name(), call.result.get()) == kNotFound)
            reportMissingMember(frame, arguments[0], call.name(), true);
        return;
    }
    const std::string reverse = reverseName(call.name());
    // The accumulator is kept apart from the result, which each step overwrites.
    ZUtils::Ptr<Value> accumulator = freshValue();
    Value::assign(accumulator.get(), arguments[0]);
    for (uint32_t i = 1; i < call.count(); ++i) {
        Value* x = arguments[i];
        Value* acc = accumulator.get();
        // The new operand's reverse member goes ahead of the accumulator's own member, the same
        // order that predefOperator uses for two operands.
        ZUtils::Result answer = typeOf(x)->invoke(x, reverse.c_str(), 0, 1, &acc, call.result.get());
        if (answer == kNotFound)
            answer = Object::invokeWithArgument(acc, call.name(), call.result.get(), x);
        if (answer == kNotFound) {
            reportMissingMember(frame, acc, call.name(), true);
            return;
        }
        // A member that was found but failed ends the fold, so that no later operand is combined
        // with the outcome of a failed step.
        if (answer != ZUtils::kSuccess)
            return;
        // The next step takes its left operand from the accumulator while it writes to the result,
        // so the two must be brought level before the loop goes on.
        Value::assign(accumulator.get(), call.result.get());
    }
}

// Answers the last operand when none is false, and 0 otherwise: (3, 5) gives 5, (3, 0, 5) gives 0.
// The operands arrive as finished values, so stopping early saves tests, not their evaluation.
void predefAnd(Frame* frame)
{
    Call call(frame);
    if (tooFew(call))
        return;
    for (uint32_t i = 0; i < call.count(); ++i)
        if (Value::isFalse(call.argument(i))) {
            call.result->setInt(0);
            return;
        }
    Value::assign(call.result.get(), call.argument(call.count() - 1));
}

// Answers the first operand that is not false, as itself rather than as 1: (0, 7, 9) gives 7, and
// (0, 0) gives 0.
void predefOr(Frame* frame)
{
    Call call(frame);
    if (tooFew(call))
        return;
    for (uint32_t i = 0; i < call.count(); ++i)
        if (!Value::isFalse(call.argument(i))) {
            Value::assign(call.result.get(), call.argument(i));
            return;
        }
    call.result->setInt(0);
}

// Compares neighbours, so (a, b, c) means a == b and b == c. The first false pair ends the loop
// with its answer still in the result; otherwise the answer of the last pair stands.
void predefEqual(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2))
        return;
    for (uint32_t i = 1; i < call.count(); ++i) {
        Object::equals(call.argument(i - 1), call.argument(i), call.result.get());
        if (Value::isFalse(call.result.get()))
            return;
    }
}

void predefNotEqual(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2))
        return;
    // predefEqual opens its own Call on the same frame, and the negation below relies on both
    // sharing one result value. For (1, 1, 2) the chain is false, so the answer is 1: one
    // differing pair of neighbours is enough.
    predefEqual(frame);
    call.result->setInt(call.result->toInt() == 0);
}

// The operator comes without its grave accent. For a < b the tries are a's "`<", a's "`>="
// negated, b's "`>", and b's "`<=" negated. The first member found settles the outcome, and
// kNotFound comes back when none of the four exists.
ZUtils::Result compareOrdered(const char* op, Value* a, Value* b, Value* result)
{
    const std::string direct = std::string("`") + op;
    ZUtils::Result answer = typeOf(a)->invoke(a, direct.c_str(), 0, 1, &b, result);
    if (answer != kNotFound)
        return answer;
    // "<" <-> ">=", "<=" <-> ">".
    std::string complement(1, op[0] == '<' ? '>' : '<');
    // Negation swaps strictness, so the equals sign is added exactly when op lacks it. For a
    // one-character op, op[1] is the terminator and may be read.
    if (op[1] != '=')
        complement += '=';
    const std::string flipped = "`" + complement;
    answer = Object::invokeWithArgument(a, flipped.c_str(), result, b);
    if (answer != kNotFound) {
        result->setInt(result->toInt() == 0);
        return answer;
    }
    // b's members, with the operands swapped: a < b is b > a.
    std::string mirrored(1, op[0] == '<' ? '>' : '<');
    // Swapping the operands keeps strictness, unlike negation: "<=" turns into ">=" here, but into
    // ">" above.
    if (op[1] == '=')
        mirrored += '=';
    const std::string swapped = "`" + mirrored;
    answer = Object::invokeWithArgument(b, swapped.c_str(), result, a);
    if (answer != kNotFound)
        return answer;
    std::string swappedComplement(1, mirrored[0] == '<' ? '>' : '<');
    if (mirrored.size() == 1)
        swappedComplement += '=';
    const std::string last = "`" + swappedComplement;
    answer = Object::invokeWithArgument(b, last.c_str(), result, a);
    if (answer != kNotFound)
        result->setInt(result->toInt() == 0);
    return answer;
}

// A chain over neighbours like predefEqual: "`<" on (1, 2, 3) tests 1 < 2, then 2 < 3.
void predefOrdered(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2))
        return;
    // Drops the grave accent, because compareOrdered puts it back in front of each member name it
    // builds.
    const char* op = call.name() + 1;
    for (uint32_t i = 1; i < call.count(); ++i) {
        Value* a = call.argument(i - 1);
        Value* b = call.argument(i);
        if (compareOrdered(op, a, b, call.result.get()) == kNotFound) {
            if (typeOf(a).get() != typeOf(b).get())
                Frame::errorf(frame, "Cannot compare different types.");
            else
                Frame::errorf(frame, "Values lack %s order to compare them.", call.name());
            return;
        }
        if (Value::isFalse(call.result.get()))
            return;
    }
}

void predefIndex(Frame* frame)
{
    Call call(frame);
    indexValue(frame, call.count(), frame->arguments(), call.result.get());
}

void predefIndexAssign(Frame* frame)
{
    Call call(frame);
    indexAssignValue(frame, call.count(), frame->arguments(), call.result.get());
}

void predefArrow(Frame* frame)
{
    Call call(frame);
    if (!tooMany(call, 2))
        indexValue(frame, call.count(), frame->arguments(), call.result.get());
}

void predefArrowAssign(Frame* frame)
{
    Call call(frame);
    if (!tooMany(call, 3))
        indexAssignValue(frame, call.count(), frame->arguments(), call.result.get());
}

namespace {

// Ties go to the later argument, as "not less" is what moves the choice. For the maximum of (4, 9,
// 2), 9 < 4 is false and selects 9, then 2 < 9 is true and keeps it. For the minimum, 4 < 9 keeps
// 4, then 4 < 2 is false and selects 2.
void extreme(Frame* frame, bool maximum)
{
    Call call(frame);
    if (call.count() == 0) {
        call.result->setNull();
        return;
    }
    uint32_t chosen = 0;
    for (uint32_t i = 1; i < call.count(); ++i) {
        Value* asked = maximum ? call.argument(i) : call.argument(chosen);
        Value* other = maximum ? call.argument(chosen) : call.argument(i);
        typeOf(asked)->invoke(asked, "`<", 0, 1, &other, call.result.get());
        if (Value::isFalse(call.result.get()))
            chosen = i;
    }
    // The result served as scratch space for the comparisons, so the chosen argument can be stored
    // only after the loop.
    Value::assign(call.result.get(), call.argument(chosen));
}

} // namespace

void predefMin(Frame* frame)
{
    extreme(frame, false);
}
void predefMax(Frame* frame)
{
    extreme(frame, true);
}

// The answer keeps the argument's type, so an int loses its fraction: 10 gives 3, while 10.0 gives
// about 3.162.
void predefSqrt(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    Value* x = call.argument(0);
    switch (typeCharOf(x)) {
    case 'i':
        if (x->toInt() < 0)
            Frame::errorf(frame, "%s(x) with (x < 0)", call.name());
        else
            call.result->setInt(static_cast<int32_t>(sqrt(double(x->toInt()))));
        return;
    case 'f':
        if (x->toFloat() < 0.0f)
            Frame::errorf(frame, "%s(x) with (x < 0.0)", call.name());
        else
            call.result->setFloat(float(sqrt(double(x->toFloat()))));
        return;
    default:
        Frame::errorf(frame, "wrong argument to %s(). Expected int|float", call.name());
    }
}

void predefFloatFunction(Frame* frame)
{
    struct Entry {
        const char* name;
        double (*function)(double);
    };
    // The name of the call picks the row, which lets one function serve them all. A name without a
    // row leaves the result as it was. Angles are in radians, as in the C library.
    static const Entry kFunctions[] = {{"sin", sin}, {"asin", asin}, {"cos", cos}, {"acos", acos},
                                       {"tan", tan}, {"atan", atan}, {"exp", exp}};
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    for (const Entry& entry : kFunctions)
        if (strcmp(entry.name, call.name()) == 0)
            call.result->setFloat(float(entry.function(double(call.argument(0)->toFloat()))));
}

void predefLog(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    const float x = call.argument(0)->toFloat();
    // Natural logarithm. Written as "greater than zero", the test also sends a NaN to the error
    // branch.
    if (x > 0.0f)
        call.result->setFloat(float(log(double(x))));
    else
        Frame::errorf(frame, "%s on number less or equal to zero", call.name());
}

void predefPow(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2))
        return;
    Value* x = call.argument(0);
    Value* y = call.argument(1);
    if (typeCharOf(x) == 'i' && typeCharOf(y) == 'i') {
        // Two ints answer with an int, which cannot hold a fraction such as 2 to the power -1, so
        // a negative exponent is refused. With a float on either side the call takes the float
        // path at the end.
        if (y->toInt() < 0) {
            Frame::errorf(frame, "%s(x, y) with (y < 0)", call.name());
            return;
        }
        const float power = float(pow(double(x->toInt()), double(y->toInt())));
        // Powers beyond the int range are cut to it rather than left undefined.
        const float bounded =
            power >= 2147483648.0f ? 2147483647.0f : (power < -2147483648.0f ? -2147483648.0f : power);
        call.result->setInt(static_cast<int32_t>(bounded));
        return;
    }
    call.result->setFloat(float(pow(double(x->toFloat()), double(y->toFloat()))));
}

void predefRounding(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    Value* x = call.argument(0);
    const double value = x->toFloat();
    // Truncation is the default for names other than "floor" and "ceil". For -2.5 it gives -2,
    // floor gives -3 and ceil gives -2.
    double answer = trunc(value);
    if (strcmp(call.name(), "floor") == 0)
        answer = floor(value);
    else if (strcmp(call.name(), "ceil") == 0)
        answer = ceil(value);
    // An int bypasses the float value computed above, since a float cannot hold every large int:
    // 16777217 would come back as 16777216.
    if (typeCharOf(x) == 'i')
        call.result->setInt(x->toInt()); // an int is its own floor, ceiling and truncation
    else
        call.result->setFloat(float(answer));
}

} // namespace ZScripting
