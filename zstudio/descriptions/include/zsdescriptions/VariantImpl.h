// The host's variant: one typed value of a ValueKind (a number, flag, text, id,
// vector, quaternion, matrix, box or object), which editor hosts register as their
// Variant class. Reading another kind than the one held fails, except that floats and
// unsigned numbers read as each other.
#pragma once

#include <stdint.h>

#include <string>

#include "zsdescriptions/HostControls.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class VariantImpl final : public ZUtils::Implement<Variant> {
public:
    uint32_t getType() override { return mType; }
    ZUtils::Result setFloat(float value) override { return store(kFloat, mFloat, value); }
    ZUtils::Result setUInt(uint32_t value) override { return store(kUInt, mUInt, value); }
    ZUtils::Result assign(Variant* other) override;
    ZUtils::Result getFloat(float* out) override;
    ZUtils::Result getUInt(uint32_t* out) override;
    // Exactly equal: same kind and same value (objects by identity).
    bool equals(Variant* other) override;
    ZUtils::Result setText(const char* text) override { return store(kText, mText, std::string(text ? text : "")); }
    ZUtils::Result getText(const char** out) override
    {
        return answer(out, mType == kText ? mText.c_str() : nullptr, mType == kText);
    }
    ZUtils::Result setVec2(const ZMath::Vec2<float>& value) override { return store(kVec2, mVec2, value); }
    ZUtils::Result getVec2(ZMath::Vec2<float>* out) override { return answer(out, mVec2, mType == kVec2); }
    ZUtils::Result setObject(ZUtils::Unknown* object) override
    {
        return store(kObject, mObject, ZUtils::Ptr<ZUtils::Unknown>(object));
    }
    ZUtils::Result getObject(ZUtils::Unknown** out) override;
    ZUtils::Result setInt(int32_t value) override { return store(kInt, mInt, value); }
    ZUtils::Result getInt(int32_t* out) override { return answer(out, mInt, mType == kInt); }
    ZUtils::Result setBool(bool value) override { return store(kBool, mInt, value ? 1 : 0); }
    ZUtils::Result getBool(bool* out) override { return answer(out, mInt != 0, mType == kBool); }
    ZUtils::Result setVec3(const ZMath::Vec3<float>& value) override
    {
        return store(kVec3, mMatrix[0], ZMath::Vec4f(value.x, value.y, value.z, 0.0f));
    }
    ZUtils::Result getVec3(ZMath::Vec3<float>* out) override
    {
        return answer(out, ZMath::Vec3<float>(mMatrix[0].x, mMatrix[0].y, mMatrix[0].z), mType == kVec3);
    }
    ZUtils::Result setVec4(const ZMath::Vec4f& value) override { return store(kVec4, mMatrix[0], value); }
    ZUtils::Result getVec4(ZMath::Vec4f* out) override { return answer(out, mMatrix[0], mType == kVec4); }
    ZUtils::Result setMatrix(const ZMath::Matrix4f& value) override { return store(kMatrix, mMatrix, value); }
    ZUtils::Result getMatrix(ZMath::Matrix4f* out) override;
    ZUtils::Result setInt8(int8_t value) override { return store(kInt8, mInt, static_cast<int32_t>(value)); }
    ZUtils::Result getInt8(int8_t* out) override { return answer(out, static_cast<int8_t>(mInt), mType == kInt8); }
    ZUtils::Result setUInt8(uint8_t value) override { return store(kUInt8, mUInt, static_cast<uint32_t>(value)); }
    ZUtils::Result getUInt8(uint8_t* out) override { return answer(out, static_cast<uint8_t>(mUInt), mType == kUInt8); }
    ZUtils::Result setUUID(const ZUtils::UUID& value) override { return store(kUUID, mUUID, value); }
    ZUtils::Result getUUID(ZUtils::UUID* out) override { return answer(out, mUUID, mType == kUUID); }
    ZUtils::Result setQuat(const ZMath::Quat4f& value) override { return store(kQuat, mMatrix[0], value.vec()); }
    ZUtils::Result getQuat(ZMath::Quat4f* out) override;
    ZUtils::Result setBox2(const ZMath::Box2f& value) override
    {
        return store(kBox2, mMatrix[0], ZMath::Vec4f(value.min.x, value.min.y, value.max.x, value.max.y));
    }
    ZUtils::Result getBox2(ZMath::Box2f* out) override;
    ZUtils::Result setBox3(const ZMath::Box3f& value) override;
    ZUtils::Result getBox3(ZMath::Box3f* out) override;
    ZUtils::Result clone(Variant** out) override;

private:
    void clear(uint32_t type);
    // Holds a value of the kind in the field.
    template <class F, class V>
    ZUtils::Result store(uint32_t type, F& field, const V& value)
    {
        clear(type);
        field = value;
        return ZUtils::kSuccess;
    }
    // Hands out the value; kFailure (the value handed out all the same) when the kind
    // held is not the one asked for.
    template <class T, class V>
    static ZUtils::Result answer(T* out, const V& value, bool held)
    {
        *out = value;
        return held ? ZUtils::kSuccess : ZUtils::kFailure;
    }

    uint32_t mType = kEmpty;
    float mFloat = 0;
    uint32_t mUInt = 0;
    int32_t mInt = 0;
    std::string mText;
    ZMath::Vec2<float> mVec2{0.0f, 0.0f};
    ZUtils::UUID mUUID{};
    // Vectors, quaternions and boxes are kept in the first rows of the matrix.
    ZMath::Matrix4f mMatrix{ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f)};
    ZUtils::Ptr<ZUtils::Unknown> mObject;
};

} // namespace ZStudio
