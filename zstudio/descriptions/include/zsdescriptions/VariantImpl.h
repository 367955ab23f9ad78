// The host's variant: one typed value (a number, flag, text, vector, matrix or
// object), which editor hosts register as their Variant class. Reading another kind
// than the one held fails, except that floats and unsigned numbers read as each other.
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

private:
    void clear(uint32_t type);

    uint32_t mType = kEmpty;
    float mFloat = 0;
    uint32_t mUInt = 0;
    int32_t mInt = 0;
    std::string mText;
    ZMath::Vec2<float> mVec2{0.0f, 0.0f};
    ZMath::Matrix4f mMatrix{ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f)};
    ZUtils::Ptr<ZUtils::Unknown> mObject;
};

} // namespace ZStudio
