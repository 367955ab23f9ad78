/*
 * Implements the members of the script colour type as functions that take a Frame, listed in the
 * table at the end. Each function wraps its frame in a MathCall, which gives it the colour record,
 * the arguments and the result. The create and channel members change the record in place, while
 * the operators and the interpolation leave it alone and write to the result. Arguments are tested
 * before a result is written, so a refused call returns without one.
 */
#include "mathmodule/ColorMembers.h"

#include <string>

#include "mathmodule/MathCall.h"
#include "zmath/Color.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"

namespace ZScripting {

namespace {

using ZMath::Color4b;

// A value without a record counts as a default colour here, so the callers need no null test of
// their own.
Color4b colorOf(const MathCall& call)
{
    const Color4b* color = call.record<Color4b>();
    return color ? *color : Color4b();
}

// Argument `index` as a colour of the own program, or null after the argument message.
const Color4b* colorArgument(const MathCall& call, uint32_t index)
{
    return call.checkOwn(index) ? MathCall::recordOf<Color4b>(call.argument(index)) : nullptr;
}

void init(Frame* frame)
{
    MathCall(frame).answer(Color4b());
}

// Overwrites the existing record according to the number and type of the arguments. With no
// argument, or with a count such as 2, the colour stays as it was.
void create(Frame* frame)
{
    MathCall call(frame);
    Color4b* color = call.record<Color4b>();
    if (!color)
        return;
    const auto channel = [&call](uint32_t index) { return static_cast<unsigned>(call.argument(index)->toInt()); };
    switch (call.count()) {
    case 1:
        // The is tests raise no script error when they fail, so one type can be tried after
        // another. An argument that matches none of them is read as an integer and goes to the
        // one-number constructor.
        if (call.isOwn(0)) {
            if (const auto* other = MathCall::recordOf<Color4b>(call.argument(0)))
                *color = *other;
        } else if (call.isNamed(0, "ZMath.Vec3f")) {
            if (const auto* rgb = MathCall::recordOf<ZMath::Vec3<float>>(call.argument(0)))
                *color = Color4b(*rgb);
        } else if (call.isNamed(0, "ZMath.Vec4b")) {
            if (const auto* rgba = MathCall::recordOf<ZMath::Vec4<unsigned char>>(call.argument(0)))
                *color = Color4b(*rgba);
        } else if (call.isNamed(0, "ZMath.Vec4f")) {
            if (const auto* rgba = MathCall::recordOf<ZMath::Vec4f>(call.argument(0)))
                *color = Color4b(*rgba);
        } else {
            *color = Color4b(channel(0));
        }
        break;
    case 3:
        *color = Color4b(channel(0), channel(1), channel(2));
        break;
    case 4:
        *color = Color4b(channel(0), channel(1), channel(2), channel(3));
        break;
    default:
        break;
    }
}

void sprintfMember(Frame* frame)
{
    MathCall call(frame);
    std::string text = call.programName();
    // The value is padded to eight hex digits: 0x1234 gives "(value=0x00001234)" after the type
    // name. These 18 characters fit the fixed buffer of appendf.
    appendf(text, "(value=0x%08X)", colorOf(call).value());
    call.result()->setString(text.c_str());
}

// One body serves both reading and writing of a variable, told apart by the argument count: an
// assignment brings the new value as argument 0. The accessors are template arguments because a
// member function receives nothing but its frame. A read converts to a signed int, so 0xFFFFFFFF
// reaches the script as -1.
template <unsigned (Color4b::*Read)() const, void (Color4b::*Write)(unsigned)>
void channelVariable(Frame* frame)
{
    MathCall call(frame);
    Color4b* color = call.record<Color4b>();
    if (!color)
        return;
    if (call.count() > 0)
        (color->*Write)(static_cast<unsigned>(call.argument(0)->toInt()));
    else
        call.result()->setInt(static_cast<int32_t>((color->*Read)()));
}

void interpolate(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(2))
        return;
    // Argument 0 is the interpolation factor and is only converted to float, not type-checked;
    // argument 1 must be a colour.
    if (const Color4b* other = colorArgument(call, 1))
        call.answer(ZMath::interpolate(call.argument(0)->toFloat(), colorOf(call), *other));
}

template <bool Less>
void compare(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    if (const Color4b* other = colorArgument(call, 0)) {
        // The whole values are compared as unsigned numbers, so 0x80000000 is greater than 1,
        // although a signed int would show it as negative.
        const unsigned a = colorOf(call).value();
        const unsigned b = other->value();
        call.result()->setInt(Less ? a < b : a == b);
    }
}

template <bool Add>
void sum(Frame* frame)
{
    MathCall call(frame);
    if (call.count() == 0) {
        Value::assign(call.result(), call.self());
        return;
    }
    if (const Color4b* other = colorArgument(call, 0))
        call.answer(Add ? colorOf(call) + *other : colorOf(call) - *other);
}

void times(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    // This is isOwn and not checkOwn because another type is no error here: it falls through to
    // the multiplication by a number.
    if (call.isOwn(0)) {
        if (const auto* other = MathCall::recordOf<Color4b>(call.argument(0)))
            call.answer(colorOf(call) * *other);
    } else {
        call.answer(colorOf(call) * call.argument(0)->toFloat());
    }
}

} // namespace

const MemberDefinition kColorMembers[] = {
    Z_RECORD_MEMBERS(Color4b, init),
    {"create", nullptr, "(:void;int|Vec3f|Vec4b|Vec4f|%t:void;int,int,int:void;int,int,int,int:void)", create},
    {"_sprintf", nullptr, "(:string)", sprintfMember},
    {"alpha", nullptr, "int", channelVariable<&Color4b::alpha, &Color4b::setAlpha>},
    {"red", nullptr, "int", channelVariable<&Color4b::red, &Color4b::setRed>},
    {"green", nullptr, "int", channelVariable<&Color4b::green, &Color4b::setGreen>},
    {"blue", nullptr, "int", channelVariable<&Color4b::blue, &Color4b::setBlue>},
    {"value", nullptr, "int", channelVariable<&Color4b::value, &Color4b::setValue>},
    {"interpolate", nullptr, "(int|float,%t:%t)", interpolate},
    {"`==", "equality", "(%t:int)", compare<false>},
    {"`<", "less than", "(%t:int)", compare<true>},
    {"`+", "add", "(:%t; %t:%t)", sum<true>},
    {"`-", "subtract", "(:%t; %t:%t)", sum<false>},
    {"`*", "multiply", "(%t|float:%t)", times},
    {},
};

} // namespace ZScripting
