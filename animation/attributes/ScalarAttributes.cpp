// The bool, integer, unsigned, size, symbol and float attributes.
#include <limits.h>

#include "Conversions.h"
#include "PulledValue.h"
#include "zattributes/TypedAttributes.h"
#include "zmath/Quat.h"

namespace ZShell {

// The vector and box getters all start from getFloat(), so a scalar type gets them by supplying
// that one conversion.
template <class T, uint32_t Type>
ZUtils::Result ScalarAttribute<T, Type>::getVec2f(ZMath::Vec2<float>& out)
{
    out = ZMath::Vec2<float>(this->getFloat());
    return ZUtils::kSuccess;
}

template <class T, uint32_t Type>
ZUtils::Result ScalarAttribute<T, Type>::getVec3f(ZMath::Vec3<float>& out)
{
    // The value fills each lane: an integer 3 reads as (3, 3, 3).
    const float v = this->getFloat();
    out = ZMath::Vec3<float>(v, v, v);
    return ZUtils::kSuccess;
}

template <class T, uint32_t Type>
ZUtils::Result ScalarAttribute<T, Type>::getVec4f(ZMath::Vec4f& out)
{
    out = ZMath::Vec4f(this->getFloat());
    return ZUtils::kSuccess;
}

// Both corners are the same point, so the box has no extent.
template <class T, uint32_t Type>
ZUtils::Result ScalarAttribute<T, Type>::getBox3f(ZMath::Box3f& out)
{
    ZMath::Vec3<float> v;
    this->getVec3f(v);
    out = ZMath::Box3f(v, v);
    return ZUtils::kSuccess;
}

template <class T, uint32_t Type>
ZUtils::Result ScalarAttribute<T, Type>::getBox2f(ZMath::Box2f& out)
{
    ZMath::Vec2<float> v;
    this->getVec2f(v);
    out = ZMath::Box2f(v.x, v.y, v.x, v.y);
    return ZUtils::kSuccess;
}

// The template bodies live in this source file, so each combination in use must be instantiated
// here or it will not link. The size_t form shares its type code with uint32_t, so that code does
// not tell the member's width.
template class ScalarAttribute<bool, kAttributeBool>;
template class ScalarAttribute<int32_t, kAttributeInt>;
template class ScalarAttribute<uint32_t, kAttributeUInt>;
template class ScalarAttribute<size_t, kAttributeUInt>;
template class ScalarAttribute<float, kAttributeFloat>;

// Bool

bool BoolAttribute::getBool()
{
    return value();
}
uint32_t BoolAttribute::getUInt()
{
    return value() ? 1 : 0;
}
int32_t BoolAttribute::getInt()
{
    return value() ? 1 : 0;
}
float BoolAttribute::getFloat()
{
    return value() ? 1.0f : 0.0f;
}

bool BoolAttribute::pull(ValueGenerator* generator)
{
    return takePulled(value(), generator->getBool());
}

// Int

bool IntAttribute::getBool()
{
    return value() != 0;
}
uint32_t IntAttribute::getUInt()
{
    // Negative values wrap: -1 reads as 4294967295.
    return static_cast<uint32_t>(value());
}
int32_t IntAttribute::getInt()
{
    return value();
}
float IntAttribute::getFloat()
{
    // A float has 24 bits of precision, so large values are rounded: 16777217 reads as 16777216.
    return static_cast<float>(value());
}

ZUtils::Result IntAttribute::getColor4b(ZMath::Color4b& out)
{
    out = ZMath::Color4b(getUInt());
    return ZUtils::kSuccess;
}

// The fraction is cut off: 2.9 stores 2 and -2.9 stores -2. A NaN stores -2147483648.
ZUtils::Result IntAttribute::setFloat(float v)
{
    return store(floatToInt(v));
}

// Keeps the packed colour bits, so a colour with the top bit set is stored as a negative number.
ZUtils::Result IntAttribute::setColor4b(const ZMath::Color4b& v)
{
    return store(static_cast<int32_t>(v.value()));
}

bool IntAttribute::pull(ValueGenerator* generator)
{
    return takePulled(value(), generator->getInt());
}

// Unsigned (32-bit and size members)

namespace {

// Overloads let the shared template serve both member widths; a 32-bit value needs no clamping.
uint32_t low32(uint32_t v)
{
    return v;
}
// A size above the 32-bit range reads as the largest 32-bit value.
uint32_t low32(size_t v)
{
    return v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v);
}

} // namespace

template <class T>
bool UnsignedAttribute<T>::getBool()
{
    return this->value() != 0;
}

template <class T>
uint32_t UnsignedAttribute<T>::getUInt()
{
    return low32(this->value());
}

// The 32-bit pattern is reinterpreted: 4294967295 reads as -1. A size of 5000000000 is first
// clamped to 4294967295 and so reads as -1 too.
template <class T>
int32_t UnsignedAttribute<T>::getInt()
{
    return static_cast<int32_t>(getUInt());
}

// Goes through the clamped 32-bit value, so a larger size reads as about 4.29e9.
template <class T>
float UnsignedAttribute<T>::getFloat()
{
    return static_cast<float>(getUInt());
}

template <class T>
ZUtils::Result UnsignedAttribute<T>::getColor4b(ZMath::Color4b& out)
{
    out = ZMath::Color4b(getUInt());
    return ZUtils::kSuccess;
}

template <class T>
ZUtils::Result UnsignedAttribute<T>::setBool(bool v)
{
    return this->store(static_cast<T>(v ? 1 : 0));
}

template <class T>
ZUtils::Result UnsignedAttribute<T>::setUInt(uint32_t v)
{
    return this->store(static_cast<T>(v));
}

// The step through uint32_t stops sign extension in a 64-bit size member: -1 is stored as
// 4294967295 there and not as the largest size.
template <class T>
ZUtils::Result UnsignedAttribute<T>::setInt(int32_t v)
{
    return this->store(static_cast<T>(static_cast<uint32_t>(v)));
}

template <class T>
ZUtils::Result UnsignedAttribute<T>::setFloat(float v)
{
    return this->store(static_cast<T>(floatToUInt(v)));
}

template <class T>
ZUtils::Result UnsignedAttribute<T>::setColor4b(const ZMath::Color4b& v)
{
    return this->store(static_cast<T>(v.value()));
}

// A size member is pulled through the 32-bit getter as well, so a generator cannot give it more
// than 4294967295.
template <class T>
bool UnsignedAttribute<T>::pull(ValueGenerator* generator)
{
    return takePulled(this->value(), static_cast<T>(generator->getUInt()));
}

template class UnsignedAttribute<uint32_t>;
template class UnsignedAttribute<size_t>;

// Goes straight to the base default, so the number is not shown as a packed colour.
ZUtils::Result SymbolIDAttribute::getColor4b(ZMath::Color4b& out)
{
    return AttributeBase::getColor4b(out);
}
// Refused, where the unsigned attribute would store 0 or 1.
ZUtils::Result SymbolIDAttribute::setBool(bool)
{
    return refuse();
}
ZUtils::Result SymbolIDAttribute::setColor4b(const ZMath::Color4b&)
{
    return refuse();
}

// Float

bool FloatAttribute::getBool()
{
    // A comparison and not a bit test: -0.0 is false and NaN is true.
    return value() != 0.0f;
}
// Negative values wrap instead of stopping at 0: -1.0 reads as 4294967295.
uint32_t FloatAttribute::getUInt()
{
    return floatToUInt(value());
}
int32_t FloatAttribute::getInt()
{
    return floatToInt(value());
}
float FloatAttribute::getFloat()
{
    return value();
}

ZUtils::Result FloatAttribute::getQuat4f(ZMath::Quat4f& out)
{
    out = ZMath::Quat4f(value());
    return ZUtils::kSuccess;
}

// Built from getVec4f(), so the colour agrees with the vector form of the same value.
ZUtils::Result FloatAttribute::getColor4b(ZMath::Color4b& out)
{
    ZMath::Vec4f v;
    getVec4f(v);
    out = ZMath::Color4b(v);
    return ZUtils::kSuccess;
}

// Passes the four lanes to setVec4f(), which alone decides how they become one float; setColor4b()
// below does the same.
ZUtils::Result FloatAttribute::setQuat4f(const ZMath::Quat4f& v)
{
    return setVec4f(ZMath::Vec4f(v.x, v.y, v.z, v.w));
}

ZUtils::Result FloatAttribute::setColor4b(const ZMath::Color4b& v)
{
    return setVec4f(static_cast<ZMath::Vec4f>(v));
}

bool FloatAttribute::pull(ValueGenerator* generator)
{
    // A NaN never compares equal, so it always counts as a change.
    return takePulled(value(), generator->getFloat());
}

} // namespace ZShell
