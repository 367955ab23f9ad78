// One value of any attribute kind, with the conversions to every other kind, the
// text forms and the stored form.
#pragma once

#include <stdint.h>

#include "zshell/Attribute.h"
#include "zutils/String.h"

namespace ZIO {
class Codec;
}

namespace ZShell {

class AttributeValue {
public:
    AttributeValue() = default;
    ~AttributeValue() { reset(); }
    AttributeValue(const AttributeValue&) = delete;
    AttributeValue& operator=(const AttributeValue&) = delete;

    uint32_t kind() const { return mKind; }

    // Frees what the current kind holds (block or object); kinds 0 to 3 keep their word.
    void reset();

    // Each setter resets, sets the kind and stores the value.
    void setBool(bool value);
    void setUInt(uint32_t value);
    void setInt(int32_t value);
    void setFloat(float value);
    void setVec2f(const ZMath::Vec2<float>& value);
    void setVec3f(const ZMath::Vec3<float>& value);
    void setVec4f(const ZMath::Vec4f& value);
    void setQuat4f(const ZMath::Quat4f& value);
    void setColor4b(const ZMath::Color4b& value);
    void setMatrix4f(const ZMath::Matrix4f& value);
    void setBox3f(const ZMath::Box3f& value);
    void setBox2f(const ZMath::Box2f& value);
    void setUUID(const ZUtils::UUID& value);
    void setString(const char* value);
    void setUnknown(ZUtils::Unknown* value);

    // The value converted to each kind.
    bool getBool() const;
    uint32_t getUInt() const;
    int32_t getInt() const;
    float getFloat() const;
    ZMath::Vec2<float> getVec2f() const;
    ZMath::Vec3<float> getVec3f() const;
    ZMath::Vec4f getVec4f() const;
    ZMath::Quat4f getQuat4f() const;
    ZMath::Color4b getColor4b() const;
    const ZMath::Matrix4f* getMatrix4f() const;
    ZMath::Box3f getBox3f() const;
    ZMath::Box2f getBox2f() const;
    ZUtils::UUID getUUID() const;
    ZUtils::Result getUnknown(const ZUtils::UUID& iid, void** out) const;
    // The text form; valid until the next getString or set.
    const char* getString();

    // Pulls a value of the current kind from the generator (kinds 11 and 12 stay).
    void update(ValueGenerator* generator);

    // Codes the kind ("type") and the value fields of the stored form at `version`
    // (1: a text or a flat box stores no value); reading resets first and refuses an
    // unknown kind.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version);

private:
    // Resets, then takes the kind (with no block yet).
    void become(uint32_t kind);
    // The block of a kind that keeps its value in one (kinds 4 to 11 and 14), made
    // for the current kind when missing (zeroed); null when no memory can be had.
    void* block();
    // The block's value, or all zeros without a block.
    template <class T>
    T blockValue() const;
    template <class T>
    void storeBlock(uint32_t kind, const T& value);
    // Lets the generator write the block (made when missing) as a T.
    template <class T>
    void generateBlock(ValueGenerator* generator, ZUtils::Result (ValueGenerator::*get)(T&));

    uint32_t mKind = kAttributeBool;
    // Kinds 0 to 3 keep their value in the word (a bool in its lowest byte, a float as
    // its bits), kind 13 its object (one reference), the kinds with a block a pointer
    // to it.
    union {
        void* mBlock = nullptr;
        uint32_t mWord;
        ZUtils::Unknown* mObject;
    };
    ZUtils::String mText;
};

} // namespace ZShell
