// Attributes: typed values of objects, addressed by a symbol id and a slot number,
// that tools and bindings read and set without knowing the object's class, and that a
// value generator can drive.
//
//     ZShell::CAttribute speed;                       // a free-standing attribute
//     speed->setFloat(2.5f);
//     speed->getString();                             // "2.500000"
//     ZMath::Vec3<float> v;
//     speed->getVec3f(v);                             // (2.5, 2.5, 2.5)
//
// Every attribute holds one value kind (AttributeKind) and converts it on request to
// every other kind. Objects that offer attributes implement AttributeProvider; the
// owner of member-bound attributes implements AttributeOwner and is told of changes.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZShell {

// The value kinds: the code getType gives and that stored attributes keep.
enum AttributeKind : uint32_t {
    kAttributeBool = 0,
    kAttributeInt = 1,
    kAttributeUInt = 2,
    kAttributeFloat = 3,
    kAttributeVec2f = 4,
    kAttributeVec3f = 5,
    kAttributeVec4f = 6,
    kAttributeQuat4f = 7,
    kAttributeColor4b = 8,
    kAttributeMatrix4f = 9,
    kAttributeBox3f = 10,
    kAttributeBox2f = 11,
    kAttributeString = 12,
    kAttributeObject = 13,
    kAttributeUUID = 14,
};

// An attribute has no such symbol id and slot (AttributeProvider::getAttribute).
inline constexpr ZUtils::Result kNoSuchAttribute = ZUtils::resultCode(0x80040201);
// A read-only attribute refuses to be set.
inline constexpr ZUtils::Result kAttributeReadOnly = ZUtils::resultCode(0x80040202);

// A source of typed values: each getter gives the value converted to that kind.
class ValueGenerator : public ZUtils::Unknown {
public:
    Z_INTERFACE(ValueGenerator, ZUtils::Unknown, "{CB589D2A-94AC-11D9-97C2-001111249366}");

    virtual uint32_t getType() = 0;
    virtual bool getBool() = 0;
    virtual uint32_t getUInt() = 0;
    virtual int32_t getInt() = 0;
    virtual float getFloat() = 0;
    virtual ZUtils::Result getVec2f(ZMath::Vec2<float>& out) = 0;
    virtual ZUtils::Result getVec3f(ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result getVec4f(ZMath::Vec4f& out) = 0;
    virtual ZUtils::Result getQuat4f(ZMath::Quat4f& out) = 0;
    virtual ZUtils::Result getColor4b(ZMath::Color4b& out) = 0;
    // Valid while the value is unchanged.
    virtual const ZMath::Matrix4f* getMatrix4f() = 0;
    virtual ZUtils::Result getBox3f(ZMath::Box3f& out) = 0;
    virtual ZUtils::Result getBox2f(ZMath::Box2f& out) = 0;
    // Valid until the next getString or set.
    virtual const char* getString() = 0;
    virtual ZUtils::Result getUUID(ZUtils::UUID& out) = 0;
    // The held object's `iid` interface with a reference (null and 0 when none is
    // held); kFailure when the value is not an object.
    virtual ZUtils::Result getUnknown(const ZUtils::UUID& iid, void** out) = 0;
};

class AttributeOwner;

class Attribute : public ValueGenerator {
public:
    Z_INTERFACE(Attribute, ValueGenerator, "{AC602340-975F-11D8-9DDC-02004C4F4F50}");

    // The symbol id and slot that address the attribute on its object.
    virtual uint32_t getId() = 0;
    virtual uint32_t getSlot() = 0;
    virtual bool isReadOnly() = 0;
    virtual ZUtils::Result setId(uint32_t id) = 0;
    virtual ZUtils::Result setSlot(uint32_t slot) = 0;
    // Each setter makes the value of its kind.
    virtual ZUtils::Result setBool(bool value) = 0;
    virtual ZUtils::Result setUInt(uint32_t value) = 0;
    virtual ZUtils::Result setInt(int32_t value) = 0;
    virtual ZUtils::Result setFloat(float value) = 0;
    virtual ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) = 0;
    virtual ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) = 0;
    virtual ZUtils::Result setVec4f(const ZMath::Vec4f& value) = 0;
    virtual ZUtils::Result setQuat4f(const ZMath::Quat4f& value) = 0;
    virtual ZUtils::Result setColor4b(const ZMath::Color4b& value) = 0;
    virtual ZUtils::Result setMatrix4f(const ZMath::Matrix4f& value) = 0;
    virtual ZUtils::Result setBox3f(const ZMath::Box3f& value) = 0;
    virtual ZUtils::Result setBox2f(const ZMath::Box2f& value) = 0;
    virtual ZUtils::Result setUUID(const ZUtils::UUID& value) = 0;
    virtual ZUtils::Result setString(const char* value) = 0;
    // Holds the object with a reference (null allowed).
    virtual ZUtils::Result setUnknown(ZUtils::Unknown* value) = 0;
    // Binds a value generator (null unbinds); update pulls its value.
    virtual ZUtils::Result setGenerator(ValueGenerator* generator) = 0;
    virtual ZUtils::Result getGenerator(ValueGenerator** out) = 0;
    virtual ZUtils::Result update() = 0;
    virtual bool hasGenerator() = 0;
    virtual ZUtils::Result setOwner(AttributeOwner* owner) = 0;
};

// An object that offers attributes.
class AttributeProvider : public ZUtils::Unknown {
public:
    Z_INTERFACE(AttributeProvider, ZUtils::Unknown, "{BBCA52E7-B94D-11D8-8853-000A3A50670E}");

    // The attribute with a reference; kNoSuchAttribute when the object has none.
    virtual ZUtils::Result getAttribute(uint32_t id, uint32_t slot, Attribute** out) = 0;
    // A new collector holding all the object's attributes.
    virtual ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) = 0;
};

// Told by attributes about themselves.
class AttributeOwner : public ZUtils::Unknown {
public:
    Z_INTERFACE(AttributeOwner, ZUtils::Unknown, "{12E67880-BC71-11D9-A3EB-00A0C9302C7B}");

    virtual ZUtils::Result attributeAdded(uint32_t id, uint32_t slot, Attribute* attribute) = 0;
    virtual ZUtils::Result attributeRemoved(uint32_t id, uint32_t slot, Attribute* attribute) = 0;
    virtual ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, Attribute* attribute) = 0;
};

// A handle that creates a new free-standing attribute (the bool false, id 0, slot 0).
// The class also stores itself (ZIO::Persistent) and can be aggregated.
class CAttribute : public ZUtils::Ptr<Attribute> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{3F70C410-A274-11D8-9DDC-02004C4F4F50}");
    CAttribute() : Ptr(kCLSID) {}
};

} // namespace ZShell
