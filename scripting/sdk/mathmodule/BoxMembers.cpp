// The members of the ZMath module's box types (Box2i, Box2ui, Box2f and Box3f), written
// once over the coordinate type.
//
// What is where: corners and coordinates of each kind, the empty box and the argument
// helpers; init and create, printf and the corner variables; center, dimensions,
// extent and volume; intersection and containment; invalidate, valid, expandBy and
// add; comparison, equality and distance; transform and index; the member tables.
#include "mathmodule/BoxMembers.h"

#include <stdint.h>

#include <limits>
#include <string>
#include <type_traits>

#include "mathmodule/MathCall.h"
#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Scalar.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"

namespace ZScripting {

namespace {

// T: the coordinate; the 2D boxes are ZMath::Box2<T>, the 3D box is ZMath::Box3f.
template <class T, int D>
struct Shape {
    using Coordinate = T;
    static constexpr int kAxes = D;
    using Corner = std::conditional_t<D == 2, ZMath::Vec2<T>, ZMath::Vec3<float>>;
    using Record = std::conditional_t<D == 2, ZMath::Box2<T>, ZMath::Box3f>;
    static constexpr bool kFloat = std::is_floating_point_v<T>;
    static const char* cornerName()
    {
        if constexpr (D == 3)
            return "ZMath.Vec3f";
        else if constexpr (kFloat)
            return "ZMath.Vec2f";
        else if constexpr (std::is_signed_v<T>)
            return "ZMath.Vec2i";
        else
            return "ZMath.Vec2ui";
    }
};

using Box2i = Shape<int32_t, 2>;
using Box2ui = Shape<uint32_t, 2>;
using Box2f = Shape<float, 2>;
using Box3f = Shape<float, 3>;

template <class S>
using Record = typename S::Record;
template <class S>
using Corner = typename S::Corner;
template <class S>
using Coordinate = typename S::Coordinate;

template <class S>
Coordinate<S>& at(Corner<S>& corner, int axis)
{
    if constexpr (S::kAxes == 3)
        return corner[axis];
    else
        return axis == 0 ? corner.x : corner.y;
}

template <class S>
Coordinate<S> at(const Corner<S>& corner, int axis)
{
    return at<S>(const_cast<Corner<S>&>(corner), axis);
}

template <class S>
Coordinate<S> minus(Coordinate<S> a, Coordinate<S> b)
{
    if constexpr (S::kFloat)
        return a - b;
    else
        return static_cast<Coordinate<S>>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

template <class S>
Coordinate<S> plus(Coordinate<S> a, Coordinate<S> b)
{
    if constexpr (S::kFloat)
        return a + b;
    else
        return static_cast<Coordinate<S>>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

template <class S>
Coordinate<S> scalar(Value* value)
{
    if constexpr (S::kFloat)
        return value->toFloat();
    else
        return static_cast<Coordinate<S>>(value->toInt());
}

// Whether `holds` is true on every axis.
template <class S, class Test>
bool everyAxis(Test holds)
{
    for (int axis = 0; axis < S::kAxes; ++axis)
        if (!holds(axis))
            return false;
    return true;
}

// The corner whose coordinate on each axis is `of` the box's minimum and maximum there.
template <class S, class Of>
Corner<S> cornerOf(const Record<S>& box, Of of)
{
    Corner<S> corner = box.min;
    for (int axis = 0; axis < S::kAxes; ++axis)
        at<S>(corner, axis) = of(at<S>(box.min, axis), at<S>(box.max, axis));
    return corner;
}

// The empty box of the 2D types: every point added makes it that point's box.
template <class S>
Record<S> emptyBox()
{
    Record<S> box;
    if constexpr (S::kAxes == 3) {
        box.invalidate();
    } else {
        Coordinate<S> high = std::numeric_limits<Coordinate<S>>::max();
        Coordinate<S> low = std::numeric_limits<Coordinate<S>>::min();
        if constexpr (S::kFloat) {
            high = ZMath::kFloatMax;
            low = -ZMath::kFloatMax;
        }
        box.min = Corner<S>(high, high);
        box.max = Corner<S>(low, low);
    }
    return box;
}

template <class S>
Record<S>* self(const MathCall& call)
{
    return call.record<Record<S>>();
}

template <class S>
const Record<S>* boxArgument(const MathCall& call, uint32_t index)
{
    return call.checkOwn(index) ? MathCall::recordOf<Record<S>>(call.argument(index)) : nullptr;
}

// Argument 0 as a box of the own program; false after the count or type message.
template <class S>
bool boxAndArgument(const MathCall& call, const Record<S>*& other)
{
    other = call.needs(1) ? boxArgument<S>(call, 0) : nullptr;
    return other != nullptr;
}

// "this" and argument 0 as boxes of the own program.
template <class S>
bool boxAndArgument(const MathCall& call, const Record<S>*& box, const Record<S>*& other)
{
    box = self<S>(call);
    return boxAndArgument<S>(call, other) && box;
}

// Answers as an int what `test` says of "this" and argument 0, both boxes of the own
// program; nothing after the count or type message.
template <class S, class Test>
void answerBoxTest(Frame* frame, Test test)
{
    MathCall call(frame);
    const Record<S>* box = nullptr;
    const Record<S>* other = nullptr;
    if (boxAndArgument<S>(call, box, other))
        call.result()->setInt(test(call, *box, *other));
}

template <class S>
void init(Frame* frame)
{
    Record<S> box;
    box.min = Corner<S>(0);
    box.max = Corner<S>(0);
    MathCall(frame).answer(box);
}

template <class S>
void create(Frame* frame)
{
    MathCall call(frame);
    Record<S>* box = self<S>(call);
    const uint32_t count = call.count();
    if (count == 0 || !box)
        return;
    if (count == 2) {
        for (uint32_t i = 0; i < 2; ++i) {
            if (!call.checkNamed(i, S::cornerName()))
                return;
            if (const auto* corner = MathCall::recordOf<Corner<S>>(call.argument(i)))
                (i == 0 ? box->min : box->max) = *corner;
        }
    } else if (count == 2u * S::kAxes) {
        for (int axis = 0; axis < S::kAxes; ++axis) {
            at<S>(box->min, axis) = scalar<S>(call.argument(axis));
            at<S>(box->max, axis) = scalar<S>(call.argument(S::kAxes + axis));
        }
    } else {
        Frame::errorf(frame, "%s.%s() expects 2 or %d arguments.", call.programName(), frame->name(), 2 * S::kAxes);
    }
}

template <class S>
void sprintfMember(Frame* frame)
{
    MathCall call(frame);
    std::string text = call.programName();
    text += "(";
    const Record<S>* box = self<S>(call);
    Class* corner = call.findProgram(S::cornerName());
    if (box && corner) {
        ZUtils::Ptr<Value> value = newValue();
        ZUtils::Ptr<Value> printed = newValue();
        for (int i = 0; i < 2; ++i) {
            MathCall::setCopy(value.get(), corner, i == 0 ? box->min : box->max);
            Value::invokeNoArguments(value.get(), "_sprintf", printed.get());
            text += i == 0 ? "" : ", ";
            text += printed->toString() ? printed->toString() : "";
        }
    }
    text += ")";
    call.result()->setString(text.c_str());
}

template <class S, int Index>
void cornerVariable(Frame* frame)
{
    MathCall call(frame);
    if (const Record<S>* box = self<S>(call))
        call.answerAs(S::cornerName(), Index == 0 ? box->min : box->max);
}

template <class S>
void center(Frame* frame)
{
    MathCall call(frame);
    const Record<S>* box = self<S>(call);
    if (!box)
        return;
    Corner<S> c = box->min;
    if constexpr (S::kAxes == 3) {
        c = box->center();
    } else {
        c = cornerOf<S>(*box, [](Coordinate<S> lo, Coordinate<S> hi) -> Coordinate<S> {
            const Coordinate<S> sum = plus<S>(lo, hi);
            if constexpr (S::kFloat)
                return sum * 0.5f;
            else if constexpr (std::is_signed_v<Coordinate<S>>)
                return sum / 2;
            else
                return sum >> 1;
        });
    }
    call.answerAs(S::cornerName(), c);
}

template <class S>
void dimensions(Frame* frame)
{
    MathCall call(frame);
    const Record<S>* box = self<S>(call);
    if (!box)
        return;
    call.answerAs(S::cornerName(),
                  cornerOf<S>(*box, [](Coordinate<S> lo, Coordinate<S> hi) { return minus<S>(hi, lo); }));
}

template <class S, int Axis>
void extent(Frame* frame)
{
    MathCall call(frame);
    if (const Record<S>* box = self<S>(call))
        call.result()->setFloat(static_cast<float>(minus<S>(at<S>(box->max, Axis), at<S>(box->min, Axis))));
}

void volume(Frame* frame)
{
    MathCall call(frame);
    if (const auto* box = self<Box3f>(call))
        call.result()->setFloat(box->volume());
}

template <class S>
void intersect(Frame* frame)
{
    MathCall call(frame);
    Record<S>* box = self<S>(call);
    const Record<S>* other = nullptr;
    if (!boxAndArgument<S>(call, other) || !box)
        return;
    if constexpr (S::kAxes == 3) {
        box->intersect(*other);
    } else {
        Record<S> overlap;
        bool inside = true;
        for (int axis = 0; axis < 2; ++axis) {
            const Coordinate<S> lo = std::max(at<S>(box->min, axis), at<S>(other->min, axis));
            const Coordinate<S> hi = std::min(at<S>(box->max, axis), at<S>(other->max, axis));
            at<S>(overlap.min, axis) = lo;
            at<S>(overlap.max, axis) = hi;
            inside = inside && lo < hi;
        }
        if (!inside) {
            overlap.min = Corner<S>(0);
            overlap.max = Corner<S>(0);
        }
        *box = overlap;
    }
}

template <class S>
void intersects(Frame* frame)
{
    answerBoxTest<S>(frame, [](const MathCall&, const Record<S>& box, const Record<S>& other) -> bool {
        if constexpr (S::kAxes == 3)
            return box.intersects(other);
        else
            return everyAxis<S>([&](int axis) {
                return at<S>(box.min, axis) < at<S>(other.max, axis) && at<S>(other.min, axis) < at<S>(box.max, axis);
            });
    });
}

template <class S>
void contains(Frame* frame)
{
    MathCall call(frame);
    const Record<S>* box = self<S>(call);
    if (!call.needs(1) || !box)
        return;
    if (call.isOwn(0)) {
        const auto* other = MathCall::recordOf<Record<S>>(call.argument(0));
        if (!other)
            return;
        if constexpr (S::kAxes == 3) {
            call.result()->setInt(box->contains(*other));
        } else {
            call.result()->setInt(everyAxis<S>([&](int axis) {
                return at<S>(box->min, axis) <= at<S>(other->min, axis) &&
                       at<S>(other->max, axis) <= at<S>(box->max, axis);
            }));
        }
        return;
    }
    if (!call.checkNamed(0, S::cornerName()))
        return;
    const auto* p = MathCall::recordOf<Corner<S>>(call.argument(0));
    if (!p)
        return;
    if constexpr (S::kAxes == 3) {
        call.result()->setInt(box->contains(*p));
    } else {
        call.result()->setInt(everyAxis<S>([&](int axis) {
            return at<S>(box->min, axis) <= at<S>(*p, axis) && at<S>(*p, axis) <= at<S>(box->max, axis);
        }));
    }
}

// The empty box: the minimum at the largest coordinate and the maximum at the smallest, so
// that "valid" refuses it (Box2ui too, comparing unsigned) and the first point added makes it
// that point's box.
template <class S>
void invalidate(Frame* frame)
{
    MathCall call(frame);
    if (Record<S>* box = self<S>(call))
        *box = emptyBox<S>();
}

template <class S>
void valid(Frame* frame)
{
    MathCall call(frame);
    const Record<S>* box = self<S>(call);
    if (!box)
        return;
    if constexpr (S::kAxes == 3)
        call.result()->setInt(box->valid());
    else if constexpr (S::kFloat)
        call.result()->setInt(!(box->max.y - box->min.y < 0.0f || box->max.x - box->min.x < 0.0f));
    else
        call.result()->setInt(box->max.x >= box->min.x && box->max.y >= box->min.y);
}

template <class S>
void expandBy(Frame* frame)
{
    MathCall call(frame);
    const Record<S>* box = self<S>(call);
    if (!call.needs(1) || !box)
        return;
    const Coordinate<S> margin = scalar<S>(call.argument(0));
    if constexpr (S::kAxes == 3) {
        call.answer(box->expandBy(margin));
    } else {
        Record<S> grown = *box;
        for (int axis = 0; axis < 2; ++axis) {
            at<S>(grown.min, axis) = minus<S>(at<S>(box->min, axis), margin);
            at<S>(grown.max, axis) = plus<S>(at<S>(box->max, axis), margin);
        }
        call.answer(grown);
    }
}

// Grows `box` to enclose the corners lo and hi; float coordinates move only when strictly beyond.
template <class S>
void enclose(Record<S>& box, const Corner<S>& lo, const Corner<S>& hi)
{
    for (int axis = 0; axis < S::kAxes; ++axis) {
        if (at<S>(lo, axis) < at<S>(box.min, axis))
            at<S>(box.min, axis) = at<S>(lo, axis);
        if (at<S>(hi, axis) > at<S>(box.max, axis))
            at<S>(box.max, axis) = at<S>(hi, axis);
    }
}

template <class S>
void add(Frame* frame)
{
    MathCall call(frame);
    Record<S>* box = self<S>(call);
    if (!call.needs(1) || !box)
        return;
    if (call.isOwn(0)) {
        if (const auto* other = MathCall::recordOf<Record<S>>(call.argument(0))) {
            if constexpr (S::kAxes == 3)
                box->add(*other);
            else
                enclose<S>(*box, other->min, other->max);
        }
        return;
    }
    if (!call.checkNamed(0, S::cornerName()))
        return;
    if (const auto* p = MathCall::recordOf<Corner<S>>(call.argument(0))) {
        if constexpr (S::kAxes == 3)
            box->add(*p);
        else
            enclose<S>(*box, *p, *p);
    }
}

template <class S, bool Equal>
void compare(Frame* frame)
{
    answerBoxTest<S>(frame, [](const MathCall&, const Record<S>& box, const Record<S>& other) -> bool {
        if constexpr (S::kAxes == 3) {
            return Equal ? (box == other) : (box <= other);
        } else {
            const auto holds = [](Coordinate<S> a, Coordinate<S> b) { return Equal ? a == b : a <= b; };
            return everyAxis<S>([&](int axis) {
                return holds(at<S>(box.min, axis), at<S>(other.min, axis)) &&
                       holds(at<S>(box.max, axis), at<S>(other.max, axis));
            });
        }
    });
}

template <class S>
void equals(Frame* frame)
{
    answerBoxTest<S>(frame, [](const MathCall& call, const Record<S>& box, const Record<S>& other) -> bool {
        const float t = call.count() > 1 ? call.argument(1)->toFloat() : 0.001f;
        if constexpr (S::kAxes == 3)
            return ZMath::equals(box, other, t);
        else
            return everyAxis<S>([&](int axis) {
                return !(t - ZMath::abs(at<S>(box.min, axis) - at<S>(other.min, axis)) < 0.0f) &&
                       !(t - ZMath::abs(at<S>(box.max, axis) - at<S>(other.max, axis)) < 0.0f);
            });
    });
}

template <bool Squared>
void distance(Frame* frame)
{
    MathCall call(frame);
    const auto* box = self<Box3f>(call);
    const auto* p = call.namedArgument<ZMath::Vec3<float>>("ZMath.Vec3f");
    if (box && p)
        call.result()->setFloat(Squared ? box->distanceToSquared(*p) : box->distanceTo(*p));
}

// The transformed coordinate of a 2D corner, as the box type keeps it.
template <class S>
Coordinate<S> fromFloat(float value)
{
    if constexpr (S::kFloat)
        return value;
    else if constexpr (std::is_signed_v<Coordinate<S>>)
        return static_cast<Coordinate<S>>(value);
    else
        return static_cast<Coordinate<S>>(static_cast<uint64_t>(static_cast<int64_t>(value)));
}

template <class S>
void transform(Frame* frame)
{
    MathCall call(frame);
    const Record<S>* box = self<S>(call);
    const auto* matrix = call.namedArgument<ZMath::Matrix4f>("ZMath.Matrix4f");
    if (!box || !matrix)
        return;
    if constexpr (S::kAxes == 3) {
        call.answer(box->transform(*matrix));
    } else {
        Record<S> out = emptyBox<S>();
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                const float x = static_cast<float>(i == 0 ? box->min.x : box->max.x);
                const float y = static_cast<float>(j == 0 ? box->min.y : box->max.y);
                const ZMath::Vec4f p = ZMath::Vec4f(x, y, 0.0f, 1.0f) * *matrix;
                const Corner<S> corner(fromFloat<S>(p.x), fromFloat<S>(p.y));
                enclose<S>(out, corner, corner);
            }
        }
        call.answer(out);
    }
}

template <class S>
void index(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    Class* corner = call.findProgram(S::cornerName());
    const int32_t i = call.argument(0)->toInt();
    if (static_cast<uint32_t>(i) > 1) {
        Frame::errorf(frame, "Index %d is out of %s index range 0..%d", i, call.programName(), 1);
        return;
    }
    Record<S>* box = self<S>(call);
    if (!box || !corner)
        return;
    Corner<S>& target = i == 0 ? box->min : box->max;
    if (call.count() == 1) {
        MathCall::setCopy(call.result(), corner, target);
    } else if (call.checkClass(1, corner)) {
        if (const auto* value = MathCall::recordOf<Corner<S>>(call.argument(1)))
            target = *value;
    }
}

} // namespace

#define Z_BOX_HEAD(S, V)                                                                                               \
    Z_RECORD_MEMBERS(Record<S>, init<S>), {"_sprintf", nullptr, "(:string)", sprintfMember<S>},                        \
        {"bmin", nullptr, V, cornerVariable<S, 0>}, {"bmax", nullptr, V, cornerVariable<S, 1>},                        \
        {"center", nullptr, "(:" V ")", center<S>}, {"dimensions", nullptr, "(:" V ")", dimensions<S>},                \
        {"width", nullptr, "(:float)", extent<S, 0>},                                                                  \
    {                                                                                                                  \
        "height", nullptr, "(:float)", extent<S, 1>                                                                    \
    }

#define Z_BOX_MIDDLE(S, V)                                                                                             \
    {"intersect", nullptr, "(%t:void)", intersect<S>}, {"intersects", nullptr, "(%t:int)", intersects<S>},             \
        {"contains", nullptr, "(%t:int)", contains<S>}, {"invalidate", nullptr, "(:void)", invalidate<S>},             \
        {"valid", nullptr, "(:int)", valid<S>}, {"expandBy", nullptr, "(float|int:%t)", expandBy<S>},                  \
        {"add", nullptr, "(%t|" V ":void)", add<S>}, {"`==", "equality", "(%t:int)", compare<S, true>},                \
    {                                                                                                                  \
        "`<=", "less than or equal to", "(%t:int)", compare<S, false>                                                  \
    }

#define Z_BOX_TAIL(S, V)                                                                                               \
    {"transform", nullptr, "(Matrix4f :%t)", transform<S>}, {"`[]", "index", "(int:" V ")", index<S>},                 \
    {                                                                                                                  \
        "`[]=", "index assign", "(int,int|" V ":" V ")", index<S>                                                      \
    }

const MemberDefinition kBox2iMembers[] = {
    {"create", nullptr, "(:void;int,int,int,int:void;Vec2i,Vec2i:void)", create<Box2i>},
    Z_BOX_HEAD(Box2i, "Vec2i"),
    Z_BOX_MIDDLE(Box2i, "Vec2i"),
    Z_BOX_TAIL(Box2i, "Vec2i"),
    {},
};

const MemberDefinition kBox2uiMembers[] = {
    {"create", nullptr, "(:void;int,int,int,int:void;Vec2ui,Vec2ui:void)", create<Box2ui>},
    Z_BOX_HEAD(Box2ui, "Vec2ui"),
    Z_BOX_MIDDLE(Box2ui, "Vec2ui"),
    Z_BOX_TAIL(Box2ui, "Vec2ui"),
    {},
};

const MemberDefinition kBox2fMembers[] = {
    {"create", nullptr, "(:void;int|float,int|float,int|float,int|float:void;Vec2f,Vec2f:void)", create<Box2f>},
    Z_BOX_HEAD(Box2f, "Vec2f"),
    Z_BOX_MIDDLE(Box2f, "Vec2f"),
    {"equals", nullptr, "(%t:int;%t,int|float:int)", equals<Box2f>},
    Z_BOX_TAIL(Box2f, "Vec2f"),
    {},
};

const MemberDefinition kBox3fMembers[] = {
    {"create", nullptr, "(:void;int|float,int|float,int|float,int|float,int|float,int|float:void;Vec3f,Vec3f:void)",
     create<Box3f>},
    Z_BOX_HEAD(Box3f, "Vec3f"),
    {"volume", nullptr, "(:float)", volume},
    Z_BOX_MIDDLE(Box3f, "Vec3f"),
    {"distanceTo", nullptr, "(Vec3f:float)", distance<false>},
    {"distanceToSquared", nullptr, "(Vec3f:float)", distance<true>},
    {"equals", nullptr, "(%t:int;%t,int|float:int)", equals<Box3f>},
    Z_BOX_TAIL(Box3f, "Vec3f"),
    {"depth", nullptr, "(:float)", extent<Box3f, 2>},
    {},
};

#undef Z_BOX_HEAD
#undef Z_BOX_MIDDLE
#undef Z_BOX_TAIL

} // namespace ZScripting
