// The writes of an attribute that takes none: every set of a value answers kFailure,
// nothing raised. `Base` is the attribute's implementation base (over
// ZShell::Attribute); the class adds its reads and the rest of the attribute.
#pragma once

#include <stdint.h>

#include "zshell/Attribute.h"

namespace ZShell {

template <class Base>
class WriteRefusingAttribute : public Base {
public:
    using Base::Base;

    ZUtils::Result setBool(bool) override { return ZUtils::kFailure; }
    ZUtils::Result setUInt(uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result setInt(int32_t) override { return ZUtils::kFailure; }
    ZUtils::Result setFloat(float) override { return ZUtils::kFailure; }
    ZUtils::Result setVec2f(const ZMath::Vec2<float>&) override { return ZUtils::kFailure; }
    ZUtils::Result setVec3f(const ZMath::Vec3<float>&) override { return ZUtils::kFailure; }
    ZUtils::Result setVec4f(const ZMath::Vec4f&) override { return ZUtils::kFailure; }
    ZUtils::Result setQuat4f(const ZMath::Quat4f&) override { return ZUtils::kFailure; }
    ZUtils::Result setColor4b(const ZMath::Color4b&) override { return ZUtils::kFailure; }
    ZUtils::Result setMatrix4f(const ZMath::Matrix4f&) override { return ZUtils::kFailure; }
    ZUtils::Result setBox3f(const ZMath::Box3f&) override { return ZUtils::kFailure; }
    ZUtils::Result setBox2f(const ZMath::Box2f&) override { return ZUtils::kFailure; }
    ZUtils::Result setUUID(const ZUtils::UUID&) override { return ZUtils::kFailure; }
    ZUtils::Result setString(const char*) override { return ZUtils::kFailure; }
    ZUtils::Result setUnknown(ZUtils::Unknown*) override { return ZUtils::kFailure; }
};

} // namespace ZShell
