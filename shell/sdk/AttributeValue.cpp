// ZShell::AttributeValue: one value of any attribute kind, its conversions to the
// other kinds, its text form and its stored form.
//
// What is where:
//   helpers              block sizes by kind, float and text to integer with clamping
//   Storage              the value block, changing kind, reset
//   Setters              one per kind; each resets and stores
//   Getters              one per kind, converting from whatever kind is held
//   Text                 getString, the text form of every kind
//   Updating             update from a value generator
//   Stored form          persist
#include "AttributeValue.h"

#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <bit>

#include "zio/Persistent.h"
#include "zio/StoredText.h"
#include "zutils/Allocator.h"

namespace ZShell {

namespace {

// The size of the block that holds a value of the kind; 0 for kinds without one.
uint32_t blockSize(uint32_t kind)
{
    // These sizes must match the types that storeBlock and blockValue copy for the same kind, or a
    // copy would run past the block. A kind left out here counts as having no block: block() gives
    // null for it and reset() frees nothing.
    switch (kind) {
    case kAttributeVec2f:
        return 8;
    case kAttributeVec3f:
        return 12;
    case kAttributeVec4f:
    case kAttributeQuat4f:
        return 16;
    case kAttributeColor4b:
        return 4;
    case kAttributeMatrix4f:
        return 64;
    case kAttributeBox3f:
        return 24;
    case kAttributeBox2f:
    case kAttributeUUID:
        return 16;
    default:
        return 0;
    }
}

bool hasBlock(uint32_t kind)
{
    return blockSize(kind) != 0;
}

// Truncation toward zero that never leaves the target range (NaN gives 0).
int64_t truncated(float value)
{
    if (isnan(value))
        return 0;
    // The limit is 2 to the 63rd, which a float holds exactly but int64_t does not. Casting it or
    // anything above is undefined, so it is caught before the cast.
    if (value >= 9.2233720368547758e18f)
        return INT64_MAX;
    if (value <= -9.2233720368547758e18f)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

int32_t clampToInt32(int64_t value)
{
    // 3000000000 becomes 2147483647, where a plain cast would wrap to -1294967296.
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

// The text read as a decimal integer in the manner of atoi (clamped to 32 bits).
int32_t textInteger(const char* text)
{
    // strtoll skips leading blanks and stops at the first character that is no digit: " 12abc"
    // gives 12, "abc" gives 0. It saturates at 64 bits, so even very long numbers are clamped on
    // the right side.
    return clampToInt32(strtoll(text, nullptr, 10));
}

} // namespace

// Copies the block out as a T. The caller picks the T that belongs to mKind, since sizeof(T) bytes
// are read without a check. A block that was never allocated, or could not be, reads as all zero
// bytes.
template <class T>
T AttributeValue::blockValue() const
{
    T value;
    if (hasBlock(mKind) && mBlock)
        memcpy(static_cast<void*>(&value), mBlock, sizeof(T));
    else
        memset(static_cast<void*>(&value), 0, sizeof(T));
    return value;
}

// Gives the writable block of the current kind, allocating it on first use. The result is null for
// kinds without a block and when memory runs out, so callers test it. mKind must already be the
// new kind, because it decides the size.
void* AttributeValue::block()
{
    if (!hasBlock(mKind))
        return nullptr;
    if (!mBlock) {
        mBlock = ZUtils::CAllocator::theAllocator()->allocate(blockSize(mKind));
        if (mBlock)
            memset(mBlock, 0, blockSize(mKind));
    }
    return mBlock;
}

// Drops the old value and switches the kind. reset() has to run first: it looks at the old mKind
// to know whether a block is to be freed or an object released.
void AttributeValue::become(uint32_t kind)
{
    reset();
    // block() takes a pointer that is not null for an existing block, so it must start out null
    // here. The comparison relies on the order of the kind enumerators.
    if (kind >= kAttributeVec2f)
        mBlock = nullptr;
    mKind = kind;
}

// Replaces the value by a copy in a fresh block; the old block is freed even when the kind stays
// the same. If the allocation fails the kind still changes, and the getters then see zeros.
template <class T>
void AttributeValue::storeBlock(uint32_t kind, const T& value)
{
    become(kind);
    if (void* storage = block())
        memcpy(storage, static_cast<const void*>(&value), sizeof(T));
}

// Gives up the block or the object reference but leaves mKind as it is. The pointers are nulled,
// so a second reset() in a row, as happens when persist reads, frees nothing twice.
void AttributeValue::reset()
{
    if (hasBlock(mKind)) {
        if (mBlock)
            ZUtils::CAllocator::theAllocator()->free(mBlock);
        mBlock = nullptr;
    } else if (mKind == kAttributeObject) {
        if (mObject)
            mObject->release();
        mObject = nullptr;
    } else if (mKind == kAttributeString) {
        mBlock = nullptr;
    }
}

void AttributeValue::setBool(bool value)
{
    become(kAttributeBool);
    mWord = value ? 1 : 0;
}

void AttributeValue::setUInt(uint32_t value)
{
    become(kAttributeUInt);
    mWord = value;
}

void AttributeValue::setInt(int32_t value)
{
    become(kAttributeInt);
    mWord = static_cast<uint32_t>(value);
}

void AttributeValue::setFloat(float value)
{
    become(kAttributeFloat);
    // The word keeps the exact bit pattern, so negative zero and NaN survive; every reader has to
    // cast the bits back instead of converting the number.
    mWord = std::bit_cast<uint32_t>(value);
}

void AttributeValue::setVec2f(const ZMath::Vec2<float>& value)
{
    storeBlock(kAttributeVec2f, value);
}
void AttributeValue::setVec3f(const ZMath::Vec3<float>& value)
{
    storeBlock(kAttributeVec3f, value);
}
void AttributeValue::setVec4f(const ZMath::Vec4f& value)
{
    storeBlock(kAttributeVec4f, value);
}
void AttributeValue::setQuat4f(const ZMath::Quat4f& value)
{
    storeBlock(kAttributeQuat4f, value);
}
void AttributeValue::setColor4b(const ZMath::Color4b& value)
{
    storeBlock(kAttributeColor4b, value);
}
void AttributeValue::setMatrix4f(const ZMath::Matrix4f& value)
{
    storeBlock(kAttributeMatrix4f, value);
}
void AttributeValue::setBox3f(const ZMath::Box3f& value)
{
    storeBlock(kAttributeBox3f, value);
}
void AttributeValue::setBox2f(const ZMath::Box2f& value)
{
    storeBlock(kAttributeBox2f, value);
}
void AttributeValue::setUUID(const ZUtils::UUID& value)
{
    storeBlock(kAttributeUUID, value);
}

void AttributeValue::setString(const char* value)
{
    become(kAttributeString);
    // mText is the value only while the kind is text; for other kinds getString uses it as its
    // output buffer.
    mText = value;
}

void AttributeValue::setUnknown(ZUtils::Unknown* value)
{
    become(kAttributeObject);
    // Null is a valid object value: getBool then gives false and getUnknown succeeds with null.
    // Otherwise one reference is held until reset() or update() releases it.
    mObject = value;
    if (value)
        value->addRef();
}

// Tests for a value that is not zero by a rule of its own for each kind. Matrices and UUIDs have
// no rule and give false whatever they hold.
bool AttributeValue::getBool() const
{
    switch (mKind) {
    case kAttributeBool:
        return (mWord & 0xFF) != 0;
    case kAttributeInt:
    case kAttributeUInt:
        return mWord != 0;
    case kAttributeObject:
        return mObject != nullptr;
    case kAttributeFloat:
        return std::bit_cast<float>(mWord) != 0.0f; // NaN counts as true
    case kAttributeVec2f: {
        // By bit pattern: a negative zero counts as true.
        auto v = blockValue<ZMath::Vec2<float>>();
        return (std::bit_cast<uint32_t>(v.x) | std::bit_cast<uint32_t>(v.y)) != 0;
    }
    case kAttributeVec3f: {
        auto v = blockValue<ZMath::Vec3<float>>();
        return (std::bit_cast<uint32_t>(v.x) | std::bit_cast<uint32_t>(v.y) | std::bit_cast<uint32_t>(v.z)) != 0;
    }
    case kAttributeVec4f:
    case kAttributeQuat4f:
    case kAttributeColor4b: {
        // Compared as numbers, unlike the two shorter vectors above: a negative zero in all four
        // components gives false here.
        ZMath::Vec4f v = getVec4f();
        return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f || v.w != 0.0f;
    }
    case kAttributeBox3f:
        return blockValue<ZMath::Box3f>().valid();
    case kAttributeBox2f: {
        auto box = blockValue<ZMath::Box2f>();
        // Only a negative extent makes the box false. From (0, 0) to (0, 5) is true although it
        // has no width; from (0, 0) to (-1, 5) is false. NaN corners give true, since comparing
        // them with zero fails.
        return !(box.max.y - box.min.y < 0.0f) && !(box.max.x - box.min.x < 0.0f);
    }
    case kAttributeString:
        // A search within the text, not a parse: "10" and "21" are true because they contain a 1,
        // while "2" is false.
        return mText.contains('1') || mText.find(ZUtils::String("true")).valid();
    default:
        return false;
    }
}

// Converts the scalar kinds and text; vectors, colours, boxes, matrices, objects and UUIDs give 0.
int32_t AttributeValue::getInt() const
{
    switch (mKind) {
    case kAttributeBool:
        return (mWord & 0xFF) != 0 ? 1 : 0;
    case kAttributeInt:
    case kAttributeUInt:
        return static_cast<int32_t>(mWord);
    case kAttributeFloat:
        // Two steps, because a float can exceed both integer ranges: 3.9 gives 3, -3.9 gives -3,
        // and 1e10 passes through 64 bits and ends at 2147483647.
        return clampToInt32(truncated(std::bit_cast<float>(mWord)));
    case kAttributeString:
        return textInteger(mText.utf8());
    default:
        return 0;
    }
}

uint32_t AttributeValue::getUInt() const
{
    if (mKind == kAttributeFloat) {
        // Negative values wrap as their integer would; large ones stop at the maximum.
        int64_t value = truncated(std::bit_cast<float>(mWord));
        // -1.5 is cut to -1 and becomes 4294967295. Values below the 32-bit range stop at
        // INT32_MIN first, so -5e9 gives 2147483648.
        if (value < 0)
            return static_cast<uint32_t>(clampToInt32(value));
        return value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
    }
    // A held unsigned word comes back unchanged from the trip through int32_t. Text is clamped as
    // a signed number on the way, so "3000000000" gives 2147483647.
    return static_cast<uint32_t>(getInt());
}

float AttributeValue::getFloat() const
{
    switch (mKind) {
    case kAttributeBool:
        return (mWord & 0xFF) != 0 ? 1.0f : 0.0f;
    case kAttributeInt:
        // The signed and unsigned kinds share one word and need separate casts: with all bits set
        // this gives -1, the unsigned case about 4.29e9. Beyond 2 to the 24th, odd integers are
        // rounded to a float.
        return static_cast<float>(static_cast<int32_t>(mWord));
    case kAttributeUInt:
        return static_cast<float>(mWord);
    case kAttributeFloat:
        return std::bit_cast<float>(mWord);
    case kAttributeVec2f:
        return blockValue<ZMath::Vec2<float>>().x;
    case kAttributeVec3f:
        return blockValue<ZMath::Vec3<float>>().x;
    case kAttributeVec4f:
    case kAttributeQuat4f:
    case kAttributeColor4b:
        return getVec4f().x;
    case kAttributeString:
        // strtod reads the leading number and ignores the rest, giving 0 when there is none; its
        // decimal point follows the C locale.
        return static_cast<float>(strtod(mText.utf8(), nullptr));
    default:
        return 0.0f;
    }
}

// Longer vectors lose their tail: (1, 2, 3) gives (1, 2). Bool and text do not take the scalar
// path, although getFloat could convert them, and end in the default.
ZMath::Vec2<float> AttributeValue::getVec2f() const
{
    switch (mKind) {
    case kAttributeInt:
    case kAttributeUInt:
    case kAttributeFloat:
        return ZMath::Vec2<float>(getFloat());
    case kAttributeVec2f:
        return blockValue<ZMath::Vec2<float>>();
    case kAttributeVec3f: {
        auto v = blockValue<ZMath::Vec3<float>>();
        return ZMath::Vec2<float>(v.x, v.y);
    }
    case kAttributeVec4f:
    case kAttributeQuat4f:
    case kAttributeColor4b: {
        ZMath::Vec4f v = getVec4f();
        return ZMath::Vec2<float>(v.x, v.y);
    }
    default:
        return ZMath::Vec2<float>(0.0f);
    }
}

ZMath::Vec3<float> AttributeValue::getVec3f() const
{
    switch (mKind) {
    case kAttributeInt:
    case kAttributeUInt:
    case kAttributeFloat:
        return ZMath::Vec3<float>(getFloat());
    case kAttributeVec2f: {
        auto v = blockValue<ZMath::Vec2<float>>();
        // Missing components are filled with 0: (1, 2) gives (1, 2, 0).
        return ZMath::Vec3<float>(v.x, v.y, 0.0f);
    }
    case kAttributeVec3f:
        return blockValue<ZMath::Vec3<float>>();
    case kAttributeVec4f:
    case kAttributeQuat4f:
    case kAttributeColor4b:
        return getVec4f().xyz();
    default:
        return ZMath::Vec3<float>(0.0f);
    }
}

// The common form for four-component kinds: the other getters send quaternions and colours through
// here, so a change to these cases also alters their results. Shorter vectors are padded with 0,
// (1, 2, 3) becoming (1, 2, 3, 0).
ZMath::Vec4f AttributeValue::getVec4f() const
{
    switch (mKind) {
    case kAttributeInt:
    case kAttributeUInt:
    case kAttributeFloat:
        return ZMath::Vec4f(getFloat());
    case kAttributeVec2f: {
        auto v = blockValue<ZMath::Vec2<float>>();
        return ZMath::Vec4f(v.x, v.y, 0.0f, 0.0f);
    }
    case kAttributeVec3f:
        return ZMath::Vec4f(blockValue<ZMath::Vec3<float>>(), 0.0f);
    case kAttributeVec4f:
        return blockValue<ZMath::Vec4f>();
    case kAttributeQuat4f:
        return blockValue<ZMath::Quat4f>().vec();
    case kAttributeColor4b:
        return static_cast<ZMath::Vec4f>(blockValue<ZMath::Color4b>());
    default:
        return ZMath::Vec4f(0.0f);
    }
}

ZMath::Quat4f AttributeValue::getQuat4f() const
{
    switch (mKind) {
    case kAttributeInt:
    case kAttributeUInt:
    case kAttributeFloat:
        return ZMath::Quat4f(getFloat());
    case kAttributeVec2f: {
        auto v = blockValue<ZMath::Vec2<float>>();
        return ZMath::Quat4f(v.x, v.y, 0.0f, 0.0f);
    }
    case kAttributeVec3f:
        return ZMath::Quat4f(blockValue<ZMath::Vec3<float>>());
    case kAttributeVec4f:
    case kAttributeColor4b:
        return ZMath::Quat4f(getVec4f());
    case kAttributeQuat4f:
        return blockValue<ZMath::Quat4f>();
    default:
        // Kinds without a conversion give the identity rotation, where the vector getters give
        // zero.
        return ZMath::Quat4f::identity();
    }
}

ZMath::Color4b AttributeValue::getColor4b() const
{
    switch (mKind) {
    case kAttributeInt:
    case kAttributeUInt:
        // The integer is handed over as one 32-bit word, not as a brightness; a negative one keeps
        // its bit pattern.
        return ZMath::Color4b(getUInt());
    case kAttributeVec3f:
        // Converted directly, because getVec4f would add a fourth component of 0 and the colour
        // would no longer choose its own.
        return ZMath::Color4b(blockValue<ZMath::Vec3<float>>());
    case kAttributeColor4b:
        return blockValue<ZMath::Color4b>();
    case kAttributeFloat:
    case kAttributeVec2f:
    case kAttributeVec4f:
    case kAttributeQuat4f:
        return ZMath::Color4b(getVec4f());
    default:
        return ZMath::Color4b(0u);
    }
}

// Never null: other kinds, or a matrix without its block, give the shared identity. A held matrix
// is returned in place, so the pointer lasts only until the value is next set or reset, and
// update() changes what it shows.
const ZMath::Matrix4f* AttributeValue::getMatrix4f() const
{
    if (mKind == kAttributeMatrix4f && mBlock)
        return static_cast<const ZMath::Matrix4f*>(mBlock);
    return &ZMath::Matrix4f::identity;
}

ZMath::Box3f AttributeValue::getBox3f() const
{
    switch (mKind) {
    case kAttributeInt:
    case kAttributeUInt:
    case kAttributeFloat:
    case kAttributeVec2f:
    case kAttributeVec3f:
    case kAttributeVec4f: {
        ZMath::Vec3<float> v = getVec3f();
        // A point becomes a box without extent, both corners being (1, 2, 3) for that vector.
        // Quaternions and colours are not taken as points and give the zero box.
        return ZMath::Box3f(v, v);
    }
    case kAttributeBox3f:
        return blockValue<ZMath::Box3f>();
    case kAttributeBox2f: {
        auto box = blockValue<ZMath::Box2f>();
        // A flat box is laid in the plane z = 0.
        return ZMath::Box3f(box.min.x, box.min.y, 0.0f, box.max.x, box.max.y, 0.0f);
    }
    default:
        return ZMath::Box3f(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
}

ZMath::Box2f AttributeValue::getBox2f() const
{
    switch (mKind) {
    case kAttributeInt:
    case kAttributeUInt:
    case kAttributeFloat:
    case kAttributeVec2f:
    case kAttributeVec3f:
    case kAttributeVec4f: {
        ZMath::Vec2<float> v = getVec2f();
        return ZMath::Box2f(v.x, v.y, v.x, v.y);
    }
    case kAttributeBox3f: {
        auto box = blockValue<ZMath::Box3f>();
        // The z range is dropped, so boxes that differ only in depth give the same result.
        return ZMath::Box2f(box.min.x, box.min.y, box.max.x, box.max.y);
    }
    case kAttributeBox2f:
        return blockValue<ZMath::Box2f>();
    default:
        return ZMath::Box2f(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

ZUtils::UUID AttributeValue::getUUID() const
{
    return mKind == kAttributeUUID ? blockValue<ZUtils::UUID>() : ZUtils::UUID::Null;
}

ZUtils::Result AttributeValue::getUnknown(const ZUtils::UUID& iid, void** out) const
{
    // On this failure the out pointer is not written. A held null, by contrast, succeeds with null
    // below, so callers have to check the pointer as well as the result.
    if (mKind != kAttributeObject)
        return ZUtils::kFailure;
    if (!mObject) {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    return mObject->queryInterface(iid, out);
}

// Other kinds are formatted into mText, so the returned pointer is good only until the text is
// next changed, by another call of this method for instance. Objects and UUIDs have no text form
// and give an empty string.
const char* AttributeValue::getString()
{
    // Has to return before mText is cleared, as here it is the value itself.
    if (mKind == kAttributeString)
        return mText.utf8();
    mText = ZUtils::String();
    switch (mKind) {
    case kAttributeBool:
        mText = getBool() ? "1" : "0";
        break;
    case kAttributeInt:
        mText.printf("%d", getInt());
        break;
    case kAttributeUInt:
        mText.printf("%u", mWord);
        break;
    case kAttributeFloat:
        // Six decimals: 0.5 gives "0.500000" and 1e-7 gives "0.000000", so the text may not read
        // back as the same number.
        mText.printf("%f", static_cast<double>(getFloat()));
        break;
    case kAttributeVec2f: {
        auto v = getVec2f();
        mText.printf("(%f, %f)", double(v.x), double(v.y));
        break;
    }
    case kAttributeVec3f: {
        auto v = getVec3f();
        mText.printf("(%f, %f, %f)", double(v.x), double(v.y), double(v.z));
        break;
    }
    case kAttributeVec4f:
    case kAttributeQuat4f: {
        ZMath::Vec4f v = getVec4f();
        mText.printf("(%f, %f, %f, %f)", double(v.x), double(v.y), double(v.z), double(v.w));
        break;
    }
    case kAttributeColor4b: {
        // Printed as four byte values from 0 to 255, not as the fractions that getVec4f supplies.
        auto bytes = static_cast<ZMath::Vec4<unsigned char>>(getColor4b());
        mText.printf("(%d, %d, %d, %d)", bytes.x, bytes.y, bytes.z, bytes.w);
        break;
    }
    case kAttributeMatrix4f: {
        const ZMath::Matrix4f& m = *getMatrix4f();
        for (unsigned row = 0; row < 4; ++row)
            mText.printf("(%f, %f, %f, %f)\n", double(m[row].x), double(m[row].y), double(m[row].z), double(m[row].w));
        break;
    }
    case kAttributeBox3f: {
        ZMath::Box3f box = getBox3f();
        mText.printf("Min = (%f, %f, %f), Max = (%f, %f, %f)", double(box.min.x), double(box.min.y), double(box.min.z),
                     double(box.max.x), double(box.max.y), double(box.max.z));
        break;
    }
    case kAttributeBox2f: {
        ZMath::Box2f box = getBox2f();
        mText.printf("Min = (%f, %f), Max = (%f, %f)", double(box.min.x), double(box.min.y), double(box.max.x),
                     double(box.max.y));
        break;
    }
    default:
        break;
    }
    return mText.utf8();
}

// Lets the generator write straight into the held block, which is allocated and zeroed if missing.
// T must be the type of the current kind; without memory the call is skipped.
template <class T>
void AttributeValue::generateBlock(ValueGenerator* generator, ZUtils::Result (ValueGenerator::*get)(T&))
{
    if (void* storage = block())
        (generator->*get)(*static_cast<T*>(storage));
}

// Asks the generator for the kind already held, so the kind must be set beforehand. Text and flat
// boxes have no case and keep their value.
void AttributeValue::update(ValueGenerator* generator)
{
    switch (mKind) {
    case kAttributeBool:
        mWord = generator->getBool() ? 1 : 0;
        break;
    case kAttributeInt:
        mWord = static_cast<uint32_t>(generator->getInt());
        break;
    case kAttributeUInt:
        mWord = generator->getUInt();
        break;
    case kAttributeFloat:
        mWord = std::bit_cast<uint32_t>(generator->getFloat());
        break;
    case kAttributeVec2f:
        generateBlock(generator, &ValueGenerator::getVec2f);
        break;
    case kAttributeVec3f:
        generateBlock(generator, &ValueGenerator::getVec3f);
        break;
    case kAttributeVec4f:
        generateBlock(generator, &ValueGenerator::getVec4f);
        break;
    case kAttributeQuat4f:
        generateBlock(generator, &ValueGenerator::getQuat4f);
        break;
    case kAttributeColor4b:
        generateBlock(generator, &ValueGenerator::getColor4b);
        break;
    case kAttributeMatrix4f: {
        const ZMath::Matrix4f* matrix = generator->getMatrix4f();
        // The matrix arrives as a pointer and is copied, so nothing of the generator's is held on
        // to; a null one leaves the old matrix in place.
        if (void* storage = matrix ? block() : nullptr)
            memcpy(storage, static_cast<const void*>(matrix), sizeof(ZMath::Matrix4f));
        break;
    }
    case kAttributeBox3f:
        generateBlock(generator, &ValueGenerator::getBox3f);
        break;
    case kAttributeUUID:
        generateBlock(generator, &ValueGenerator::getUUID);
        break;
    case kAttributeObject: {
        // The generator's object replaces the held one: exactly one reference is kept.
        ZUtils::Unknown* object = nullptr;
        // The new object is fetched before the old one is released, so an object that is returned
        // again does not lose its last reference in between. A failure leaves the attribute with a
        // null object.
        if (ZUtils::failed(generator->getUnknown(ZUtils::Unknown::kIID, reinterpret_cast<void**>(&object))))
            object = nullptr;
        if (mObject)
            mObject->release();
        mObject = object;
        break;
    }
    default:
        break;
    }
}

// One routine for both directions: the kind goes first, under "type", and decides which fields
// follow. Field names and their order are the stored format, so changing them breaks existing
// data.
ZUtils::Result AttributeValue::persist(ZIO::Codec* codec, uint32_t version)
{
    const bool reading = codec->isReading();
    if (reading)
        reset();
    uint32_t kind = mKind;
    ZUtils::Result result = codec->codeUInt32("type", &kind);
    if (ZUtils::failed(result))
        return result;
    // The kind may come from stored data, so it is checked before become() and the switches use
    // it. The test needs kAttributeUUID to remain the highest kind.
    if (kind > kAttributeUUID)
        return ZUtils::kInvalidData;
    if (reading)
        become(kind);

    switch (kind) {
    case kAttributeBool: {
        // Stored as one byte holding 0 or 1, and brought back to 0 or 1 after reading whatever the
        // byte was.
        int8_t byte = (mWord & 0xFF) != 0 ? 1 : 0;
        result = codec->codeInt8("value", &byte);
        if (reading)
            mWord = byte != 0 ? 1 : 0;
        return result;
    }
    case kAttributeInt:
    case kAttributeUInt:
        // Both are one 32-bit word; the stored field differs only in its type name.
        if (kind == kAttributeInt) {
            int32_t value = static_cast<int32_t>(mWord);
            result = codec->codeInt32("value", &value);
            mWord = static_cast<uint32_t>(value);
        } else {
            result = codec->codeUInt32("value", &mWord);
        }
        return result;
    case kAttributeFloat: {
        float value = std::bit_cast<float>(mWord);
        result = codec->codeFloat("value", &value);
        mWord = std::bit_cast<uint32_t>(value);
        return result;
    }
    case kAttributeString:
        if (version >= 2)
            return ZIO::codeStoredText(codec, mText);
        // Version 1 stored no text: such a text reads back empty.
        if (reading)
            mText = ZUtils::String();
        return ZUtils::kSuccess;
    case kAttributeBox2f:
        // Version 1 stored no corners: such a box reads back as zeros.
        if (version < 2)
            return ZUtils::kSuccess;
        break;
    case kAttributeObject: {
        result = codec->codeObject("value", nullptr, ZUtils::Unknown::kIID, reinterpret_cast<void**>(&mObject), 1);
        // Every success code of the codec is turned into kSuccess; failures pass unchanged.
        return ZUtils::failed(result) ? result : ZUtils::kSuccess;
    }
    default:
        break;
    }

    // The kinds kept in a block: a missing block (no memory) writes zeros.
    alignas(16) unsigned char zeros[64] = {};
    // When reading, become() has already set the kind, so the new block has the size the codec is
    // about to fill.
    void* storage = block();
    // Reading has nowhere to put the value and fails. Writing goes on with zeros, so the fields a
    // reader expects are still there; 64 bytes cover the largest kind, the matrix.
    if (!storage) {
        if (reading)
            return ZUtils::kFailure;
        storage = zeros;
    }
    switch (kind) {
    case kAttributeVec2f:
        return codec->codeVec2f("value", static_cast<ZMath::Vec2<float>*>(storage));
    case kAttributeVec3f:
        return codec->codeVec3f("value", static_cast<ZMath::Vec3<float>*>(storage));
    case kAttributeVec4f:
        return codec->codeVec4f("value", static_cast<ZMath::Vec4f*>(storage));
    case kAttributeQuat4f:
        return codec->codeQuat4f("value", static_cast<ZMath::Quat4f*>(storage));
    case kAttributeColor4b:
        return codec->codeColor4b("value", static_cast<ZMath::Color4b*>(storage));
    case kAttributeBox3f:
        return codec->codeBox3f("value", static_cast<ZMath::Box3f*>(storage));
    case kAttributeBox2f: {
        auto* box = static_cast<ZMath::Box2f*>(storage);
        // Stored as two corners; the second is skipped once the first fails.
        result = codec->codeVec2f("min", &box->min);
        return ZUtils::succeeded(result) ? codec->codeVec2f("max", &box->max) : result;
    }
    case kAttributeUUID:
        return codec->codeUUID("value", static_cast<ZUtils::UUID*>(storage));
    case kAttributeMatrix4f: {
        ZMath::Matrix4f* matrix = static_cast<ZMath::Matrix4f*>(storage);
        static const char* const kRows[] = {"row0", "row1", "row2", "row3"};
        // The result still holds the success of "type", which lets the loop begin; the first row
        // that fails ends it and its result is returned.
        for (unsigned row = 0; row < 4 && ZUtils::succeeded(result); ++row)
            result = codec->codeVec4f(kRows[row], &(*matrix)[row]);
        return result;
    }
    default:
        return ZUtils::kSuccess;
    }
}

} // namespace ZShell
