// Typed attributes: ZShell::Attribute over one member variable of an engine object.
//
//     float mWeight = 1.0f;
//     ZUtils::Ptr<ZShell::Attribute> weight;
//     weight = ZUtils::make<ZShell::FloatAttribute>(kWeightSymbol, 0, &mWeight, false, owner);
//     weight->setInt(2);                    // mWeight == 2.0f, owner told
//     weight->setGenerator(playout);        // weight->update() pulls the playout's value
//
// Each class reads its member as every value kind and accepts the writes its kind can
// take (others answer kFailure); a read-only attribute refuses every write and every
// generator with kAttributeReadOnly, raised in the log category "shellhelp". The owner
// (not counted) is told when the attribute is made, changed and destroyed.
//
// The code is a static library that every library exposing attributes links into
// itself (hidden), so each library has its own copy of these classes.
//
// What is where:
//   AttributeKey         the key of attributes: symbol id, then slot
//   AttributeBase        id, slot, kind, owner, generator, read-only flag; default reads
//   MemberAttribute      the shape shared by the classes over a member variable
//   Scalar kinds         ScalarAttribute; Bool, Int, UInt, SizeT, SymbolID and Float
//   Vector kinds         FloatLanesAttribute under TwoOrThreeFloatAttribute with Vec2f and
//                        Vec3f, and FourFloatAttribute with Vec4f and Quat4f
//   Other members        Matrix4f, Box3f, Box2f, String and UUID attributes
//   UnkAttribute         the object attribute, holding a counted object
//   MappedAttribute      another attribute under an id and slot of its own
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "zshell/Attribute.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZShell {

// What attributes are keyed by: ordered by symbol id, then slot.
struct AttributeKey {
    uint32_t id;
    uint32_t slot;

    bool operator==(const AttributeKey& other) const = default;
    bool operator<(const AttributeKey& other) const { return id != other.id ? id < other.id : slot < other.slot; }
};

// The part every typed attribute shares: id, slot, kind, owner, generator and the
// read-only flag. A kind's reads default to zeros (the identity for quaternions and
// matrices, null for texts) and its writes are refused unless the class takes them.
class AttributeBase : public ZUtils::Implement<Attribute> {
public:
    // Tells the owner (when given) attributeAdded.
    AttributeBase(uint32_t id, uint32_t slot, uint32_t type, bool readOnly, AttributeOwner* owner);
    // Tells the owner attributeRemoved and releases the generator.
    ~AttributeBase() override;
    AttributeBase(const AttributeBase&) = delete;
    AttributeBase& operator=(const AttributeBase&) = delete;

    uint32_t getType() override { return mType; }
    bool getBool() override { return false; }
    uint32_t getUInt() override { return 0; }
    int32_t getInt() override { return 0; }
    float getFloat() override { return 0.0f; }
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;
    ZUtils::Result getVec4f(ZMath::Vec4f& out) override;
    ZUtils::Result getQuat4f(ZMath::Quat4f& out) override;
    ZUtils::Result getColor4b(ZMath::Color4b& out) override;
    const ZMath::Matrix4f* getMatrix4f() override;
    ZUtils::Result getBox3f(ZMath::Box3f& out) override;
    ZUtils::Result getBox2f(ZMath::Box2f& out) override;
    const char* getString() override { return nullptr; }
    ZUtils::Result getUUID(ZUtils::UUID& out) override;
    ZUtils::Result getUnknown(const ZUtils::UUID& iid, void** out) override;

    uint32_t getId() override { return mId; }
    uint32_t getSlot() override { return mSlot; }
    bool isReadOnly() override { return mReadOnly; }
    // A member-bound attribute keeps its id and slot: kFailure and kNotImplemented.
    ZUtils::Result setId(uint32_t id) override;
    ZUtils::Result setSlot(uint32_t slot) override;

    ZUtils::Result setBool(bool value) override;
    ZUtils::Result setUInt(uint32_t value) override;
    ZUtils::Result setInt(int32_t value) override;
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override;
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override;
    ZUtils::Result setVec4f(const ZMath::Vec4f& value) override;
    ZUtils::Result setQuat4f(const ZMath::Quat4f& value) override;
    ZUtils::Result setColor4b(const ZMath::Color4b& value) override;
    ZUtils::Result setMatrix4f(const ZMath::Matrix4f& value) override;
    ZUtils::Result setBox3f(const ZMath::Box3f& value) override;
    ZUtils::Result setBox2f(const ZMath::Box2f& value) override;
    ZUtils::Result setUUID(const ZUtils::UUID& value) override;
    ZUtils::Result setString(const char* value) override;
    ZUtils::Result setUnknown(ZUtils::Unknown* value) override;

    // Tells the owner before a different generator (or none) is bound.
    ZUtils::Result setGenerator(ValueGenerator* generator) override;
    ZUtils::Result getGenerator(ValueGenerator** out) override;
    // Pulls the generator's value once; the owner is told when it changed the member.
    ZUtils::Result update() override;
    bool hasGenerator() override { return static_cast<bool>(mGenerator); }
    // Not counted, and nobody is told.
    ZUtils::Result setOwner(AttributeOwner* owner) override;

    // Cuts the attribute off from the object that owns its member, for an owner that
    // goes while others still hold the attribute: the owner is cleared, reads give
    // the defaults and writes are refused from then on.
    void detach();

protected:
    // Step one of every write: kAttributeReadOnly (raised) for a read-only attribute,
    // kFailure when detached, else 0.
    ZUtils::Result checkWritable();
    // A write of a kind the class does not take: kAttributeReadOnly for a read-only
    // attribute, kFailure otherwise (nothing raised, nobody told).
    ZUtils::Result refuse();
    // The owner is told of an accepted write; 0.
    ZUtils::Result changed();
    // Reads the generator with the operation of the attribute's own kind and stores
    // the value; true when the member changed.
    virtual bool pull(ValueGenerator* generator) = 0;
    // Forgets the member: reads give zero values from then on.
    virtual void forgetMember() = 0;

private:
    uint32_t mId;
    uint32_t mSlot;
    uint32_t mType;
    AttributeOwner* mOwner;
    ZUtils::Ptr<ValueGenerator> mGenerator;
    bool mReadOnly;
    bool mAttached = true;
};

// The shared shape of the classes over a member of type T.
template <class T, uint32_t Type>
class MemberAttribute : public AttributeBase {
public:
    MemberAttribute(uint32_t id, uint32_t slot, T* member, bool readOnly, AttributeOwner* owner)
        : AttributeBase(id, slot, Type, readOnly, owner), mMember(member)
    {}

protected:
    T& value() { return *mMember; }
    // Once detached the attribute reads a zero value that nothing writes (every write
    // is refused then).
    void forgetMember() override
    {
        static T zero{};
        mMember = &zero;
    }
    // Checks, stores and tells.
    template <class V>
    ZUtils::Result store(const V& v)
    {
        ZUtils::Result result = checkWritable();
        if (ZUtils::failed(result))
            return result;
        *mMember = v;
        return changed();
    }

private:
    T* mMember;
};

// Bool, integer and float members share their vector and box readings: every
// component is getFloat's value.
template <class T, uint32_t Type>
class ScalarAttribute : public MemberAttribute<T, Type> {
public:
    using MemberAttribute<T, Type>::MemberAttribute;

    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;
    ZUtils::Result getVec4f(ZMath::Vec4f& out) override;
    ZUtils::Result getBox3f(ZMath::Box3f& out) override;
    ZUtils::Result getBox2f(ZMath::Box2f& out) override;
};

extern template class ScalarAttribute<bool, kAttributeBool>;
extern template class ScalarAttribute<int32_t, kAttributeInt>;
extern template class ScalarAttribute<uint32_t, kAttributeUInt>;
extern template class ScalarAttribute<size_t, kAttributeUInt>;
extern template class ScalarAttribute<float, kAttributeFloat>;

class BoolAttribute : public ScalarAttribute<bool, kAttributeBool> {
public:
    using ScalarAttribute::ScalarAttribute;
    bool getBool() override;
    uint32_t getUInt() override;
    int32_t getInt() override;
    float getFloat() override;
    ZUtils::Result setBool(bool value) override { return store(value); }
    ZUtils::Result setUInt(uint32_t value) override { return store(value != 0); }
    ZUtils::Result setInt(int32_t value) override { return store(value != 0); }

protected:
    bool pull(ValueGenerator* generator) override;
};

class IntAttribute : public ScalarAttribute<int32_t, kAttributeInt> {
public:
    using ScalarAttribute::ScalarAttribute;
    bool getBool() override;
    uint32_t getUInt() override;
    int32_t getInt() override;
    float getFloat() override;
    ZUtils::Result getColor4b(ZMath::Color4b& out) override;
    ZUtils::Result setBool(bool value) override { return store(value ? 1 : 0); }
    ZUtils::Result setUInt(uint32_t value) override { return store(static_cast<int32_t>(value)); }
    ZUtils::Result setInt(int32_t value) override { return store(value); }
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setColor4b(const ZMath::Color4b& value) override;

protected:
    bool pull(ValueGenerator* generator) override;
};

// Unsigned 32-bit members: the integer rules read as unsigned.
template <class T>
class UnsignedAttribute : public ScalarAttribute<T, kAttributeUInt> {
public:
    using ScalarAttribute<T, kAttributeUInt>::ScalarAttribute;
    bool getBool() override;
    uint32_t getUInt() override;
    int32_t getInt() override;
    float getFloat() override;
    ZUtils::Result getColor4b(ZMath::Color4b& out) override;
    ZUtils::Result setBool(bool value) override;
    ZUtils::Result setUInt(uint32_t value) override;
    ZUtils::Result setInt(int32_t value) override;
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setColor4b(const ZMath::Color4b& value) override;

protected:
    bool pull(ValueGenerator* generator) override;
};

extern template class UnsignedAttribute<uint32_t>;
extern template class UnsignedAttribute<size_t>;

class UIntAttribute : public UnsignedAttribute<uint32_t> {
public:
    using UnsignedAttribute::UnsignedAttribute;
};

// A size_t member: reads above 2^32 - 1 give 0xFFFFFFFF; writes store 32-bit values.
class SizeTAttribute : public UnsignedAttribute<size_t> {
public:
    using UnsignedAttribute::UnsignedAttribute;
};

// A symbol id: as the unsigned attribute, but neither bool nor colour is taken or
// given, and no name is looked up for getString.
class SymbolIDAttribute : public UnsignedAttribute<uint32_t> {
public:
    using UnsignedAttribute::UnsignedAttribute;
    ZUtils::Result getColor4b(ZMath::Color4b& out) override;
    ZUtils::Result setBool(bool value) override;
    ZUtils::Result setColor4b(const ZMath::Color4b& value) override;
};

class FloatAttribute : public ScalarAttribute<float, kAttributeFloat> {
public:
    using ScalarAttribute::ScalarAttribute;
    bool getBool() override;
    uint32_t getUInt() override;
    int32_t getInt() override;
    float getFloat() override;
    ZUtils::Result getQuat4f(ZMath::Quat4f& out) override;
    ZUtils::Result getColor4b(ZMath::Color4b& out) override;
    ZUtils::Result setBool(bool value) override { return store(value ? 1.0f : 0.0f); }
    ZUtils::Result setUInt(uint32_t value) override { return store(static_cast<float>(value)); }
    ZUtils::Result setInt(int32_t value) override { return store(static_cast<float>(value)); }
    ZUtils::Result setFloat(float value) override { return store(value); }
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override { return store(value.x); }
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override { return store(value.x); }
    ZUtils::Result setVec4f(const ZMath::Vec4f& value) override { return store(value.x); }
    ZUtils::Result setQuat4f(const ZMath::Quat4f& value) override;
    ZUtils::Result setColor4b(const ZMath::Color4b& value) override;

protected:
    bool pull(ValueGenerator* generator) override;
};

// Members of floats from x on (the vectors and the quaternion) read alike as a float
// (x) and as a Vec2f (x, y), and take a colour as its Vec4f.
template <class T, uint32_t Type>
class FloatLanesAttribute : public MemberAttribute<T, Type> {
public:
    using MemberAttribute<T, Type>::MemberAttribute;
    float getFloat() override;
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result setColor4b(const ZMath::Color4b& value) override;
};

extern template class FloatLanesAttribute<ZMath::Vec2<float>, kAttributeVec2f>;
extern template class FloatLanesAttribute<ZMath::Vec3<float>, kAttributeVec3f>;
extern template class FloatLanesAttribute<ZMath::Vec4f, kAttributeVec4f>;
extern template class FloatLanesAttribute<ZMath::Quat4f, kAttributeQuat4f>;

// Two or three floats (x, y and z) read alike for Vec2f and Vec3f members: a missing z
// reads as 0, and a write keeps the lanes the member has.
template <class T, uint32_t Type>
class TwoOrThreeFloatAttribute : public FloatLanesAttribute<T, Type> {
public:
    using FloatLanesAttribute<T, Type>::FloatLanesAttribute;
    bool getBool() override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;
    ZUtils::Result getVec4f(ZMath::Vec4f& out) override;
    // Two floats give (x, y, 0, 0); three the quaternion of the rotation vector.
    ZUtils::Result getQuat4f(ZMath::Quat4f& out) override;
    // Two floats give the colour of (x, y, 0, 0); three that of (x, y, z, 1).
    ZUtils::Result getColor4b(ZMath::Color4b& out) override;
    ZUtils::Result getBox3f(ZMath::Box3f& out) override;
    ZUtils::Result getBox2f(ZMath::Box2f& out) override;
    ZUtils::Result setUInt(uint32_t value) override;
    ZUtils::Result setInt(int32_t value) override;
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override;
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override;
    ZUtils::Result setVec4f(const ZMath::Vec4f& value) override;
    ZUtils::Result setQuat4f(const ZMath::Quat4f& value) override;
};

extern template class TwoOrThreeFloatAttribute<ZMath::Vec2<float>, kAttributeVec2f>;
extern template class TwoOrThreeFloatAttribute<ZMath::Vec3<float>, kAttributeVec3f>;

class Vec2fAttribute : public TwoOrThreeFloatAttribute<ZMath::Vec2<float>, kAttributeVec2f> {
public:
    using TwoOrThreeFloatAttribute::TwoOrThreeFloatAttribute;

protected:
    // A pulled value that compares equal lane by lane changes nothing.
    bool pull(ValueGenerator* generator) override;
};

class Vec3fAttribute : public TwoOrThreeFloatAttribute<ZMath::Vec3<float>, kAttributeVec3f> {
public:
    using TwoOrThreeFloatAttribute::TwoOrThreeFloatAttribute;

protected:
    // A pulled value changes the member unless every lane's difference is +0.
    bool pull(ValueGenerator* generator) override;
};

// Four floats (x, y, z, w) read alike for Vec4f and Quat4f members.
template <class T, uint32_t Type>
class FourFloatAttribute : public FloatLanesAttribute<T, Type> {
public:
    using FloatLanesAttribute<T, Type>::FloatLanesAttribute;
    bool getBool() override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;
    ZUtils::Result getVec4f(ZMath::Vec4f& out) override;
    ZUtils::Result getQuat4f(ZMath::Quat4f& out) override;
    ZUtils::Result getColor4b(ZMath::Color4b& out) override;
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override;
    ZUtils::Result setVec4f(const ZMath::Vec4f& value) override;
    ZUtils::Result setQuat4f(const ZMath::Quat4f& value) override;
};

extern template class FourFloatAttribute<ZMath::Vec4f, kAttributeVec4f>;
extern template class FourFloatAttribute<ZMath::Quat4f, kAttributeQuat4f>;

class Vec4fAttribute : public FourFloatAttribute<ZMath::Vec4f, kAttributeVec4f> {
public:
    using FourFloatAttribute::FourFloatAttribute;
    // (x, y, z, 1).
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override;

protected:
    bool pull(ValueGenerator* generator) override;
};

class Quat4fAttribute : public FourFloatAttribute<ZMath::Quat4f, kAttributeQuat4f> {
public:
    using FourFloatAttribute::FourFloatAttribute;
    // The quaternion of the rotation vector.
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override;

protected:
    bool pull(ValueGenerator* generator) override;
};

class Matrix4fAttribute : public MemberAttribute<ZMath::Matrix4f, kAttributeMatrix4f> {
public:
    using MemberAttribute::MemberAttribute;
    const ZMath::Matrix4f* getMatrix4f() override;
    ZUtils::Result setMatrix4f(const ZMath::Matrix4f& value) override { return store(value); }

protected:
    // Copies the generator's matrix and tells the owner on every update.
    bool pull(ValueGenerator* generator) override;
};

class Box3fAttribute : public MemberAttribute<ZMath::Box3f, kAttributeBox3f> {
public:
    using MemberAttribute::MemberAttribute;
    bool getBool() override;
    ZUtils::Result getBox3f(ZMath::Box3f& out) override;
    ZUtils::Result getBox2f(ZMath::Box2f& out) override;
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override;
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override;
    ZUtils::Result setBox3f(const ZMath::Box3f& value) override { return store(value); }
    ZUtils::Result setBox2f(const ZMath::Box2f& value) override;

protected:
    bool pull(ValueGenerator* generator) override;
};

class Box2fAttribute : public MemberAttribute<ZMath::Box2f, kAttributeBox2f> {
public:
    using MemberAttribute::MemberAttribute;
    bool getBool() override;
    ZUtils::Result getBox3f(ZMath::Box3f& out) override;
    ZUtils::Result getBox2f(ZMath::Box2f& out) override;
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override;
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override;
    ZUtils::Result setBox3f(const ZMath::Box3f& value) override;
    ZUtils::Result setBox2f(const ZMath::Box2f& value) override { return store(value); }

protected:
    bool pull(ValueGenerator* generator) override;
};

class StringAttribute : public MemberAttribute<ZUtils::String, kAttributeString> {
public:
    using MemberAttribute::MemberAttribute;
    bool getBool() override;
    const char* getString() override;
    // A null text stores the empty string.
    ZUtils::Result setString(const char* value) override;

protected:
    bool pull(ValueGenerator* generator) override;
};

class UUIDAttribute : public MemberAttribute<ZUtils::UUID, kAttributeUUID> {
public:
    using MemberAttribute::MemberAttribute;
    // True when the UUID is not the null UUID.
    bool getBool() override;
    ZUtils::Result getUUID(ZUtils::UUID& out) override;
    ZUtils::Result setUUID(const ZUtils::UUID& value) override { return store(value); }

protected:
    bool pull(ValueGenerator* generator) override;
};

// The object attribute (kind kAttributeObject): holds a counted object of its own.
class UnkAttribute : public AttributeBase {
public:
    UnkAttribute(uint32_t id, uint32_t slot, ZUtils::Unknown* object, bool readOnly, AttributeOwner* owner);
    // Releases the object before the owner is told attributeRemoved.
    ~UnkAttribute() override;

    // The object's answer for the interface; with no object, null and 0.
    ZUtils::Result getUnknown(const ZUtils::UUID& iid, void** out) override;
    // The held object's interface id is Unknown's; getColor4b reads getUInt (0).
    ZUtils::Result setUnknown(ZUtils::Unknown* value) override;

protected:
    bool pull(ValueGenerator* generator) override;
    void forgetMember() override;

private:
    ZUtils::Ptr<ZUtils::Unknown> mObject;
};

// Answers under an id and slot of its own for another attribute (the target, counted),
// passing every read and write to it. Its owner is told of every write, generator
// change and update before the target acts.
class MappedAttribute : public ZUtils::Implement<Attribute> {
public:
    // Tells the owner (when given) attributeAdded.
    MappedAttribute(uint32_t id, uint32_t slot, Attribute* target, AttributeOwner* owner);
    // Tells the owner attributeRemoved, then releases the target.
    ~MappedAttribute() override;
    MappedAttribute(const MappedAttribute&) = delete;
    MappedAttribute& operator=(const MappedAttribute&) = delete;

    uint32_t getType() override { return mTarget->getType(); }
    bool getBool() override { return mTarget->getBool(); }
    uint32_t getUInt() override { return mTarget->getUInt(); }
    int32_t getInt() override { return mTarget->getInt(); }
    float getFloat() override { return mTarget->getFloat(); }
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override { return mTarget->getVec2f(out); }
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override { return mTarget->getVec3f(out); }
    ZUtils::Result getVec4f(ZMath::Vec4f& out) override { return mTarget->getVec4f(out); }
    ZUtils::Result getQuat4f(ZMath::Quat4f& out) override { return mTarget->getQuat4f(out); }
    ZUtils::Result getColor4b(ZMath::Color4b& out) override { return mTarget->getColor4b(out); }
    const ZMath::Matrix4f* getMatrix4f() override { return mTarget->getMatrix4f(); }
    ZUtils::Result getBox3f(ZMath::Box3f& out) override { return mTarget->getBox3f(out); }
    ZUtils::Result getBox2f(ZMath::Box2f& out) override { return mTarget->getBox2f(out); }
    const char* getString() override { return mTarget->getString(); }
    ZUtils::Result getUUID(ZUtils::UUID& out) override { return mTarget->getUUID(out); }
    ZUtils::Result getUnknown(const ZUtils::UUID& iid, void** out) override { return mTarget->getUnknown(iid, out); }

    uint32_t getId() override { return mId; }
    uint32_t getSlot() override { return mSlot; }
    bool isReadOnly() override { return mTarget->isReadOnly(); }
    ZUtils::Result setId(uint32_t id) override;
    ZUtils::Result setSlot(uint32_t slot) override;

    ZUtils::Result setBool(bool value) override { return tellOwner()->setBool(value); }
    ZUtils::Result setUInt(uint32_t value) override { return tellOwner()->setUInt(value); }
    ZUtils::Result setInt(int32_t value) override { return tellOwner()->setInt(value); }
    ZUtils::Result setFloat(float value) override { return tellOwner()->setFloat(value); }
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override { return tellOwner()->setVec2f(value); }
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override { return tellOwner()->setVec3f(value); }
    ZUtils::Result setVec4f(const ZMath::Vec4f& value) override { return tellOwner()->setVec4f(value); }
    ZUtils::Result setQuat4f(const ZMath::Quat4f& value) override { return tellOwner()->setQuat4f(value); }
    ZUtils::Result setColor4b(const ZMath::Color4b& value) override { return tellOwner()->setColor4b(value); }
    ZUtils::Result setMatrix4f(const ZMath::Matrix4f& value) override { return tellOwner()->setMatrix4f(value); }
    ZUtils::Result setBox3f(const ZMath::Box3f& value) override { return tellOwner()->setBox3f(value); }
    ZUtils::Result setBox2f(const ZMath::Box2f& value) override { return tellOwner()->setBox2f(value); }
    ZUtils::Result setUUID(const ZUtils::UUID& value) override { return tellOwner()->setUUID(value); }
    ZUtils::Result setString(const char* value) override { return tellOwner()->setString(value); }
    ZUtils::Result setUnknown(ZUtils::Unknown* value) override { return tellOwner()->setUnknown(value); }

    ZUtils::Result setGenerator(ValueGenerator* generator) override { return tellOwner()->setGenerator(generator); }
    ZUtils::Result getGenerator(ValueGenerator** out) override { return mTarget->getGenerator(out); }
    ZUtils::Result update() override { return tellOwner()->update(); }
    bool hasGenerator() override { return mTarget->hasGenerator(); }
    ZUtils::Result setOwner(AttributeOwner* owner) override;

    // The attribute that does the work.
    Attribute* target() const { return mTarget.get(); }

private:
    // Tells the owner that the mapped attribute is about to change; the target, which
    // then takes the change.
    Attribute* tellOwner();

    uint32_t mId;
    uint32_t mSlot;
    ZUtils::Ptr<Attribute> mTarget;
    AttributeOwner* mOwner;
};

} // namespace ZShell
