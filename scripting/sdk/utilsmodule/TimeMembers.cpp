/*
 * Gives scripts arithmetic, comparison, conversion and rounding on engine times. The native
 * functions wrap their frame in a MathCall, fetch the time record of the value they work on, read
 * arguments by type character or program, and answer through the call. Arithmetic and comparison
 * each have an operand reader that turns script values into a Time first, so the engine's own
 * operators do the calculating. The table at the end ties the functions to member names and type
 * strings, and the functions branch on the argument counts those strings allow.
 */
#include "utilsmodule/TimeMembers.h"

#include <stdint.h>

#include <string>

#include "builtins/NativeCall.h"
#include "mathmodule/MathCall.h"
#include "zutils/Time.h"

namespace ZScripting {

namespace {

using ZUtils::Time;

Time fromSeconds(int32_t seconds)
{
    return Time(static_cast<int>(seconds));
}

// Whole seconds, rounded toward minus infinity.
int32_t wholeSeconds(Time t)
{
    return static_cast<int>(t);
}

// A new time starts at zero.
void init(Frame* frame)
{
    MathCall(frame).answer(Time::fromUnits(0));
}

// Fills the record in place and answers nothing. With no argument the record stays as it is; one
// argument is seconds as int or float, and two are a tick count with its frequency.
void create(Frame* frame)
{
    MathCall call(frame);
    Time* self = call.record<Time>();
    if (!self)
        return;
    if (call.count() == 1) {
        switch (typeCharOf(call.argument(0))) {
        case 'i':
            *self = fromSeconds(call.argument(0)->toInt());
            break;
        case 'f':
            *self = Time(call.argument(0)->toFloat());
            break;
        default:
            break;
        }
    } else if (call.count() == 2) {
        // Both ints are widened with their sign before they become unsigned: 1000 stays 1000,
        // while -1 becomes 0xFFFFFFFFFFFFFFFF.
        const auto ticks = static_cast<uint64_t>(static_cast<int64_t>(call.argument(0)->toInt()));
        const auto frequency = static_cast<uint64_t>(static_cast<int64_t>(call.argument(1)->toInt()));
        *self = Time(ticks, frequency);
    }
}

// The text is the program name followed by the whole seconds in brackets, so a fraction is not
// shown. Without a record the number printed is 0.
void sprintfMember(Frame* frame)
{
    MathCall call(frame);
    const Time* self = call.record<Time>();
    std::string text;
    appendf(text, "%s(%d)", call.programName(), self ? wholeSeconds(*self) : 0);
    call.result()->setString(text.c_str());
}

// Only float and int targets convert. If the record is missing for one of these, the result is
// left untouched; the last branch tests the kind again so that refuseCast is reached for other
// targets alone.
void cast(Frame* frame)
{
    MathCall call(frame);
    Class* target = call.castTarget();
    const Time* self = call.record<Time>();
    if (!target)
        return;
    const int32_t kind = target->typeChar();
    if (kind == 'f' && self)
        call.result()->setFloat(static_cast<float>(*self));
    else if (kind == 'i' && self)
        call.result()->setInt(wholeSeconds(*self));
    else if (kind != 'f' && kind != 'i')
        call.refuseCast(target);
}

void notMember(Frame* frame)
{
    MathCall call(frame);
    const Time* self = call.record<Time>();
    // A missing record counts as zero, so it answers 1 just as a zero time does.
    call.result()->setInt(!self || !*self ? 1 : 0);
}

// The time of argument 0 when it is a value of this program; with `report`, another value
// gets the wrong-type message.
const Time* timeArgument(const MathCall& call, bool report)
{
    if (!(report ? call.checkOwn(0) : call.isOwn(0)))
        return nullptr;
    return MathCall::recordOf<Time>(call.argument(0));
}

// The operand of the arithmetic members: an int is whole seconds; anything else must be
// a time of this program (another value is refused, never read as a time).
bool arithmeticOperand(const MathCall& call, Time* out)
{
    // There is no float case here: a float goes on to timeArgument and gets the wrong-type
    // message, although the comparisons accept one.
    if (typeCharOf(call.argument(0)) == 'i') {
        *out = fromSeconds(call.argument(0)->toInt());
        return true;
    }
    const Time* time = timeArgument(call, true);
    if (time)
        *out = *time;
    return time != nullptr;
}

// The operand of the comparisons: a float, an int, or a time of this program.
bool comparisonOperand(const MathCall& call, Time* out)
{
    switch (typeCharOf(call.argument(0))) {
    case 'f':
        *out = Time(call.argument(0)->toFloat());
        return true;
    case 'i':
        *out = fromSeconds(call.argument(0)->toInt());
        return true;
    default:
        break;
    }
    // Asked without a message, because compare decides whether a foreign value is an error.
    const Time* time = timeArgument(call, false);
    if (time)
        *out = *time;
    return time != nullptr;
}

void plus(Frame* frame)
{
    MathCall call(frame);
    const Time* self = call.record<Time>();
    if (!self)
        return;
    // No operand means unary plus, which answers the value itself.
    if (call.count() == 0) {
        Value::assign(call.result(), call.self());
        return;
    }
    Time operand;
    if (arithmeticOperand(call, &operand))
        call.answer(*self + operand);
}

void minus(Frame* frame)
{
    MathCall call(frame);
    const Time* self = call.record<Time>();
    if (!self)
        return;
    // No operand means negation; with one, the same member subtracts.
    if (call.count() == 0) {
        call.answer(-*self);
        return;
    }
    Time operand;
    if (arithmeticOperand(call, &operand))
        call.answer(*self - operand);
}

void times(Frame* frame)
{
    MathCall call(frame);
    const Time* self = call.record<Time>();
    Time operand;
    if (self && call.needs(1) && arithmeticOperand(call, &operand))
        call.answer(*self * operand);
}

void divide(Frame* frame)
{
    MathCall call(frame);
    const Time* self = call.record<Time>();
    Time operand;
    if (!self || !call.needs(1) || !arithmeticOperand(call, &operand))
        return;
    // Tested after conversion, so the int 0 and a zero time are both caught before the engine
    // divides.
    if (!operand)
        call.fail("division by zero");
    else
        call.answer(*self / operand);
}

enum class Order { Equal, Less, Greater };

// One body serves all three operators. O is fixed at instantiation, so the table entry selects the
// comparison.
template <Order O>
void compare(Frame* frame)
{
    MathCall call(frame);
    const Time* self = call.record<Time>();
    if (!call.needs(1))
        return;
    Time operand;
    // For an order, checkOwn is called for its message only, since comparisonOperand stayed silent
    // about the wrong type.
    if (!self || !comparisonOperand(call, &operand)) {
        // Equality with another kind of value is simply false; an order is refused.
        if (O == Order::Equal)
            call.result()->setInt(0);
        else
            call.checkOwn(0);
        return;
    }
    bool answer = false;
    switch (O) {
    case Order::Equal:
        answer = *self == operand;
        break;
    case Order::Less:
        answer = *self < operand;
        break;
    case Order::Greater:
        answer = *self > operand;
        break;
    }
    call.result()->setInt(answer ? 1 : 0);
}

void now(Frame* frame)
{
    MathCall(frame).answer(Time::now());
}

void tmin(Frame* frame)
{
    MathCall(frame).answer(Time::tmin());
}

void tmax(Frame* frame)
{
    MathCall(frame).answer(Time::tmax());
}

// Works on argument 0 and never looks at the value it is called on. Taking Round as a template
// argument gives each rounding a function of the plain Frame* form that the table stores.
template <Time (*Round)(Time)>
void rounded(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    if (const Time* time = timeArgument(call, true))
        call.answer(Round(*time));
}

// Has exactly the signature that rounded requires of its Round argument, as does ceilOf.
Time floorOf(Time t)
{
    return Time::floor(t);
}
Time ceilOf(Time t)
{
    return Time::ceil(t);
}

} // namespace

// Semicolons separate overloads in a type string: "(:%t;%t|int:%t)" lets plus be called with no
// argument or with one, matching its count() test. Change a string and its function together. The
// empty entry ends the table.
const MemberDefinition kTimeMembers[] = {
    Z_RECORD_MEMBERS(Time, init),
    {"create", nullptr, "(:void;int|float:void;int,int:void)", create},
    {"_sprintf", nullptr, "(:string)", sprintfMember},
    {"cast", nullptr, "(program:int|float)", cast},
    {"`!", nullptr, "(:int)", notMember},
    {"`+", nullptr, "(:%t;%t|int:%t)", plus},
    {"`-", nullptr, "(:%t;%t|int:%t)", minus},
    {"`*", nullptr, "(%t|int:%t)", times},
    {"`/", nullptr, "(%t|int:%t)", divide},
    {"`==", nullptr, "(%t|int|float:int)", compare<Order::Equal>},
    {"`<", nullptr, "(%t|int|float:int)", compare<Order::Less>},
    {"`>", nullptr, "(%t|int|float:int)", compare<Order::Greater>},
    {"now", nullptr, "constant %t", now},
    {"tmin", nullptr, "constant %t", tmin},
    {"tmax", nullptr, "constant %t", tmax},
    {"floor", nullptr, "(%t:%t)", rounded<floorOf>},
    {"ceil", nullptr, "(%t:%t)", rounded<ceilOf>},
    {},
};

} // namespace ZScripting
