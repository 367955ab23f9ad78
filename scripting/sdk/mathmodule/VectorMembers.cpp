// The members of the ZMath module's vector and quaternion types (Vec2i, Vec2ui, Vec2f,
// Vec3f, Vec4b, Vec4i, Vec4f and Quat4f), written once over the kind.
//
// What is where: the components and records of each kind, loading and storing, the
// argument helpers and the component arithmetic; lengths; init, printf and create
// (with the conversions between vector types); comparison, constants and extremes;
// normalize, dot, cross, absolute and reciprocal; the arithmetic operators and the
// other vector members; the quaternion members (identity, rotation, products, rotated
// vectors, angle); the member tables.
#include "mathmodule/VectorMembers.h"

#include <math.h>
#include <string.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "builtins/IntegerMath.h"
#include "mathmodule/MathCall.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Scalar.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"

namespace ZScripting {

namespace {

// The kind is a compile-time parameter of nearly every template below: it picks the component
// type, the record and, through if constexpr, the branch to compile. A new kind needs a Traits
// specialization and a look at each such branch, since the final else often assumes integer
// components.
enum class Kind { Vec2i, Vec2ui, Vec2f, Vec3f, Vec4b, Vec4i, Vec4f, Quat4f };

// The component type and the record of each kind.
template <class Coordinate, class RecordType>
struct KindTraits {
    using T = Coordinate;
    using Record = RecordType;
};

// Declared without a body, so a kind that lacks a specialization stops the build instead of
// picking up wrong types.
template <Kind K>
struct Traits;
template <>
struct Traits<Kind::Vec2i> : KindTraits<int32_t, ZMath::Vec2<int32_t>> {};
template <>
struct Traits<Kind::Vec2ui> : KindTraits<uint32_t, ZMath::Vec2<uint32_t>> {};
template <>
struct Traits<Kind::Vec2f> : KindTraits<float, ZMath::Vec2<float>> {};
template <>
struct Traits<Kind::Vec3f> : KindTraits<float, ZMath::Vec3<float>> {};
template <>
struct Traits<Kind::Vec4b> : KindTraits<uint8_t, ZMath::Vec4<uint8_t>> {};
template <>
struct Traits<Kind::Vec4i> : KindTraits<int32_t, ZMath::Vec4<int32_t>> {};
template <>
struct Traits<Kind::Vec4f> : KindTraits<float, ZMath::Vec4f> {};
template <>
struct Traits<Kind::Quat4f> : KindTraits<float, ZMath::Quat4f> {};

template <Kind K>
using Component = typename Traits<K>::T;
template <Kind K>
using Record = typename Traits<K>::Record;
// The count follows from the sizes, so a record has to be nothing but its components without
// padding. Sixteen bytes of four-byte floats give 4; four one-byte components also give 4.
template <Kind K>
constexpr int kCount = static_cast<int>(sizeof(Record<K>) / sizeof(Component<K>));
template <Kind K>
constexpr bool kFloat = std::is_floating_point_v<Component<K>>;
// A plain array lets one loop serve records that are different classes with named fields.
template <Kind K>
using Components = std::array<Component<K>, kCount<K>>;
// The four-float types, whose arithmetic is the library's Vec4f arithmetic.
template <Kind K>
constexpr bool kFour = K == Kind::Vec4f || K == Kind::Quat4f;

// The largest difference per component that equals accepts when the script passes no tolerance.
constexpr float kTolerance = 0.001f;

// Copies the record's bytes into an array. A null record yields zeros, so members that only read
// "this" or an argument need no null check of their own.
template <Kind K>
Components<K> load(const Record<K>* record)
{
    Components<K> c{};
    if (record)
        memcpy(c.data(), record, sizeof c);
    return c;
}

// The reverse of load; both depend on the components lying in the record in index order from its
// first byte.
template <Kind K>
Record<K> store(const Components<K>& c)
{
    Record<K> record;
    // The cast to void* marks the byte copy into a class object as intended, which otherwise draws
    // a warning from some compilers.
    memcpy(static_cast<void*>(&record), c.data(), sizeof c);
    return record;
}

// Reads four components, so it may only be instantiated for kinds that have four; the callers
// guard it with kFour or an exact kind.
template <Kind K>
ZMath::Vec4f vec4(const Components<K>& c)
{
    return ZMath::Vec4f(c[0], c[1], c[2], c[3]);
}

template <Kind K>
Components<K> fromVec4(const ZMath::Vec4f& v)
{
    return Components<K>{v.x, v.y, v.z, v.w};
}

// Gives a copy of the components of "this". Changing the copy leaves the script object as it was
// until storeSelf writes it back, which is how the operators keep their operands intact.
template <Kind K>
Components<K> self(const MathCall& call)
{
    return load<K>(call.record<Record<K>>());
}

// Does not check the argument's type: the caller must have established it first, with checkOwn,
// isOwn or isNamed, because the record is read as the type of K.
template <Kind K>
Components<K> argumentOf(const MathCall& call, uint32_t index)
{
    return load<K>(MathCall::recordOf<Record<K>>(call.argument(index)));
}

// "this" and argument `index`, which must be of the own type, when the call has at least
// `needed` arguments; none after the count or type message.
template <Kind K>
std::optional<std::pair<Components<K>, Components<K>>> selfAndArgument(const MathCall& call, uint32_t needed = 1,
                                                                       uint32_t index = 0)
{
    // The count comes first, so the type check never looks at an argument that was not passed.
    // Callers return at once on an empty result, as the message has already been given.
    if (!call.needs(needed) || !call.checkOwn(index))
        return std::nullopt;
    return std::pair(self<K>(call), argumentOf<K>(call, index));
}

// Hands the components to the script as the call's result, whereas storeSelf changes "this".
template <Kind K>
void answer(const MathCall& call, const Components<K>& c)
{
    call.answer(store<K>(c));
}

// Writes all components back into "this", and does nothing when the call has no record.
template <Kind K>
void storeSelf(const MathCall& call, const Components<K>& c)
{
    if (auto* record = call.record<Record<K>>())
        *record = store<K>(c);
}

// A script number as a component: the int reading (its low byte for Vec4b), or the float reading.
template <Kind K>
Component<K> scalar(Value* value)
{
    // The step through uint32_t makes the narrowing wrap in a defined way: for Vec4b, 300 becomes
    // 44 and -1 becomes 255.
    if constexpr (kFloat<K>)
        return value->toFloat();
    else
        return static_cast<Component<K>>(static_cast<uint32_t>(value->toInt()));
}

// Script integers are signed 32-bit here, so a Vec2ui component of 4294967295 reaches the script
// as -1, while a Vec4b component of 200 stays 200.
template <Kind K>
void setComponent(Value* result, Component<K> c)
{
    if constexpr (kFloat<K>)
        result->setFloat(c);
    else
        result->setInt(static_cast<int32_t>(static_cast<uint32_t>(c)));
}

// Integer arithmetic wraps at the component's width.
template <Kind K>
Component<K> plus(Component<K> a, Component<K> b)
{
    // Adding as uint32_t avoids signed overflow, which is undefined in C++; the cast back then
    // cuts to the width. For Vec4b, 200 + 100 = 300 is kept as 44.
    if constexpr (kFloat<K>)
        return a + b;
    else
        return static_cast<Component<K>>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Wraps like plus: for Vec4b, 3 - 5 gives 254, and for Vec2ui it gives 4294967294.
template <Kind K>
Component<K> minus(Component<K> a, Component<K> b)
{
    if constexpr (kFloat<K>)
        return a - b;
    else
        return static_cast<Component<K>>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Wraps like plus: for Vec4b, 20 * 20 = 400 is kept as 144.
template <Kind K>
Component<K> times(Component<K> a, Component<K> b)
{
    if constexpr (kFloat<K>)
        return a * b;
    else
        return static_cast<Component<K>>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The quotient a / b; false (nothing stored) for an integer division by zero.
template <Kind K>
bool divide(Component<K> a, Component<K> b, Component<K>& quotient)
{
    // Floating-point division always reports success; a zero divisor gives infinity or NaN by the
    // usual float rules. Both operands come by value, so the quotient may overwrite either of
    // them, as scale and reciprocal let it do.
    if constexpr (kFloat<K>) {
        quotient = a / b;
        return true;
    } else if constexpr (std::is_signed_v<Component<K>>) {
        return divideInts(a, b, quotient);
    } else {
        // Tested before dividing, because an integer division by zero is undefined behaviour in
        // C++.
        if (b == 0)
            return false;
        quotient = static_cast<Component<K>>(a / b);
        return true;
    }
}

// The two float forms differ only for zero: 0.0f - c turns either zero into +0, while -0.0f - c
// flips the sign, so +0 becomes -0. Integers wrap, and the smallest int32_t stays itself.
template <Kind K>
Component<K> negate(Component<K> c)
{
    if constexpr (kFour<K>)
        return 0.0f - c;
    else if constexpr (kFloat<K>)
        return -0.0f - c;
    else
        return minus<K>(0, c);
}

// Vec3f and the four-float kinds use the library's dot, the others a plain loop. The integer loop
// wraps after each product and each sum, so a Vec4b (20, 0, 0, 0) with itself gives 144 and not
// 400.
template <Kind K>
Component<K> dotOf(const Components<K>& a, const Components<K>& b)
{
    if constexpr (K == Kind::Vec3f) {
        return ZMath::dot(store<K>(a), store<K>(b));
    } else if constexpr (kFour<K>) {
        return ZMath::dot(vec4<K>(a), vec4<K>(b));
    } else {
        Component<K> sum = 0;
        for (int i = 0; i < kCount<K>; ++i)
            sum = plus<K>(sum, times<K>(a[i], b[i]));
        return sum;
    }
}

// The truncated length of an integer vector: Vec2i and Vec2ui from floats, Vec4i from
// its wrapped 32-bit sum of squares, Vec4b from the exact sum; kept to the component's width.
template <Kind K>
Component<K> integerLength(const Components<K>& c)
{
    // Squaring in float keeps large components from wrapping as integers would. The root of two
    // large Vec2ui components can exceed 32 bits, so it passes through int64_t before it is cut to
    // the component's width. (3, 4) gives 25 and then 5.
    if constexpr (K == Kind::Vec2i || K == Kind::Vec2ui) {
        const float x = static_cast<float>(c[0]);
        const float y = static_cast<float>(c[1]);
        const auto root = static_cast<int64_t>(sqrt(static_cast<double>(x * x + y * y)));
        return static_cast<Component<K>>(static_cast<uint32_t>(root));
    } else if constexpr (K == Kind::Vec4i) {
        // The wrapped sum can turn negative, and the test keeps it from the square root. (1, 2, 2,
        // 4) gives 25 and then 5; (50000, 0, 0, 0) squares to 2500000000, which wraps to
        // -1794967296 and yields 0.
        const int32_t sum = dotOf<K>(c, c);
        return sum < 0 ? 0 : static_cast<int32_t>(sqrt(static_cast<double>(sum)));
    } else {
        // Summed in int32_t and not with dotOf, which would wrap at eight bits. The largest sum is
        // 4 * 255 * 255 = 260100 with root 510, so only the final cast can wrap, there to 254.
        int32_t sum = 0;
        for (uint8_t byte : c)
            sum += int32_t(byte) * byte;
        return static_cast<Component<K>>(static_cast<int32_t>(sqrt(static_cast<double>(sum))));
    }
}

// The result has the component's type and wraps with it, which differs from the exact or float
// sums that integerLength uses for some kinds.
template <Kind K>
void answerLengthSquared(const MathCall& call, const Components<K>& c)
{
    setComponent<K>(call.result(), dotOf<K>(c, c));
}

// Shared by length and distance, so both follow the same rules for a kind: a float root for the
// float kinds, a truncated and width-limited integer for the others.
template <Kind K>
void answerLength(const MathCall& call, const Components<K>& c)
{
    if constexpr (K == Kind::Vec3f)
        call.result()->setFloat(store<K>(c).length());
    else if constexpr (kFour<K>)
        call.result()->setFloat(vec4<K>(c).length());
    else if constexpr (kFloat<K>)
        call.result()->setFloat(sqrtf(dotOf<K>(c, c)));
    else
        setComponent<K>(call.result(), integerLength<K>(c));
}

// ---- special members

template <Kind K>
void init(Frame* frame)
{
    // Every kind starts with all components zero. That includes the quaternion, which therefore
    // does not start as the identity.
    MathCall call(frame);
    answer<K>(call, Components<K>{});
}

// Builds the type's name followed by the components in parentheses, such as "(1, 0.5, 0)" after
// the name for a Vec3f.
template <Kind K>
void sprintfMember(Frame* frame)
{
    MathCall call(frame);
    std::string text = call.programName();
    text += "(";
    const Components<K> c = self<K>(call);
    for (int i = 0; i < kCount<K>; ++i) {
        if (i > 0)
            text += ", ";
        // With %g a float shows at most six significant digits. Integers go through int32_t to
        // match %d, so a Vec2ui component above 2147483647 prints as negative, just as the script
        // sees it through setComponent.
        if constexpr (kFloat<K>)
            appendf(text, "%g", static_cast<double>(c[i]));
        else
            appendf(text, "%d", static_cast<int32_t>(static_cast<uint32_t>(c[i])));
    }
    text += ")";
    call.result()->setString(text.c_str());
}

// The one-argument forms of create that convert another vector type; false when the
// argument is none of them.
template <Kind K>
bool convertVector(const MathCall& call, Components<K>& c)
{
    // The answer tells whether the type was recognized, not whether c changed. A matching argument
    // without a record still gives true and leaves c alone, so that create does not go on to read
    // the vector as a number.
    Value* a = call.argument(0);
    if constexpr (K == Kind::Vec4i) {
        // Missing components are filled as for a point, with z = 0 and w = 1: (3, 4) becomes (3,
        // 4, 0, 1).
        if (call.isNamed(0, "ZMath.Vec2i")) {
            if (const auto* v = MathCall::recordOf<ZMath::Vec2<int32_t>>(a))
                c = Components<K>{v->x, v->y, 0, 1};
            return true;
        }
        // All four bytes are carried over, w included, each widened to a value from 0 to 255.
        if (call.isNamed(0, "ZMath.Vec4b")) {
            if (const auto* v = MathCall::recordOf<ZMath::Vec4<uint8_t>>(a))
                c = Components<K>{v->x, v->y, v->z, v->w};
            return true;
        }
    }
    if constexpr (K == Kind::Vec3f || K == Kind::Vec4f) {
        // The z component becomes 0, and a Vec4f also gets w = 1.
        if (call.isNamed(0, "ZMath.Vec2f")) {
            if (const auto* v = MathCall::recordOf<ZMath::Vec2<float>>(a)) {
                if constexpr (K == Kind::Vec3f)
                    c = Components<K>{v->x, v->y, 0.0f};
                else
                    c = Components<K>{v->x, v->y, 0.0f, 1.0f};
            }
            return true;
        }
    }
    if constexpr (K == Kind::Vec4f) {
        // The fourth component becomes 1, as for a point; the form of create with two arguments
        // lets the script choose it.
        if (call.isNamed(0, "ZMath.Vec3f")) {
            if (const auto* v = MathCall::recordOf<ZMath::Vec3<float>>(a))
                c = Components<K>{v->x, v->y, v->z, 1.0f};
            return true;
        }
    }
    return false;
}

// Starts from the current components and writes back once at the end, so a conversion that finds
// no record leaves "this" with its old value.
template <Kind K>
void create(Frame* frame)
{
    MathCall call(frame);
    constexpr int n = kCount<K>;
    Components<K> c = self<K>(call);
    const uint32_t count = call.count();
    // One number per component. No kind has a single component, so this test cannot take a call
    // meant for the forms with one argument.
    if (count == static_cast<uint32_t>(n)) {
        for (int i = 0; i < n; ++i)
            c[i] = scalar<K>(call.argument(i));
    } else if (count == 1) {
        // The vector types have to be tried before the number, because the last branch reads
        // whatever is left as a number and puts it in every component.
        if (call.isOwn(0))
            c = argumentOf<K>(call, 0);
        else if (!convertVector<K>(call, c))
            c.fill(scalar<K>(call.argument(0)));
    } else if constexpr (K == Kind::Vec4f) {
        // Only Vec4f has a form with two arguments: x, y and z from a Vec3f, then w as a number.
        // Any other first type ends here with "this" unchanged.
        if (count != 2 || !call.checkNamed(0, "ZMath.Vec3f"))
            return;
        if (const auto* v = MathCall::recordOf<ZMath::Vec3<float>>(call.argument(0)))
            c = Components<K>{v->x, v->y, v->z, call.argument(1)->toFloat()};
    } else {
        // Other counts, including none, leave "this" as it is.
        return;
    }
    storeSelf<K>(call, c);
}

// ---- comparisons

enum class Relation { Equal, Less, LessEqual, Greater, GreaterEqual };

// A relation holds only if it holds for every component, so these are not opposites of each other:
// for (1, 5) and (2, 3) both less and greaterEqual are false.
template <Kind K, Relation R>
void compare(Frame* frame)
{
    MathCall call(frame);
    const auto operands = selfAndArgument<K>(call);
    if (!operands)
        return;
    const auto& [a, b] = *operands;
    // Vec3f equality is left to the record's own operator instead of the loop below.
    if constexpr (K == Kind::Vec3f && R == Relation::Equal) {
        call.result()->setInt(store<K>(a) == store<K>(b));
        return;
    }
    bool holds = true;
    for (int i = 0; i < kCount<K>; ++i) {
        // R is a template constant, so each instantiation uses a single case. Once a component
        // fails, holds stays false for the rest.
        switch (R) {
        case Relation::Equal:
            holds = holds && a[i] == b[i];
            break;
        case Relation::Less:
            holds = holds && a[i] < b[i];
            break;
        case Relation::LessEqual:
            holds = holds && a[i] <= b[i];
            break;
        case Relation::Greater:
            holds = holds && a[i] > b[i];
            break;
        case Relation::GreaterEqual:
            holds = holds && a[i] >= b[i];
            break;
        }
    }
    call.result()->setInt(holds);
}

// ---- constants

template <Kind K, int Axis>
void constant(Frame* frame)
{
    MathCall call(frame);
    Components<K> c{};
    // An Axis of -1 asks for the origin and must not reach the array. For the other values one
    // component is set, so the x axis of a Vec4f is (1, 0, 0, 0) with w = 0.
    if (Axis >= 0 && Axis < kCount<K>)
        c[Axis] = 1;
    answer<K>(call, c);
}

// ---- arithmetic

template <Kind K, bool Larger>
void extreme(Frame* frame)
{
    MathCall call(frame);
    const auto operands = selfAndArgument<K>(call);
    if (!operands)
        return;
    const auto& [a, b] = *operands;
    // A quaternion is never mixed from two operands. When neither lies wholly on the wanted side
    // the argument wins: this = (0, 0, 0, 1) against (1, 0, 0, 0) gives the argument for the
    // minimum and for the maximum.
    if constexpr (K == Kind::Quat4f) {
        // One whole operand: this when it lies below (above) the argument in every component.
        const bool takeThis = Larger ? vec4<K>(b) < vec4<K>(a) : vec4<K>(a) < vec4<K>(b);
        answer<K>(call, takeThis ? a : b);
    } else if constexpr (K == Kind::Vec4f) {
        const ZMath::Vec4f c = Larger ? ZMath::max(vec4<K>(a), vec4<K>(b)) : ZMath::min(vec4<K>(a), vec4<K>(b));
        answer<K>(call, fromVec4<K>(c));
    } else {
        // Each component is chosen on its own, so the result may equal neither operand: the
        // minimum of (1, 5) and (2, 3) is (1, 3).
        Components<K> c{};
        for (int i = 0; i < kCount<K>; ++i) {
            if constexpr (kFloat<K>)
                c[i] = Larger ? ZMath::max(a[i], b[i]) : ZMath::min(a[i], b[i]);
            else
                c[i] = Larger ? (a[i] > b[i] ? a[i] : b[i]) : (a[i] < b[i] ? a[i] : b[i]);
        }
        answer<K>(call, c);
    }
}

// Answers a new value and leaves "this" unchanged in every branch.
template <Kind K>
void normalize(Frame* frame)
{
    MathCall call(frame);
    const Components<K> c = self<K>(call);
    if constexpr (kFour<K>) {
        answer<K>(call, fromVec4<K>(ZMath::normalize(vec4<K>(c))));
    } else if constexpr (K == Kind::Vec3f) {
        ZMath::Vec3<float> unit;
        ZMath::normalize(unit, store<K>(c));
        answer<K>(call, load<K>(&unit));
    } else if constexpr (kFloat<K>) {
        // One inverse root of the squared length scales all components, which saves a division for
        // each of them.
        const float s = ZMath::invSqrtf(dotOf<K>(c, c));
        Components<K> unit = c;
        for (auto& component : unit)
            component *= s;
        answer<K>(call, unit);
    } else {
        // Integer vectors: each component divided by the truncated length; a zero length gives zeros.
        const Component<K> length = integerLength<K>(c);
        // Truncation shows strongly here: (0, 7) gives (0, 1), but (3, 4) with length 5 gives (0,
        // 0), and (1, 1) with length 1 stays (1, 1). As the length is tested first, the result of
        // divide needs no check.
        Components<K> unit{};
        if (length != 0) {
            for (int i = 0; i < kCount<K>; ++i)
                divide<K>(c[i], length, unit[i]);
        }
        answer<K>(call, unit);
    }
}

template <Kind K>
void dot(Frame* frame)
{
    MathCall call(frame);
    if (const auto operands = selfAndArgument<K>(call))
        setComponent<K>(call.result(), dotOf<K>(operands->first, operands->second));
}

// For two components the result is a number, the z part of the 3D cross product, and (1, 0) with
// (0, 1) gives 1. The other kinds answer a vector; crossText declares the same split to the script
// and has to change together with this.
template <Kind K>
void cross(Frame* frame)
{
    MathCall call(frame);
    const auto operands = selfAndArgument<K>(call);
    if (!operands)
        return;
    const auto& [a, b] = *operands;
    if constexpr (kCount<K> == 2) {
        setComponent<K>(call.result(), minus<K>(times<K>(a[0], b[1]), times<K>(a[1], b[0])));
    } else if constexpr (K == Kind::Vec3f) {
        const auto c = ZMath::cross(store<K>(a), store<K>(b));
        answer<K>(call, load<K>(&c));
    } else if constexpr (K == Kind::Vec4f) {
        answer<K>(call, fromVec4<K>(ZMath::cross(vec4<K>(a), vec4<K>(b))));
    } else if constexpr (K == Kind::Quat4f) {
        ZMath::Vec4f c = ZMath::cross(vec4<K>(a), vec4<K>(b));
        // The quaternion's fourth component is forced to 0, whatever the library's four-float
        // cross leaves there; the Vec4f branch passes the library's value on.
        c.w = 0.0f;
        answer<K>(call, fromVec4<K>(c));
    } else {
        // Vec4i and Vec4b use x, y and z only, with wrapping arithmetic, and the fourth component
        // keeps the 0 it was given here.
        Components<K> c{};
        c[0] = minus<K>(times<K>(a[1], b[2]), times<K>(a[2], b[1]));
        c[1] = minus<K>(times<K>(a[2], b[0]), times<K>(a[0], b[2]));
        c[2] = minus<K>(times<K>(a[0], b[1]), times<K>(a[1], b[0]));
        answer<K>(call, c);
    }
}

template <Kind K>
void absolute(Frame* frame)
{
    MathCall call(frame);
    Components<K> c = self<K>(call);
    if constexpr (kFour<K>) {
        c = fromVec4<K>(ZMath::abs(vec4<K>(c)));
    } else {
        for (auto& component : c) {
            const Component<K> n = negate<K>(component);
            // Since n is the negated component, the difference is twice the component and its sign
            // picks the operand: for -3, n is 3 and -6 < 0 selects 3. Either zero compares as not
            // below zero and is kept as it is.
            if constexpr (kFloat<K>)
                component = component - n < 0.0f ? n : component;
            else
                component = n > component ? n : component;
        }
    }
    answer<K>(call, c);
}

template <Kind K>
void reciprocal(Frame* frame)
{
    MathCall call(frame);
    Components<K> c = self<K>(call);
    // Works component by component, for the quaternion too. Float zeros give infinity. Integers
    // truncate, so 1 stays 1 and 2 becomes 0, and an integer zero ends the call with a message
    // before anything is answered.
    for (auto& component : c) {
        if (!divide<K>(1, component, component)) {
            call.fail("division by zero");
            return;
        }
    }
    answer<K>(call, c);
}

// Clears "this" in place and answers nothing, unlike the origin constant, which answers a new
// value.
template <Kind K>
void zero(Frame* frame)
{
    MathCall call(frame);
    storeSelf<K>(call, Components<K>{});
}

template <Kind K>
void isZero(Frame* frame)
{
    MathCall call(frame);
    const Components<K> c = self<K>(call);
    bool zero = true;
    for (Component<K> component : c) {
        // Comparing bits makes -0.0 count as not zero for Vec2f and Vec3f. The other float kinds
        // use ==, which takes both zeros as zero.
        if constexpr (K == Kind::Vec2f || K == Kind::Vec3f)
            zero = zero && ZMath::floatBits(component) == 0;
        else
            zero = zero && component == 0;
    }
    call.result()->setInt(zero);
}

template <Kind K>
void lengthSquared(Frame* frame)
{
    MathCall call(frame);
    answerLengthSquared<K>(call, self<K>(call));
}

template <Kind K>
void length(Frame* frame)
{
    MathCall call(frame);
    answerLength<K>(call, self<K>(call));
}

// Measures the difference from "this" to the argument with the helpers that length and
// lengthSquared use. For Vec2i, (1, 1) to (4, 5) gives the difference (3, 4), so the distance is 5
// and its square 25.
template <Kind K, bool Squared>
void distance(Frame* frame)
{
    MathCall call(frame);
    const auto operands = selfAndArgument<K>(call);
    if (!operands)
        return;
    const auto& [a, b] = *operands;
    Components<K> d{};
    for (int i = 0; i < kCount<K>; ++i)
        d[i] = minus<K>(b[i], a[i]);
    if (Squared)
        answerLengthSquared<K>(call, d);
    else
        answerLength<K>(call, d);
}

// Serves as both the unary and the binary operator; the argument count decides which. The table's
// type text lists both forms and has to stay in step.
template <Kind K, bool Add>
void sum(Frame* frame)
{
    MathCall call(frame);
    Components<K> c = self<K>(call);
    if (call.count() == 0) {
        if (Add) {
            // Unary plus passes on the value of "this" itself, with no new record made.
            Value::assign(call.result(), call.self());
        } else {
            for (auto& component : c)
                component = negate<K>(component);
            answer<K>(call, c);
        }
        return;
    }
    // Reached only with at least one argument, so index 0 exists when its type is checked.
    if (!call.checkOwn(0))
        return;
    const Components<K> b = argumentOf<K>(call, 0);
    for (int i = 0; i < kCount<K>; ++i)
        c[i] = Add ? plus<K>(c[i], b[i]) : minus<K>(c[i], b[i]);
    answer<K>(call, c);
}

template <Kind K, bool Multiply>
void scale(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    Components<K> c = self<K>(call);
    // Quaternion times quaternion is the library's quaternion product. Division by a quaternion
    // and every operation with a number go on to the loop below, which works on the four
    // components separately.
    if constexpr (K == Kind::Quat4f) {
        if (Multiply && call.isOwn(0)) {
            ZMath::Quat4f product;
            product.product(store<K>(c), store<K>(argumentOf<K>(call, 0)));
            call.answer(product);
            return;
        }
    }
    // A number is spread over all components, so that one loop handles both operand types. An
    // integer kind reads it as an integer: (6, 9) / 2 gives (3, 4).
    Components<K> by{};
    if (call.isOwn(0))
        by = argumentOf<K>(call, 0);
    else
        by.fill(scalar<K>(call.argument(0)));
    for (int i = 0; i < kCount<K>; ++i) {
        if (Multiply) {
            c[i] = times<K>(c[i], by[i]);
        } else if (!divide<K>(c[i], by[i], c[i])) {
            // Only the local copy has been changed so far, so a zero divisor in a later component
            // leaves no partial result behind.
            call.fail("division by zero");
            return;
        }
    }
    answer<K>(call, c);
}

// The component index i (counted from the end when negative), or -1 after the index message.
template <Kind K>
int componentIndex(const MathCall& call)
{
    // For three components, 0 to 2 are taken as they are, -1 becomes 2 and -3 becomes 0; 3 and -4
    // give the message with the range -3..2.
    constexpr int n = kCount<K>;
    const int32_t i = call.argument(0)->toInt();
    if (i >= 0 && i < n)
        return i;
    if (i < 0 && i >= -n)
        return i + n;
    Frame::errorf(call.frame(), "Index %d is out of %s index range -%d..%d", i, call.programName(), n, n - 1);
    return -1;
}

// After an index message no result is set.
template <Kind K>
void index(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    const int i = componentIndex<K>(call);
    if (i >= 0)
        setComponent<K>(call.result(), self<K>(call)[i]);
}

// Reads all components, replaces one and writes all of them back, so the others keep their values.
template <Kind K>
void indexAssign(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(2))
        return;
    const int i = componentIndex<K>(call);
    if (i >= 0) {
        Components<K> c = self<K>(call);
        c[i] = scalar<K>(call.argument(1));
        storeSelf<K>(call, c);
    }
    // The expression's value is the argument as passed, not the stored component: assigning 300 to
    // a Vec4b component stores 44 but answers 300. This also runs after an index message, when
    // nothing was stored.
    Value::assign(call.result(), call.argument(1));
}

// One function both reads and writes the variable: a call with an argument is an assignment, a
// call without one is a read. Axis is not checked, so a table may only list axes that its kind
// has.
template <Kind K, int Axis>
void componentVariable(Frame* frame)
{
    MathCall call(frame);
    Components<K> c = self<K>(call);
    if (call.count() > 0) {
        c[Axis] = scalar<K>(call.argument(0));
        storeSelf<K>(call, c);
    } else {
        setComponent<K>(call.result(), c[Axis]);
    }
}

// ---- geometry and conversions of the float vectors and Vec4i

template <Kind K>
void equals(Frame* frame)
{
    MathCall call(frame);
    const auto operands = selfAndArgument<K>(call);
    if (!operands)
        return;
    const auto& [a, b] = *operands;
    // The count is at least 1 here, because selfAndArgument has checked it, so anything other than
    // 1 means that a tolerance was passed.
    const float t = call.count() == 1 ? kTolerance : call.argument(1)->toFloat();
    bool equal = true;
    for (int i = 0; i < kCount<K>; ++i) {
        // In all three forms a difference of exactly the tolerance still counts as equal, and
        // every component has to pass by itself; the length of the difference plays no part.
        if constexpr (K == Kind::Vec2f) {
            equal = equal && !(t - ZMath::abs(a[i] - b[i]) < 0.0f);
        } else if constexpr (K == Kind::Vec3f) {
            // The sign of d - n, which is twice d, selects the absolute value: for d = -0.5, n is
            // 0.5 and -1 < 0 picks 0.5.
            const float d = b[i] - a[i];
            const float n = -d;
            equal = equal && t >= (d - n < 0.0f ? n : d);
        } else {
            equal = equal && ZMath::abs(b[i] - a[i]) <= t;
        }
    }
    call.result()->setInt(equal);
}

template <Kind K>
void interpolate(Frame* frame)
{
    MathCall call(frame);
    // The factor is argument 0 and the target vector argument 1, so two arguments are needed and
    // the type check goes to the second.
    const auto operands = selfAndArgument<K>(call, 2, 1);
    if (!operands)
        return;
    const auto& [a, b] = *operands;
    if constexpr (K == Kind::Vec4f) {
        answer<K>(call, fromVec4<K>(ZMath::lerp(vec4<K>(a), vec4<K>(b), call.argument(0)->toFloat())));
    } else if constexpr (K == Kind::Quat4f) {
        call.answer(ZMath::interpolate(call.argument(0)->toFloat(), store<K>(a), store<K>(b)));
    } else {
        // Vec3f also takes a vector as the factor, one value per component; a number is spread
        // over all of them.
        Components<K> t{};
        if (K == Kind::Vec3f && call.isOwn(0))
            t = argumentOf<K>(call, 0);
        else
            t.fill(call.argument(0)->toFloat());
        Components<K> c{};
        for (int i = 0; i < kCount<K>; ++i) {
            // The factor is not limited to 0..1: from 10 to 20, a factor of 0.25 gives 12.5 and a
            // factor of 2 gives 30. Since the target is reached by adding a rounded step, a factor
            // of 1 can miss it by a rounding error.
            const float difference = b[i] - a[i];
            const float step = t[i] * difference;
            c[i] = a[i] + step;
        }
        answer<K>(call, c);
    }
}

using Vec3 = ZMath::Vec3<float>;

// "This" is the surface normal and the argument the incoming vector. The result is v - 2(n·v)n, a
// true mirror image only for a normal of unit length. With n = (0, 1, 0) and v = (1, -1, 0), g is
// 1 and the result (1, 1, 0).
void reflect(Frame* frame)
{
    MathCall call(frame);
    const auto operands = selfAndArgument<Kind::Vec3f>(call);
    if (!operands)
        return;
    const Vec3 n = store<Kind::Vec3f>(operands->first);
    const Vec3 v = store<Kind::Vec3f>(operands->second);
    const float g = -ZMath::dot(n, v);
    const Vec3 r = v + n * (g + g);
    call.answer(r);
}

// "This" is the normal, followed by the incoming vector and the ratio eta; both vectors are taken
// to have unit length.
void refract(Frame* frame)
{
    MathCall call(frame);
    const auto operands = selfAndArgument<Kind::Vec3f>(call, 2);
    if (!operands)
        return;
    const Vec3 n = store<Kind::Vec3f>(operands->first);
    const Vec3 v = store<Kind::Vec3f>(operands->second);
    const float eta = call.argument(1)->toFloat();
    // d is the cosine between the vectors, s the sine after refraction by Snell's law and k its
    // cosine. For v = (0, -1, 0), n = (0, 1, 0) and eta = 0.5, d is -1, s is 0, k is 1 and the
    // result is (0, -1, 0). If s exceeds 1, k is NaN and so is every component of the result.
    const float d = ZMath::dot(v, n);
    const float s = eta * sqrtf(1.0f - d * d);
    const float k = sqrtf(1.0f - s * s);
    const Vec3 r = v * eta - n * (eta * d + k);
    call.answer(r);
}

// Sets "this" to a unit vector at a right angle to the argument. Its x is always 0, so only the
// argument's y and z matter.
void setNormalTo(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1) || !call.checkOwn(0))
        return;
    const Vec3 n = store<Kind::Vec3f>(argumentOf<Kind::Vec3f>(call, 0));
    Vec3 normal(0.0f, 0.0f, 0.0f);
    // The argument lies on the x axis or is zero, so the z axis is chosen. This must be tested
    // before the next case, which would also match it.
    if (n.z == 0.0f && n.y == 0.0f) {
        normal.z = 1.0f;
    } else if (n.y == 0.0f) {
        // With y = 0 the y axis is already perpendicular, and handling it here keeps the division
        // by n.y below away from zero.
        normal.y = 1.0f;
    } else {
        // Solves y * n.y + z * n.z = 0 at unit length. For (5, 4, 3) the ratio is 0.75, z is about
        // 1 / 1.25 = 0.8 and y about -0.6, and 4 * -0.6 + 3 * 0.8 = 0.
        const float ratio = n.z / n.y;
        normal.z = ZMath::fastInvSqrtf(n.z * n.z / (n.y * n.y) + 1.0f);
        normal.y = -normal.z * ratio;
    }
    storeSelf<Kind::Vec3f>(call, load<Kind::Vec3f>(&normal));
}

// Treats the vector as a row multiplied from the left, so row i of the matrix is weighted by
// component i and row 3 holds the translation. The result is not divided by w.
template <Kind K, bool Translate>
void applyMatrix(Frame* frame)
{
    MathCall call(frame);
    const auto* matrix = call.namedArgument<ZMath::Matrix4f>("ZMath.Matrix4f");
    if (!matrix)
        return;
    const Components<K> c = self<K>(call);
    Components<K> out{};
    for (int j = 0; j < kCount<K>; ++j) {
        float value = c[0] * (*matrix)[0][j] + c[1] * (*matrix)[1][j] + c[2] * (*matrix)[2][j];
        // Vec3f counts as a point with w = 1, so under an identity upper part and a row 3 starting
        // with (10, 0, 0), (1, 2, 3) becomes (11, 2, 3). The four-component kinds weight the row
        // by their own w, and w = 0 gives no translation.
        if (Translate)
            value += (kFour<K> ? c[kCount<K> - 1] : 1.0f) * (*matrix)[3][j];
        out[j] = value;
    }
    answer<K>(call, out);
}

template <Kind K>
void vec2(Frame* frame)
{
    MathCall call(frame);
    const Components<K> c = self<K>(call);
    // The result has another type than "this", so its script type is named explicitly. The name
    // and the record passed with it must belong together.
    if constexpr (kFloat<K>)
        call.answerAs("ZMath.Vec2f", ZMath::Vec2<float>(c[0], c[1]));
    else
        call.answerAs("ZMath.Vec2i", ZMath::Vec2<int32_t>(c[0], c[1]));
}

void vec3(Frame* frame)
{
    MathCall call(frame);
    const Components<Kind::Vec4f> c = self<Kind::Vec4f>(call);
    call.answerAs("ZMath.Vec3f", Vec3(c[0], c[1], c[2]));
}

template <int Lane>
void select(Frame* frame)
{
    MathCall call(frame);
    Components<Kind::Vec4f> c = self<Kind::Vec4f>(call);
    // (1, 2, 3, 4) with Lane 2 gives (3, 3, 3, 3). The value filled in is a reference into the
    // same array, which works because that element is only ever overwritten with its own value.
    c.fill(c[Lane]);
    answer<Kind::Vec4f>(call, c);
}

// ---- the rotation members of the quaternion

using Quat = ZMath::Quat4f;
constexpr Kind kQuat = Kind::Quat4f;

// Points at the script object's own record, not at a copy as self gives, so the members below
// change it in place. It can be null, and each caller tests for that.
Quat* quaternion(const MathCall& call)
{
    return call.record<Quat>();
}

// Chooses the form by argument count and then by type. Counts without a case, including none,
// leave the quaternion unchanged, and so does an argument whose Vec3f or Matrix4f record is
// missing.
void createQuaternion(Frame* frame)
{
    MathCall call(frame);
    Quat* q = quaternion(call);
    if (!q)
        return;
    Value* const* arguments = frame->arguments();
    switch (call.count()) {
    case 1:
        // A Vec4f is read through the quaternion's record type, which relies on both laying out
        // their four floats alike.
        if (call.isOwn(0) || call.isNamed(0, "ZMath.Vec4f")) {
            *q = store<kQuat>(argumentOf<kQuat>(call, 0));
        } else if (call.isNamed(0, "ZMath.Vec3f")) {
            if (const auto* rotation = MathCall::recordOf<Vec3>(arguments[0]))
                *q = Quat(*rotation);
        } else if (call.isNamed(0, "ZMath.Matrix4f")) {
            if (const auto* matrix = MathCall::recordOf<ZMath::Matrix4f>(arguments[0]))
                *q = Quat(*matrix, false);
        } else {
            *q = Quat(arguments[0]->toFloat());
        }
        break;
    case 2:
        // The first vector goes to setRotation with either a second vector or an angle; whatever
        // is not a Vec3f is read as the angle. The script member setRotation makes the same
        // choice.
        if (call.isNamed(0, "ZMath.Vec3f")) {
            const auto* axis = MathCall::recordOf<Vec3>(arguments[0]);
            if (!axis)
                break;
            if (call.isNamed(1, "ZMath.Vec3f")) {
                if (const auto* to = MathCall::recordOf<Vec3>(arguments[1]))
                    q->setRotation(*axis, *to);
            } else {
                q->setRotation(*axis, arguments[1]->toFloat());
            }
        } else if (call.isNamed(0, "ZMath.Matrix4f")) {
            // Gives the script control of the constructor's second parameter, which the form with
            // the matrix alone fixes at false.
            if (const auto* matrix = MathCall::recordOf<ZMath::Matrix4f>(arguments[0]))
                *q = Quat(*matrix, !Value::isFalse(arguments[1]));
        }
        break;
    case 4:
        *q = Quat(arguments[0]->toFloat(), arguments[1]->toFloat(), arguments[2]->toFloat(), arguments[3]->toFloat());
        break;
    default:
        break;
    }
}

// Answers a new identity quaternion as a constant, while setIdentity below overwrites "this".
void identityQuaternion(Frame* frame)
{
    MathCall(frame).answer(Quat::identity());
}

void setIdentity(Frame* frame)
{
    MathCall call(frame);
    if (Quat* q = quaternion(call))
        q->setIdentity();
}

void isIdentity(Frame* frame)
{
    MathCall call(frame);
    if (const Quat* q = quaternion(call))
        call.result()->setInt(q->isIdentity());
}

// setRotation (axis, angle | direction) and addRotation (axis, angle).
template <bool Add>
void rotation(Frame* frame)
{
    MathCall call(frame);
    Quat* q = quaternion(call);
    // The order matters: the count is checked before argument 0 is examined, and the null test
    // comes last so that wrong arguments are reported even without a record.
    if (!call.needs(2) || !call.checkNamed(0, "ZMath.Vec3f") || !q)
        return;
    const auto* axis = MathCall::recordOf<Vec3>(call.argument(0));
    if (!axis)
        return;
    // Adding takes only an angle as the second argument; the form with a direction vector exists
    // for setRotation alone.
    if (Add) {
        q->addRotation(*axis, call.argument(1)->toFloat());
    } else if (call.isNamed(1, "ZMath.Vec3f")) {
        if (const auto* to = MathCall::recordOf<Vec3>(call.argument(1)))
            q->setRotation(*axis, *to);
    } else {
        q->setRotation(*axis, call.argument(1)->toFloat());
    }
}

void product(Frame* frame)
{
    MathCall call(frame);
    Quat* q = quaternion(call);
    if (!call.needs(1) || !call.checkOwn(0) || !q)
        return;
    // The argument is copied before q changes, so multiplying a quaternion by itself does not read
    // a half-written operand.
    const Quat a = store<kQuat>(argumentOf<kQuat>(call, 0));
    if (call.count() == 1) {
        q->product(a);
    } else if (call.checkOwn(1)) {
        // With two arguments "this" is only the destination, and its old value takes no part in
        // the product. A wrong second type leaves it unchanged.
        q->product(a, store<kQuat>(argumentOf<kQuat>(call, 1)));
    }
}

void inverseProduct(Frame* frame)
{
    MathCall call(frame);
    Quat* q = quaternion(call);
    if (!call.needs(1) || !call.checkOwn(0) || !q)
        return;
    // The operand is passed as a copy here too, so "this" may also be the argument.
    q->inverseProduct(store<kQuat>(argumentOf<kQuat>(call, 0)));
}

// direction, up and axis; the "get" forms require the (unread) argument their type text names.
template <Vec3 (Quat::*Read)() const, uint32_t Needed>
void rotatedVector(Frame* frame)
{
    // The library function to call is a template argument, so each pair of table rows shares this
    // body and differs only in the number of arguments it demands.
    MathCall call(frame);
    const Quat* q = quaternion(call);
    if (!call.needs(Needed) || !q)
        return;
    call.answerAs("ZMath.Vec3f", (q->*Read)());
}

void angle(Frame* frame)
{
    MathCall call(frame);
    if (const Quat* q = quaternion(call))
        call.result()->setFloat(q->angle());
}

// ---- tables

template <Kind K>
constexpr const char* numberText(const char* ifInt, const char* ifFloat)
{
    // Chooses the type text from the component type, so that the declared types follow what scalar
    // reads and setComponent sets.
    return kFloat<K> ? ifFloat : ifInt;
}

// Has to agree with cross, which sets a number for the two-component kinds and a vector for the
// others.
template <Kind K>
constexpr const char* crossText()
{
    if (K == Kind::Vec2i || K == Kind::Vec2ui)
        return "(%t:int)";
    return K == Kind::Vec2f ? "(%t:float)" : "(%t:%t)";
}

} // namespace

// The rows that every kind shares, used inside a table's braces. The last row has no comma after
// it, so the table supplies one. The names modulus and length lead to the same function.
#define Z_VECTOR_CORE(K)                                                                                               \
    Z_RECORD_MEMBERS(Record<K>, init<K>), {"_sprintf", nullptr, "(:string)", sprintfMember<K>},                        \
        {"`==", "equality", "(%t:int)", compare<K, Relation::Equal>},                                                  \
        {"`<", "less than", "(%t:int)", compare<K, Relation::Less>},                                                   \
        {"`<=", "less than or equal to", "(%t:int)", compare<K, Relation::LessEqual>},                                 \
        {"`>", "greater than", "(%t:int)", compare<K, Relation::Greater>},                                             \
        {"`>=", "greater than or equal to", "(%t:int)", compare<K, Relation::GreaterEqual>},                           \
        {"origin", nullptr, "constant %t", constant<K, -1>}, {"minimum", nullptr, "(%t:%t)", extreme<K, false>},       \
        {"maximum", nullptr, "(%t:%t)", extreme<K, true>}, {"normalize", nullptr, "(:%t)", normalize<K>},              \
        {"dot", nullptr, numberText<K>("(%t:int)", "(%t:float)"), dot<K>},                                             \
        {"cross", nullptr, crossText<K>(), cross<K>}, {"abs", nullptr, "(:%t)", absolute<K>},                          \
        {"reciprocal", nullptr, "(:%t)", reciprocal<K>}, {"zero", nullptr, "(:void)", zero<K>},                        \
        {"isZero", nullptr, "(:int)", isZero<K>},                                                                      \
        {"modulus", nullptr, numberText<K>("(:int)", "(:float)"), length<K>},                                          \
        {"length", nullptr, numberText<K>("(:int)", "(:float)"), length<K>},                                           \
        {"lengthSquared", nullptr, numberText<K>("(:int)", "(:float)"), lengthSquared<K>},                             \
        {"distanceTo", nullptr, numberText<K>("(%t:int)", "(%t:float)"), distance<K, false>},                          \
    {                                                                                                                  \
        "distanceToSquared", nullptr, numberText<K>("(%t:int)", "(%t:float)"), distance<K, true>                       \
    }

// The operators and the x and y members, which exist for every kind. For add and subtract the text
// gives a form without arguments and one with an argument, matching the count test in sum.
#define Z_VECTOR_OPERATORS(K)                                                                                          \
    {"`+", "add", "(:%t; %t:%t)", sum<K, true>}, {"`-", "subtract", "(:%t; %t:%t)", sum<K, false>},                    \
        {"`*", "multiply", numberText<K>("(%t|int:%t)", "(%t|float:%t)"), scale<K, true>},                             \
        {"`/", "divide", numberText<K>("(%t|int:%t)", "(%t|float:%t)"), scale<K, false>},                              \
        {"`[]", "index", numberText<K>("(int:int)", "(int:float)"), index<K>},                                         \
        {"`[]=", "index assign", numberText<K>("(int,int|int:int)", "(int,int|float:float)"), indexAssign<K>},         \
        {"x", nullptr, numberText<K>("int", "float"), componentVariable<K, 0>},                                        \
        {"xAxis", nullptr, "constant %t", constant<K, 0>},                                                             \
        {"y", nullptr, numberText<K>("int", "float"), componentVariable<K, 1>},                                        \
    {                                                                                                                  \
        "yAxis", nullptr, "constant %t", constant<K, 1>                                                                \
    }

// Only for kinds with at least three components, because componentVariable indexes the array
// without a bounds check.
#define Z_VECTOR_Z(K)                                                                                                  \
    {"z", nullptr, numberText<K>("int", "float"), componentVariable<K, 2>},                                            \
    {                                                                                                                  \
        "zAxis", nullptr, "constant %t", constant<K, 2>                                                                \
    }

// Only for kinds with four components, for the same reason.
#define Z_VECTOR_W(K)                                                                                                  \
    {"w", nullptr, numberText<K>("int", "float"), componentVariable<K, 3>},                                            \
    {                                                                                                                  \
        "wAxis", nullptr, "constant %t", constant<K, 3>                                                                \
    }

// The empty row closes the table and has to stay last: the array type itself tells a reader that
// holds only a pointer nothing about the length.
const MemberDefinition kVec2iMembers[] = {
    {"create", nullptr, "(:void;int|%t:void;int,int:void)", create<Kind::Vec2i>},
    Z_VECTOR_CORE(Kind::Vec2i),
    Z_VECTOR_OPERATORS(Kind::Vec2i),
    {},
};

const MemberDefinition kVec2uiMembers[] = {
    {"create", nullptr, "(:void;int|%t:void;int,int:void)", create<Kind::Vec2ui>},
    Z_VECTOR_CORE(Kind::Vec2ui),
    Z_VECTOR_OPERATORS(Kind::Vec2ui),
    {},
};

// The float kinds add equals and interpolate, which compute in float and are not listed for any
// integer kind.
const MemberDefinition kVec2fMembers[] = {
    {"create", nullptr, "(:void;int|float|%t:void;int|float,int|float:void)", create<Kind::Vec2f>},
    Z_VECTOR_CORE(Kind::Vec2f),
    {"equals", nullptr, "(%t:int;%t,int|float:int)", equals<Kind::Vec2f>},
    {"interpolate", nullptr, "(int|float,%t:%t)", interpolate<Kind::Vec2f>},
    Z_VECTOR_OPERATORS(Kind::Vec2f),
    {},
};

// Here create also accepts a Vec2f, which convertVector completes with z = 0. The rows rotate and
// transform share one function and differ only in whether matrix row 3 is added.
const MemberDefinition kVec3fMembers[] = {
    {"create", nullptr, "(:void;int|float,int|float,int|float:void;int|float|%t|Vec2f:void)", create<Kind::Vec3f>},
    {"reflect", nullptr, "(%t:%t)", reflect},
    {"refract", nullptr, "(%t,float:%t)", refract},
    {"vec2", nullptr, "(:Vec2f)", vec2<Kind::Vec3f>},
    {"setNormalTo", nullptr, "(%t:void)", setNormalTo},
    {"interpolate", nullptr, "(int|float|%t,%t:%t)", interpolate<Kind::Vec3f>},
    Z_VECTOR_CORE(Kind::Vec3f),
    {"equals", nullptr, "(%t:int;%t,int|float:int)", equals<Kind::Vec3f>},
    {"rotate", nullptr, "(Matrix4f:%t)", applyMatrix<Kind::Vec3f, false>},
    {"transform", nullptr, "(Matrix4f :%t)", applyMatrix<Kind::Vec3f, true>},
    Z_VECTOR_OPERATORS(Kind::Vec3f),
    Z_VECTOR_Z(Kind::Vec3f),
    {},
};

const MemberDefinition kVec4bMembers[] = {
    {"create", nullptr, "(:void;int,int,int,int:void;int|%t:void)", create<Kind::Vec4b>},
    Z_VECTOR_CORE(Kind::Vec4b),
    Z_VECTOR_OPERATORS(Kind::Vec4b),
    Z_VECTOR_Z(Kind::Vec4b),
    Z_VECTOR_W(Kind::Vec4b),
    {},
};

// The extra types in the text of create, Vec2i and Vec4b, are the ones that convertVector handles
// for this kind; the two lists have to be kept equal.
const MemberDefinition kVec4iMembers[] = {
    {"create", nullptr, "(:void;int,int,int,int:void;int|Vec2i|Vec4b|%t:void)", create<Kind::Vec4i>},
    {"vec2", nullptr, "(:Vec2i)", vec2<Kind::Vec4i>},
    Z_VECTOR_CORE(Kind::Vec4i),
    Z_VECTOR_OPERATORS(Kind::Vec4i),
    Z_VECTOR_Z(Kind::Vec4i),
    Z_VECTOR_W(Kind::Vec4i),
    {},
};

// The text of create covers four numbers, a Vec3f with w, and the single values; each form has its
// own branch in create or convertVector.
const MemberDefinition kVec4fMembers[] = {
    {"create", nullptr,
     "(:void;int|float,int|float,int|float,int|float:void;Vec3f,int|float:void;int|float|Vec2f|Vec3f|%t:void)",
     create<Kind::Vec4f>},
    {"vec2", nullptr, "(:Vec2f)", vec2<Kind::Vec4f>},
    {"vec3", nullptr, "(:Vec3f)", vec3},
    {"select0", nullptr, "(:%t)", select<0>},
    {"select1", nullptr, "(:%t)", select<1>},
    {"select2", nullptr, "(:%t)", select<2>},
    {"select3", nullptr, "(:%t)", select<3>},
    Z_VECTOR_CORE(Kind::Vec4f),
    {"equals", nullptr, "(%t:int;%t,int|float:int)", equals<Kind::Vec4f>},
    {"interpolate", nullptr, "(int|float,%t:%t)", interpolate<Kind::Vec4f>},
    {"rotate", nullptr, "(Matrix4f:%t)", applyMatrix<Kind::Vec4f, false>},
    {"transform", nullptr, "(Matrix4f :%t)", applyMatrix<Kind::Vec4f, true>},
    Z_VECTOR_OPERATORS(Kind::Vec4f),
    Z_VECTOR_Z(Kind::Vec4f),
    Z_VECTOR_W(Kind::Vec4f),
    {},
};

// Uses createQuaternion in place of create, since one or two arguments describe a rotation here.
// The shared rows still treat the quaternion as four plain floats, apart from the special cases in
// extreme, cross, scale and interpolate.
const MemberDefinition kQuat4fMembers[] = {
    {"create", nullptr,
     "(:void;int|float,int|float,int|float,int|float:void;int|float|%t|Vec4f|Vec3f|Matrix4f:void;Vec3f,int|float:void;"
     "Vec3f,Vec3f:void;Matrix4f, int:void)",
     createQuaternion},
    {"identity", nullptr, "constant %t", identityQuaternion},
    {"setIdentity", nullptr, "(:void)", setIdentity},
    {"isIdentity", nullptr, "(:int)", isIdentity},
    {"setRotation", nullptr, "(Vec3f,float|Vec3f:void)", rotation<false>},
    {"addRotation", nullptr, "(Vec3f,float:void)", rotation<true>},
    {"product", nullptr, "(%t:void;%t,%t:void)", product},
    {"inverseProduct", nullptr, "(%t:void)", inverseProduct},
    {"getDirection", nullptr, "(Vec3f:void)", rotatedVector<&Quat::direction, 1>},
    {"direction", nullptr, "(:Vec3f)", rotatedVector<&Quat::direction, 0>},
    {"getUpVector", nullptr, "(Vec3f:void)", rotatedVector<&Quat::up, 1>},
    {"up", nullptr, "(:Vec3f)", rotatedVector<&Quat::up, 0>},
    {"getAxis", nullptr, "(Vec3f:void)", rotatedVector<&Quat::axis, 1>},
    {"axis", nullptr, "(:Vec3f)", rotatedVector<&Quat::axis, 0>},
    {"angle", nullptr, "(:float)", angle},
    Z_VECTOR_CORE(kQuat),
    {"equals", nullptr, "(%t:int;%t,int|float:int)", equals<kQuat>},
    {"interpolate", nullptr, "(int|float,%t:%t)", interpolate<kQuat>},
    {"rotate", nullptr, "(Matrix4f:%t)", applyMatrix<kQuat, false>},
    {"transform", nullptr, "(Matrix4f :%t)", applyMatrix<kQuat, true>},
    Z_VECTOR_OPERATORS(kQuat),
    Z_VECTOR_Z(kQuat),
    Z_VECTOR_W(kQuat),
    {},
};

#undef Z_VECTOR_CORE
#undef Z_VECTOR_OPERATORS
#undef Z_VECTOR_Z
#undef Z_VECTOR_W

} // namespace ZScripting
