/*
 * Holds one value at a time, with mType telling which storage member counts. Getters refuse a kind
 * that does not match, except that float and unsigned numbers convert into each other.
 * Quaternions, boxes and the larger vectors share the rows of mMatrix. assign and equals cast the
 * other variant to VariantImpl, so it has to be one.
 */
#include "zsdescriptions/VariantImpl.h"

#include "zutils/Allocator.h"

namespace ZStudio {

namespace {

ZUtils::Result kindResult(bool held)
{
    return held ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Exactly equal components (so 0 and -0 are equal, and NaN never is).
bool sameRow(const ZMath::Vec4f& a, const ZMath::Vec4f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

} // namespace

// Drops the text and the object reference but leaves old numbers in place, which is why readers
// must go by mType.
void VariantImpl::clear(uint32_t type)
{
    mType = type;
    mText.clear();
    mObject.reset();
}

ZUtils::Result VariantImpl::setBox3(const ZMath::Box3f& value)
{
    // Row 0 takes the minimum corner and row 1 the maximum. The fourth components are set to 0
    // because equals compares whole rows, and a leftover there would make equal boxes differ.
    clear(kBox3);
    mMatrix[0] = ZMath::Vec4f(value.min.x, value.min.y, value.min.z, 0.0f);
    mMatrix[1] = ZMath::Vec4f(value.max.x, value.max.y, value.max.z, 0.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result VariantImpl::getQuat(ZMath::Quat4f* out)
{
    if (mType != kQuat)
        return ZUtils::kFailure;
    *out = ZMath::Quat4f(mMatrix[0]);
    return ZUtils::kSuccess;
}

ZUtils::Result VariantImpl::getBox2(ZMath::Box2f* out)
{
    // A 2D box fits in one row, its four numbers read in x, y, z, w order.
    if (mType != kBox2)
        return ZUtils::kFailure;
    *out = ZMath::Box2f(mMatrix[0].x, mMatrix[0].y, mMatrix[0].z, mMatrix[0].w);
    return ZUtils::kSuccess;
}

ZUtils::Result VariantImpl::getBox3(ZMath::Box3f* out)
{
    if (mType != kBox3)
        return ZUtils::kFailure;
    *out = ZMath::Box3f(mMatrix[0].x, mMatrix[0].y, mMatrix[0].z, mMatrix[1].x, mMatrix[1].y, mMatrix[1].z);
    return ZUtils::kSuccess;
}

ZUtils::Result VariantImpl::clone(Variant** out)
{
    *out = nullptr;
    auto* copy = new (ZUtils::CAllocator::theAllocator()) VariantImpl;
    if (!copy)
        return ZUtils::kFailure;
    // A held object is shared with the copy, not duplicated.
    copy->assign(this);
    *out = copy;
    return ZUtils::kSuccess;
}

ZUtils::Result VariantImpl::assign(Variant* other)
{
    // The argument must not be null. Each member is copied whatever the type, so no number of the
    // old value stays behind.
    auto* from = static_cast<VariantImpl*>(other);
    mType = from->mType;
    mUUID = from->mUUID;
    mFloat = from->mFloat;
    mUInt = from->mUInt;
    mInt = from->mInt;
    mText = from->mText;
    mVec2 = from->mVec2;
    mMatrix = from->mMatrix;
    mObject = from->mObject;
    return ZUtils::kSuccess;
}

ZUtils::Result VariantImpl::getMatrix(ZMath::Matrix4f* out)
{
    if (mType != kMatrix)
        return ZUtils::kFailure;
    *out = mMatrix;
    return ZUtils::kSuccess;
}

// An unsigned 3 reads as 3.0f. For other kinds out is written all the same, so callers must go by
// the result and not by the number.
ZUtils::Result VariantImpl::getFloat(float* out)
{
    *out = mType == kUInt ? static_cast<float>(mUInt) : mFloat;
    return kindResult(mType == kFloat || mType == kUInt);
}

// A float loses its fraction, 2.9 giving 2. Its whole part must fit uint32_t, as C++ does not
// define the conversion otherwise.
ZUtils::Result VariantImpl::getUInt(uint32_t* out)
{
    *out = mType == kFloat ? static_cast<uint32_t>(mFloat) : mUInt;
    return kindResult(mType == kFloat || mType == kUInt);
}

// The caller receives a reference of its own and must release it. An object variant that holds
// null succeeds with a null out, so success alone does not promise an object.
ZUtils::Result VariantImpl::getObject(ZUtils::Unknown** out)
{
    *out = mType == kObject ? mObject.get() : nullptr;
    if (*out)
        (*out)->addRef();
    return kindResult(mType == kObject);
}

bool VariantImpl::equals(Variant* other)
{
    // Kinds must match exactly: an unsigned 1 and a float 1.0 differ here, although getFloat reads
    // the same number from both.
    if (!other || other->getType() != mType)
        return false;
    auto* with = static_cast<VariantImpl*>(other);
    switch (mType) {
    case kFloat:
        // A NaN is not equal even to itself, so a caller that compares to detect a change sees one
        // each time.
        return with->mFloat == mFloat;
    case kUInt:
        return with->mUInt == mUInt;
    case kUInt8:
        return with->mUInt == mUInt;
    // These three kinds share mInt, just as the two unsigned kinds share mUInt.
    case kInt:
    case kInt8:
    case kBool:
        return with->mInt == mInt;
    case kUUID:
        return with->mUUID == mUUID;
    case kVec3:
    case kVec4:
    case kQuat:
    case kBox2:
        return sameRow(with->mMatrix[0], mMatrix[0]);
    case kBox3:
        return sameRow(with->mMatrix[0], mMatrix[0]) && sameRow(with->mMatrix[1], mMatrix[1]);
    case kMatrix:
        return with->mMatrix == mMatrix;
    case kText:
        return with->mText == mText;
    case kVec2:
        return with->mVec2 == mVec2;
    case kObject:
        return with->mObject.get() == mObject.get();
    // A kind without a case above carries nothing to compare, so matching types are enough.
    default:
        return true;
    }
}

} // namespace ZStudio
