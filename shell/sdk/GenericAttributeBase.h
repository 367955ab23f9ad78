// The value side of an attribute class: its symbol id, slot and value, answering every
// typed getter and setter of ZShell::Attribute. `Impl` is the component base (its
// reference counting and interface table); the derived class adds the generator and
// owner operations.
#pragma once

#include "AttributeValue.h"
#include "zshell/Attribute.h"

namespace ZShell {

template <class Impl>
class GenericAttributeBase : public Impl {
public:
    using Impl::Impl;

    uint32_t getType() override { return mValue.kind(); }
    bool getBool() override { return mValue.getBool(); }
    uint32_t getUInt() override { return mValue.getUInt(); }
    int32_t getInt() override { return mValue.getInt(); }
    float getFloat() override { return mValue.getFloat(); }
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override { return give(out, mValue.getVec2f()); }
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override { return give(out, mValue.getVec3f()); }
    ZUtils::Result getVec4f(ZMath::Vec4f& out) override { return give(out, mValue.getVec4f()); }
    ZUtils::Result getQuat4f(ZMath::Quat4f& out) override { return give(out, mValue.getQuat4f()); }
    ZUtils::Result getColor4b(ZMath::Color4b& out) override { return give(out, mValue.getColor4b()); }
    const ZMath::Matrix4f* getMatrix4f() override { return mValue.getMatrix4f(); }
    ZUtils::Result getBox3f(ZMath::Box3f& out) override { return give(out, mValue.getBox3f()); }
    ZUtils::Result getBox2f(ZMath::Box2f& out) override { return give(out, mValue.getBox2f()); }
    const char* getString() override { return mValue.getString(); }
    ZUtils::Result getUUID(ZUtils::UUID& out) override { return give(out, mValue.getUUID()); }
    ZUtils::Result getUnknown(const ZUtils::UUID& iid, void** out) override { return mValue.getUnknown(iid, out); }

    uint32_t getId() override { return mId; }
    uint32_t getSlot() override { return mSlot; }
    bool isReadOnly() override { return false; }
    ZUtils::Result setId(uint32_t id) override
    {
        mId = id;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setSlot(uint32_t slot) override
    {
        mSlot = slot;
        return ZUtils::kSuccess;
    }

    // Every set replaces kind and value, gives 0 and tells no owner.
    ZUtils::Result setBool(bool value) override { return done(&AttributeValue::setBool, value); }
    ZUtils::Result setUInt(uint32_t value) override { return done(&AttributeValue::setUInt, value); }
    ZUtils::Result setInt(int32_t value) override { return done(&AttributeValue::setInt, value); }
    ZUtils::Result setFloat(float value) override { return done(&AttributeValue::setFloat, value); }
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override { return done(&AttributeValue::setVec2f, value); }
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override { return done(&AttributeValue::setVec3f, value); }
    ZUtils::Result setVec4f(const ZMath::Vec4f& value) override { return done(&AttributeValue::setVec4f, value); }
    ZUtils::Result setQuat4f(const ZMath::Quat4f& value) override { return done(&AttributeValue::setQuat4f, value); }
    ZUtils::Result setColor4b(const ZMath::Color4b& value) override { return done(&AttributeValue::setColor4b, value); }
    ZUtils::Result setMatrix4f(const ZMath::Matrix4f& value) override
    {
        return done(&AttributeValue::setMatrix4f, value);
    }
    ZUtils::Result setBox3f(const ZMath::Box3f& value) override { return done(&AttributeValue::setBox3f, value); }
    ZUtils::Result setBox2f(const ZMath::Box2f& value) override { return done(&AttributeValue::setBox2f, value); }
    ZUtils::Result setUUID(const ZUtils::UUID& value) override { return done(&AttributeValue::setUUID, value); }
    ZUtils::Result setString(const char* value) override { return done(&AttributeValue::setString, value); }
    ZUtils::Result setUnknown(ZUtils::Unknown* value) override { return done(&AttributeValue::setUnknown, value); }

protected:
    uint32_t mId = 0;
    uint32_t mSlot = 0;
    AttributeValue mValue;

private:
    template <class T>
    static ZUtils::Result give(T& out, const T& value)
    {
        out = value;
        return ZUtils::kSuccess;
    }

    template <class Setter, class T>
    ZUtils::Result done(Setter setter, T&& value)
    {
        (mValue.*setter)(value);
        return ZUtils::kSuccess;
    }
};

} // namespace ZShell
