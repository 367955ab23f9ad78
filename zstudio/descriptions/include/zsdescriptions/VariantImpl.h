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
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setUInt(uint32_t value) override;
    ZUtils::Result assign(Variant* other) override;
    ZUtils::Result getFloat(float* out) override;
    ZUtils::Result getUInt(uint32_t* out) override;
    // Exactly equal: same kind and same value (objects by identity).
    bool equals(Variant* other) override;
    ZUtils::Result setText(const char* text) override;
    ZUtils::Result getText(const char** out) override;
    ZUtils::Result setVec2(const ZMath::Vec2<float>& value) override;
    ZUtils::Result getVec2(ZMath::Vec2<float>* out) override;
    ZUtils::Result setObject(ZUtils::Unknown* object) override;
    ZUtils::Result getObject(ZUtils::Unknown** out) override;
    ZUtils::Result setInt(int32_t value) override;
    ZUtils::Result getInt(int32_t* out) override;
    ZUtils::Result setBool(bool value) override;
    ZUtils::Result getBool(bool* out) override;
    ZUtils::Result setVec3(const ZMath::Vec3<float>& value) override;
    ZUtils::Result getVec3(ZMath::Vec3<float>* out) override;
    ZUtils::Result setVec4(const ZMath::Vec4f& value) override;
    ZUtils::Result getVec4(ZMath::Vec4f* out) override;
    ZUtils::Result setMatrix(const ZMath::Matrix4f& value) override;
    ZUtils::Result getMatrix(ZMath::Matrix4f* out) override;
    ZUtils::Result setInt8(int8_t value) override;
    ZUtils::Result getInt8(int8_t* out) override;
    ZUtils::Result setUInt8(uint8_t value) override;
    ZUtils::Result getUInt8(uint8_t* out) override;
    ZUtils::Result setUUID(const ZUtils::UUID& value) override;
    ZUtils::Result getUUID(ZUtils::UUID* out) override;
    ZUtils::Result setQuat(const ZMath::Quat4f& value) override;
    ZUtils::Result getQuat(ZMath::Quat4f* out) override;
    ZUtils::Result setBox2(const ZMath::Box2f& value) override;
    ZUtils::Result getBox2(ZMath::Box2f* out) override;
    ZUtils::Result setBox3(const ZMath::Box3f& value) override;
    ZUtils::Result getBox3(ZMath::Box3f* out) override;
    ZUtils::Result clone(Variant** out) override;

private:
    void clear(uint32_t type);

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
