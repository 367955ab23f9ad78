// The field object: an id and one value of one kind.
#pragma once

#include <initializer_list>

#include "zmessage/Field.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZMessage {

class FieldImpl : public ZUtils::Implement<Field> {
public:
    FieldImpl();

    uint32_t getType() override { return mKind; }
    bool getBool() override;
    uint32_t getUInt() override;
    int32_t getInt() override;
    float getFloat() override;
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;
    ZUtils::Result getVec4f(ZMath::Vec4f& out) override;
    ZUtils::Result getQuat4f(ZMath::Quat4f& out) override;
    ZUtils::Result getColor4b(ZMath::Color4b& out) override;
    ZUtils::Result getUUID(ZUtils::UUID& out) override;
    ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) override;

    uint32_t getId() override { return mId; }
    ZUtils::Result setId(uint32_t id) override { return ZUtils::setMember(mId, id); }

    ZUtils::Result setBool(bool value) override;
    ZUtils::Result setUInt(uint32_t value) override;
    ZUtils::Result setInt(int32_t value) override;
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override;
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override;
    ZUtils::Result setVec4f(const ZMath::Vec4f& value) override;
    ZUtils::Result setQuat4f(const ZMath::Quat4f& value) override;
    ZUtils::Result setColor4b(const ZMath::Color4b& value) override;
    ZUtils::Result setUUID(const ZUtils::UUID& value) override;
    ZUtils::Result setObject(ZUtils::Unknown* object) override;

private:
    // Drops the held object (if any) and records the new kind.
    void setKind(uint32_t kind);
    // Records the kind of a float vector field and stores its components in order.
    ZUtils::Result setFloats(uint32_t kind, std::initializer_list<float> components);
    // The value of a bool, int, uint or float field as a double (0 for other kinds).
    double numeric() const;

    uint32_t mId = 0;
    uint32_t mKind = KindBool;
    union {
        bool mBool;
        int32_t mInt;
        uint32_t mUInt;
        float mFloat;
        float mFloats[4]; // Vec2f, Vec3f, Vec4f and Quat4f components in order
        uint32_t mColor;  // 0xAARRGGBB
        ZUtils::UUID mUUID;
    };
    ZUtils::Ptr<ZUtils::Unknown> mObject;
};

} // namespace ZMessage
