// The vector, quaternion, matrix and box attributes.
#include <type_traits>

#include "Conversions.h"
#include "PulledValue.h"
#include "zattributes/TypedAttributes.h"
#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmath/Quat.h"

namespace ZShell {

namespace {

// Drops z: the box from (1, 2, 3) to (4, 5, 6) becomes (1, 2) to (4, 5).
ZMath::Box2f box2Of(const ZMath::Box3f& box)
{
    return ZMath::Box2f(box.min.x, box.min.y, box.max.x, box.max.y);
}

// The result is flat at z = 0, so a box taken to two dimensions and back loses its depth.
ZMath::Box3f box3Of(const ZMath::Box2f& box)
{
    return ZMath::Box3f(ZMath::Vec3<float>(box.min.x, box.min.y, 0.0f), ZMath::Vec3<float>(box.max.x, box.max.y, 0.0f));
}

// Lets the getters below store and report success in one statement; it cannot fail.
template <class T>
ZUtils::Result give(T& out, const T& value)
{
    out = value;
    return ZUtils::kSuccess;
}

} // namespace

// The float lanes of every vector kind

template <class T, uint32_t Type>
float FloatLanesAttribute<T, Type>::getFloat()
{
    // Only the first lane is read: (2, 5, 7) gives 2, not a length or an average.
    return this->value().x;
}

template <class T, uint32_t Type>
ZUtils::Result FloatLanesAttribute<T, Type>::getVec2f(ZMath::Vec2<float>& out)
{
    return give(out, ZMath::Vec2<float>(this->value().x, this->value().y));
}

// Leaves the choice of lanes to setVec4f() of the concrete type; a two-float attribute keeps only
// x and y of the colour.
template <class T, uint32_t Type>
ZUtils::Result FloatLanesAttribute<T, Type>::setColor4b(const ZMath::Color4b& v)
{
    return this->setVec4f(static_cast<ZMath::Vec4f>(v));
}

// Instantiated here because the bodies are in this source file; a new vector type needs its own
// line.
template class FloatLanesAttribute<ZMath::Vec2<float>, kAttributeVec2f>;
template class FloatLanesAttribute<ZMath::Vec3<float>, kAttributeVec3f>;
template class FloatLanesAttribute<ZMath::Vec4f, kAttributeVec4f>;
template class FloatLanesAttribute<ZMath::Quat4f, kAttributeQuat4f>;

// Vec2f and Vec3f

namespace {

// The lanes of a two- or three-float vector as three floats (z = 0 for two).
ZMath::Vec3<float> spatial(const ZMath::Vec2<float>& v)
{
    return ZMath::Vec3<float>(v.x, v.y, 0.0f);
}
// Returns the argument itself, so the result must not outlive it. The two-float overload returns a
// new value, which lets the templates make the same call for both types.
const ZMath::Vec3<float>& spatial(const ZMath::Vec3<float>& v)
{
    return v;
}

// A two- or three-float vector of the leading lanes given.
template <class T>
T leadingLanes(float x, float y, float z)
{
    // The branch not taken is discarded at compile time, so T needs only the constructor with its
    // own number of lanes.
    if constexpr (std::is_same_v<T, ZMath::Vec2<float>>)
        return T(x, y);
    else
        return T(x, y, z);
}

} // namespace

// Tests bits, so a lane of -0.0 makes the result true, whereas FourFloatAttribute compares values
// and treats it as zero. The z supplied for two floats is 0.0 and has no effect.
template <class T, uint32_t Type>
bool TwoOrThreeFloatAttribute<T, Type>::getBool()
{
    const ZMath::Vec3<float> v = spatial(this->value());
    return bitsSet(v.x) || bitsSet(v.y) || bitsSet(v.z);
}

template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::getVec3f(ZMath::Vec3<float>& out)
{
    return give(out, spatial(this->value()));
}

// w becomes 0: (1, 2, 3) reads as (1, 2, 3, 0). Vec4fAttribute::setVec3f() fills in 1 instead, so
// the two directions differ.
template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::getVec4f(ZMath::Vec4f& out)
{
    return give(out, ZMath::Vec4f(spatial(this->value()), 0.0f));
}

// Two floats are copied as lanes with z and w at 0, which is not the identity; three floats go
// through the quaternion's own constructor.
template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::getQuat4f(ZMath::Quat4f& out)
{
    const T& v = this->value();
    if constexpr (std::is_same_v<T, ZMath::Vec2<float>>)
        return give(out, ZMath::Quat4f(v.x, v.y, 0.0f, 0.0f));
    else
        return give(out, ZMath::Quat4f(v));
}

// The two-float case is padded to four lanes with zeros, so its last lane is 0; three floats use
// the colour's own constructor.
template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::getColor4b(ZMath::Color4b& out)
{
    const T& v = this->value();
    if constexpr (std::is_same_v<T, ZMath::Vec2<float>>)
        return give(out, ZMath::Color4b(ZMath::Vec4f(v.x, v.y, 0.0f, 0.0f)));
    else
        return give(out, ZMath::Color4b(v));
}

// The vector is taken as a point: both corners are equal and the box has no extent.
template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::getBox3f(ZMath::Box3f& out)
{
    const ZMath::Vec3<float> v = spatial(this->value());
    return give(out, ZMath::Box3f(v, v));
}

template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::getBox2f(ZMath::Box2f& out)
{
    const T& v = this->value();
    return give(out, ZMath::Box2f(v.x, v.y, v.x, v.y));
}

// An integer fills every lane by way of setFloat(): 3 stores (3, 3, 3). Values above 16777216 may
// be rounded on the way.
template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::setUInt(uint32_t v)
{
    return setFloat(static_cast<float>(v));
}

template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::setInt(int32_t v)
{
    return setFloat(static_cast<float>(v));
}

template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::setFloat(float v)
{
    return this->store(leadingLanes<T>(v, v, v));
}

// A three-float member gets z = 0; its former z is not kept.
template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::setVec2f(const ZMath::Vec2<float>& v)
{
    return this->store(leadingLanes<T>(v.x, v.y, 0.0f));
}

template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::setVec3f(const ZMath::Vec3<float>& v)
{
    return this->store(leadingLanes<T>(v.x, v.y, v.z));
}

// w is dropped without dividing by it: (2, 4, 6, 2) stores (2, 4, 6).
template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::setVec4f(const ZMath::Vec4f& v)
{
    return this->store(leadingLanes<T>(v.x, v.y, v.z));
}

// Copies the raw lanes and loses w, so the rotation cannot be read back from the result.
template <class T, uint32_t Type>
ZUtils::Result TwoOrThreeFloatAttribute<T, Type>::setQuat4f(const ZMath::Quat4f& v)
{
    return this->store(leadingLanes<T>(v.x, v.y, v.z));
}

template class TwoOrThreeFloatAttribute<ZMath::Vec2<float>, kAttributeVec2f>;
template class TwoOrThreeFloatAttribute<ZMath::Vec3<float>, kAttributeVec3f>;

bool Vec2fAttribute::pull(ValueGenerator* generator)
{
    ZMath::Vec2<float> pulled(0.0f, 0.0f);
    generator->getVec2f(pulled);
    return takePulled(value(), pulled, pulled.x == value().x && pulled.y == value().y);
}

bool Vec3fAttribute::pull(ValueGenerator* generator)
{
    ZMath::Vec3<float> pulled(0.0f, 0.0f, 0.0f);
    generator->getVec3f(pulled);
    const ZMath::Vec3<float>& old = value();
    // Equal finite lanes subtract to 0.0, whose bits are all clear. An infinity minus itself gives
    // NaN, so an unchanged infinite lane counts as a change every time; so does a change from -0.0
    // to 0.0, since that difference is -0.0.
    return takePulled(value(), pulled,
                      !bitsSet(old.x - pulled.x) && !bitsSet(old.y - pulled.y) && !bitsSet(old.z - pulled.z));
}

// Vec4f and Quat4f

template <class T, uint32_t Type>
bool FourFloatAttribute<T, Type>::getBool()
{
    // Any lane that differs from zero makes it true, so the identity quaternion is true through
    // its w of 1. A NaN lane is true as well.
    const T& v = this->value();
    return !(v.x == 0.0f && v.y == 0.0f && v.z == 0.0f && v.w == 0.0f);
}

// Drops w as it is, with no perspective division.
template <class T, uint32_t Type>
ZUtils::Result FourFloatAttribute<T, Type>::getVec3f(ZMath::Vec3<float>& out)
{
    const T& v = this->value();
    return give(out, ZMath::Vec3<float>(v.x, v.y, v.z));
}

// Lanes are copied one by one because T may be a vector or a quaternion; neither direction
// normalises.
template <class T, uint32_t Type>
ZUtils::Result FourFloatAttribute<T, Type>::getVec4f(ZMath::Vec4f& out)
{
    const T& v = this->value();
    return give(out, ZMath::Vec4f(v.x, v.y, v.z, v.w));
}

template <class T, uint32_t Type>
ZUtils::Result FourFloatAttribute<T, Type>::getQuat4f(ZMath::Quat4f& out)
{
    const T& v = this->value();
    return give(out, ZMath::Quat4f(v.x, v.y, v.z, v.w));
}

template <class T, uint32_t Type>
ZUtils::Result FourFloatAttribute<T, Type>::getColor4b(ZMath::Color4b& out)
{
    const T& v = this->value();
    return give(out, ZMath::Color4b(ZMath::Vec4f(v.x, v.y, v.z, v.w)));
}

// All four lanes get the value, w included, so 1 stores (1, 1, 1, 1) and not a unit quaternion.
template <class T, uint32_t Type>
ZUtils::Result FourFloatAttribute<T, Type>::setFloat(float v)
{
    return this->store(T(v, v, v, v));
}

// Both missing lanes become 0, whereas Vec4fAttribute::setVec3f() sets w to 1.
template <class T, uint32_t Type>
ZUtils::Result FourFloatAttribute<T, Type>::setVec2f(const ZMath::Vec2<float>& v)
{
    return this->store(T(v.x, v.y, 0.0f, 0.0f));
}

template <class T, uint32_t Type>
ZUtils::Result FourFloatAttribute<T, Type>::setVec4f(const ZMath::Vec4f& v)
{
    return this->store(T(v.x, v.y, v.z, v.w));
}

// The lanes are stored as given; a quaternion that is not of unit length stays so.
template <class T, uint32_t Type>
ZUtils::Result FourFloatAttribute<T, Type>::setQuat4f(const ZMath::Quat4f& v)
{
    return this->store(T(v.x, v.y, v.z, v.w));
}

template class FourFloatAttribute<ZMath::Vec4f, kAttributeVec4f>;
template class FourFloatAttribute<ZMath::Quat4f, kAttributeQuat4f>;

namespace {

// Whether all four components compare equal.
template <class A, class B>
bool sameFour(const A& a, const B& b)
{
    // A NaN lane never compares equal, so the pulls that use this report a change each time one is
    // present.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

} // namespace

// Sets w to 1, as for a point: (1, 2, 3) stores (1, 2, 3, 1).
ZUtils::Result Vec4fAttribute::setVec3f(const ZMath::Vec3<float>& v)
{
    return store(ZMath::Vec4f(v, 1.0f));
}

bool Vec4fAttribute::pull(ValueGenerator* generator)
{
    ZMath::Vec4f pulled(0.0f);
    generator->getVec4f(pulled);
    return takePulled(value(), pulled, sameFour(pulled, value()));
}

// Uses the quaternion's constructor from three floats, the same one that a Vec3f attribute uses
// when read as a quaternion.
ZUtils::Result Quat4fAttribute::setVec3f(const ZMath::Vec3<float>& v)
{
    return store(ZMath::Quat4f(v));
}

bool Quat4fAttribute::pull(ValueGenerator* generator)
{
    // Starts at the identity, so a generator that writes nothing gives no rotation; four zeros
    // would not be a rotation at all.
    ZMath::Quat4f pulled(0.0f, 0.0f, 0.0f, 1.0f);
    generator->getQuat4f(pulled);
    return takePulled(value(), pulled, sameFour(pulled, value()));
}

// Matrix4f

const ZMath::Matrix4f* Matrix4fAttribute::getMatrix4f()
{
    // Points into the attribute itself: the contents follow later writes, and the pointer is valid
    // only while the attribute lives.
    return &value();
}

// Matrices are not compared, so each pull that yields one counts as a change and update() tells
// the owner every time. Null leaves the member as it was. The matrix is copied because the pointer
// belongs to the generator's side.
bool Matrix4fAttribute::pull(ValueGenerator* generator)
{
    const ZMath::Matrix4f* pulled = generator->getMatrix4f();
    if (!pulled)
        return false;
    value() = *pulled;
    return true;
}

// Box3f

bool Box3fAttribute::getBool()
{
    return value().valid();
}
ZUtils::Result Box3fAttribute::getBox3f(ZMath::Box3f& out)
{
    return give(out, value());
}
ZUtils::Result Box3fAttribute::getBox2f(ZMath::Box2f& out)
{
    return give(out, box2Of(value()));
}

// Both corners become (v, v, v): a point, not a cube of size v.
ZUtils::Result Box3fAttribute::setFloat(float v)
{
    const ZMath::Vec3<float> corner(v, v, v);
    return store(ZMath::Box3f(corner, corner));
}

// A single point in the plane z = 0.
ZUtils::Result Box3fAttribute::setVec2f(const ZMath::Vec2<float>& v)
{
    const ZMath::Vec3<float> corner(v.x, v.y, 0.0f);
    return store(ZMath::Box3f(corner, corner));
}

ZUtils::Result Box3fAttribute::setVec3f(const ZMath::Vec3<float>& v)
{
    return store(ZMath::Box3f(v, v));
}
// The stored box is flat, with z = 0 at both corners, whatever depth it had before.
ZUtils::Result Box3fAttribute::setBox2f(const ZMath::Box2f& v)
{
    return store(box3Of(v));
}

bool Box3fAttribute::pull(ValueGenerator* generator)
{
    const ZMath::Vec3<float> zero(0.0f, 0.0f, 0.0f);
    ZMath::Box3f pulled(zero, zero);
    generator->getBox3f(pulled);
    // Equality is expressed through the box's own != operator, so that operator decides what
    // counts as a change.
    return takePulled(value(), pulled, !(pulled != value()));
}

// Box2f

bool Box2fAttribute::getBool()
{
    // A box without extent is still true: from 1 to 1 the width is 0. From 2 to 1 it is -1 and the
    // result is false. A NaN extent is not below zero and so does not make it false.
    const float width = value().max.x - value().min.x;
    const float height = value().max.y - value().min.y;
    return !(width < 0.0f || height < 0.0f);
}

// The two-dimensional box is placed at z = 0, with no depth.
ZUtils::Result Box2fAttribute::getBox3f(ZMath::Box3f& out)
{
    return give(out, box3Of(value()));
}
ZUtils::Result Box2fAttribute::getBox2f(ZMath::Box2f& out)
{
    return give(out, value());
}
ZUtils::Result Box2fAttribute::setFloat(float v)
{
    return store(ZMath::Box2f(v, v, v, v));
}
ZUtils::Result Box2fAttribute::setVec2f(const ZMath::Vec2<float>& v)
{
    return store(ZMath::Box2f(v.x, v.y, v.x, v.y));
}
// Uses x and y as a single point and ignores z.
ZUtils::Result Box2fAttribute::setVec3f(const ZMath::Vec3<float>& v)
{
    return store(ZMath::Box2f(v.x, v.y, v.x, v.y));
}
// Keeps the x and y range of the box; its depth is lost.
ZUtils::Result Box2fAttribute::setBox3f(const ZMath::Box3f& v)
{
    return store(box2Of(v));
}

// Compares the four edges by value, so a NaN edge counts as a change on each pull; a generator
// that writes nothing gives the zero box.
bool Box2fAttribute::pull(ValueGenerator* generator)
{
    ZMath::Box2f pulled(0.0f, 0.0f, 0.0f, 0.0f);
    generator->getBox2f(pulled);
    const ZMath::Box2f& old = value();
    return takePulled(value(), pulled,
                      pulled.min.x == old.min.x && pulled.min.y == old.min.y && pulled.max.x == old.max.x &&
                          pulled.max.y == old.max.y);
}

} // namespace ZShell
