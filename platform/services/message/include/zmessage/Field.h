// One field of an engine message: a field id and one typed value.
//
//     ZMessage::CField field;                  // a new field object
//     field->setId(5);
//     field->setBool(true);
//     message->addField(field.get());
//
// Most code adds fields through the Message helpers (addIntField, addObjectField ...),
// which make, fill and add the field in one call.
//
// The kind codes are those of the typed attributes (bool 0 ... Color4b 8, object 13,
// UUID 14). The reading operations of slots 3 to 12 (getType to getColor4b) lie in the
// same order as those of a typed value generator, so a reader that knows only that
// order reads a field correctly.
//
// A new field has id 0 and holds the bool false. Every set replaces the value and its
// kind. Reading another kind than the one held: bool, uint, int and float convert into
// one another (a float is truncated toward zero, a non-zero number reads as true);
// every other combination gives false or 0, or, for the getters with an out-argument,
// leaves the argument as it was and returns kWrongKind (not raised).
#pragma once

#include <stdint.h>

#include "zmath/Color.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZMessage {

class Field : public ZUtils::Unknown {
public:
    Z_INTERFACE(Field, ZUtils::Unknown, "{17ABD64E-DF03-43C3-B474-07952A373198}");

    // The kind codes that getType answers.
    enum Kind : uint32_t {
        KindBool = 0,
        KindInt = 1,
        KindUInt = 2,
        KindFloat = 3,
        KindVec2f = 4,
        KindVec3f = 5,
        KindVec4f = 6,
        KindQuat4f = 7,
        KindColor4b = 8,
        KindObject = 13,
        KindUUID = 14,
    };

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
    virtual ZUtils::Result getUUID(ZUtils::UUID& out) = 0;
    // The held object's `iid` interface, with a reference, in `out`: the object's
    // queryInterface result; null and 0 when the field holds no object.
    virtual ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) = 0;

    virtual uint32_t getId() = 0;
    virtual ZUtils::Result setId(uint32_t id) = 0;

    // Each stores the value and its kind and returns 0.
    virtual ZUtils::Result setBool(bool value) = 0;
    virtual ZUtils::Result setUInt(uint32_t value) = 0;
    virtual ZUtils::Result setInt(int32_t value) = 0;
    virtual ZUtils::Result setFloat(float value) = 0;
    virtual ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) = 0;
    virtual ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) = 0;
    virtual ZUtils::Result setVec4f(const ZMath::Vec4f& value) = 0;
    virtual ZUtils::Result setQuat4f(const ZMath::Quat4f& value) = 0;
    virtual ZUtils::Result setColor4b(const ZMath::Color4b& value) = 0;
    virtual ZUtils::Result setUUID(const ZUtils::UUID& value) = 0;
    // Holds the object with a reference (null allowed).
    virtual ZUtils::Result setObject(ZUtils::Unknown* object) = 0;

    // Typed reading of an object field: `field->getObject<ZStore::Database>(db.put())`.
    template <class T>
    ZUtils::Result getObject(T** out)
    {
        return getObject(T::kIID, reinterpret_cast<void**>(out));
    }
};

// A new field object (null, with the creation failure raised, when the engine
// message service is not installed).
class CField : public ZUtils::Ptr<Field> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{81771F50-8F97-11D8-9DDC-02004C4F4F50}");
    CField() : Ptr(kCLSID) {}
};

} // namespace ZMessage
