/*
 * Stores one value at a time in a union tagged by its kind, with an object reference kept beside
 * it. Value setters go through setKind, which clears the previous value, and then write their own
 * member. The scalar getters convert between bool, int, uint and float and read other kinds as
 * zero or false, while the vector, colour, UUID and object getters demand the exact kind and
 * return kWrongKind otherwise.
 */
#include "FieldImpl.h"

#include <math.h>
#include <stdint.h>

#include <algorithm>

namespace ZMessage {

namespace {

// A number truncated toward zero, saturated to the 32-bit range (NaN gives 0).
int32_t toInt32(double value)
{
    // NaN has to be caught first: it fails both range comparisons below and would reach the cast,
    // which is undefined for it.
    if (isnan(value))
        return 0;
    if (value <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    if (value >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    // The value is now strictly inside the range, so the cast just drops the fraction: 2.7 gives 2
    // and -2.7 gives -2.
    return static_cast<int32_t>(value);
}

// As toInt32 for negative numbers (the same 32 bits, as an int field gives them).
uint32_t toUInt32(double value)
{
    // Casting a negative double straight to unsigned would be undefined, so it goes through the
    // signed conversion: -1.0 gives 4294967295 and -0.5 gives 0.
    if (isnan(value) || value < 0.0)
        return static_cast<uint32_t>(toInt32(value));
    if (value >= static_cast<double>(UINT32_MAX))
        return UINT32_MAX;
    return static_cast<uint32_t>(value);
}

} // namespace

FieldImpl::FieldImpl() : mUUID{}
{
    // Makes mBool the active union member, in agreement with the initial KindBool, so a new field
    // reads as false.
    mBool = false;
}

void FieldImpl::setKind(uint32_t kind)
{
    mObject = nullptr;
    // Resets the union through its UUID member. Setters must therefore write their value after
    // calling setKind; in the other order it would be wiped.
    mUUID = ZUtils::UUID{};
    mKind = kind;
}

ZUtils::Result FieldImpl::setFloats(uint32_t kind, std::initializer_list<float> components)
{
    setKind(kind);
    // The list may hold at most four components, the size of mFloats; the callers pass two, three
    // or four.
    std::copy(components.begin(), components.end(), mFloats);
    return ZUtils::kSuccess;
}

// A double holds every 32-bit integer and every float exactly, so nothing is lost before the
// calling getter narrows the result.
double FieldImpl::numeric() const
{
    switch (mKind) {
    case KindBool:
        return mBool ? 1.0 : 0.0;
    case KindInt:
        return mInt;
    case KindUInt:
        return mUInt;
    case KindFloat:
        return mFloat;
    default:
        return 0.0;
    }
}

bool FieldImpl::getBool()
{
    if (mKind == KindFloat)
        return mFloat != 0.0f; // NaN reads as true, like any other non-zero number
    return numeric() != 0.0;
}

uint32_t FieldImpl::getUInt()
{
    if (mKind == KindInt)
        return static_cast<uint32_t>(mInt); // the same 32 bits
    return toUInt32(numeric());
}

int32_t FieldImpl::getInt()
{
    // Going through numeric would saturate instead: a stored 4294967295 would read as 2147483647
    // rather than -1.
    if (mKind == KindUInt)
        return static_cast<int32_t>(mUInt); // the same 32 bits
    return toInt32(numeric());
}

float FieldImpl::getFloat()
{
    // Large integers are rounded to the nearest float: a stored 16777217 reads as 16777216.
    return static_cast<float>(numeric());
}

ZUtils::Result FieldImpl::getVec2f(ZMath::Vec2<float>& out)
{
    // On a wrong kind the caller's `out` keeps its old contents, here and in the getters down to
    // getUUID; getObject sets its result to null first.
    if (mKind != KindVec2f)
        return ZUtils::kWrongKind;
    out = ZMath::Vec2<float>(mFloats[0], mFloats[1]);
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::getVec3f(ZMath::Vec3<float>& out)
{
    if (mKind != KindVec3f)
        return ZUtils::kWrongKind;
    out = ZMath::Vec3<float>(mFloats[0], mFloats[1], mFloats[2]);
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::getVec4f(ZMath::Vec4f& out)
{
    if (mKind != KindVec4f)
        return ZUtils::kWrongKind;
    out = ZMath::Vec4f(mFloats[0], mFloats[1], mFloats[2], mFloats[3]);
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::getQuat4f(ZMath::Quat4f& out)
{
    if (mKind != KindQuat4f)
        return ZUtils::kWrongKind;
    out = ZMath::Quat4f(mFloats[0], mFloats[1], mFloats[2], mFloats[3]);
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::getColor4b(ZMath::Color4b& out)
{
    if (mKind != KindColor4b)
        return ZUtils::kWrongKind;
    out = ZMath::Color4b(mColor);
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::getUUID(ZUtils::UUID& out)
{
    if (mKind != KindUUID)
        return ZUtils::kWrongKind;
    out = mUUID;
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::getObject(const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    if (mKind != KindObject)
        return ZUtils::kWrongKind;
    // A field that holds a null object counts as a success, so the caller has to check the pointer
    // as well as the result.
    if (!mObject)
        return ZUtils::kSuccess;
    return mObject->queryInterface(iid, out);
}

ZUtils::Result FieldImpl::setBool(bool value)
{
    setKind(KindBool);
    mBool = value;
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::setUInt(uint32_t value)
{
    setKind(KindUInt);
    mUInt = value;
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::setInt(int32_t value)
{
    setKind(KindInt);
    mInt = value;
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::setFloat(float value)
{
    setKind(KindFloat);
    mFloat = value;
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::setVec2f(const ZMath::Vec2<float>& value)
{
    return setFloats(KindVec2f, {value.x, value.y});
}

ZUtils::Result FieldImpl::setVec3f(const ZMath::Vec3<float>& value)
{
    return setFloats(KindVec3f, {value.x, value.y, value.z});
}

ZUtils::Result FieldImpl::setVec4f(const ZMath::Vec4f& value)
{
    return setFloats(KindVec4f, {value.x, value.y, value.z, value.w});
}

ZUtils::Result FieldImpl::setQuat4f(const ZMath::Quat4f& value)
{
    return setFloats(KindQuat4f, {value.x, value.y, value.z, value.w});
}

ZUtils::Result FieldImpl::setColor4b(const ZMath::Color4b& value)
{
    setKind(KindColor4b);
    mColor = value.value();
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::setUUID(const ZUtils::UUID& value)
{
    setKind(KindUUID);
    mUUID = value;
    return ZUtils::kSuccess;
}

ZUtils::Result FieldImpl::setObject(ZUtils::Unknown* object)
{
    // Take the new reference before dropping the old one: the object may be the one held.
    ZUtils::Ptr<ZUtils::Unknown> held(object);
    setKind(KindObject);
    mObject = held;
    return ZUtils::kSuccess;
}

} // namespace ZMessage
