// The defaults every input attribute shares: a read-only value source with an id and a
// slot, which no generator drives and which tells no owner about changes. Reads of
// vectors and other kinds answer kNotImplemented, writes are refused (kFailure).
// `Base` is the implementation template over the attribute interface (Implement<...>
// or ImplementAggregatable<...>); the classes override what they give.
#pragma once

#include <stdint.h>

#include "zshell/Attribute.h"
#include "zshell/WriteRefusingAttribute.h"
#include "zutils/Implement.h"

namespace ZInput {

template <class Base>
class AttrBase : public ZShell::WriteRefusingAttribute<Base> {
public:
    using ZShell::WriteRefusingAttribute<Base>::WriteRefusingAttribute;

    bool getBool() override { return this->getFloat() > 0.0f; }
    uint32_t getUInt() override { return 0; }
    int32_t getInt() override { return 0; }
    float getFloat() override { return 0.0f; }
    ZUtils::Result getVec2f(ZMath::Vec2<float>&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getVec3f(ZMath::Vec3<float>&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getVec4f(ZMath::Vec4f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getQuat4f(ZMath::Quat4f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getColor4b(ZMath::Color4b&) override { return ZUtils::kNotImplemented; }
    const ZMath::Matrix4f* getMatrix4f() override { return &ZMath::Matrix4f::identity; }
    ZUtils::Result getBox3f(ZMath::Box3f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getBox2f(ZMath::Box2f&) override { return ZUtils::kNotImplemented; }
    const char* getString() override { return nullptr; }
    ZUtils::Result getUUID(ZUtils::UUID&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getUnknown(const ZUtils::UUID&, void** out) override
    {
        if (out)
            *out = nullptr;
        return ZUtils::kNotImplemented;
    }

    uint32_t getId() override { return mId; }
    uint32_t getSlot() override { return mSlot; }
    bool isReadOnly() override { return true; }
    ZUtils::Result setId(uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result setSlot(uint32_t) override { return ZUtils::kFailure; }

    ZUtils::Result setGenerator(ZShell::ValueGenerator*) override { return ZUtils::kFailure; }
    ZUtils::Result getGenerator(ZShell::ValueGenerator** out) override
    {
        if (out)
            *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result update() override { return ZUtils::kFailure; }
    bool hasGenerator() override { return false; }
    ZUtils::Result setOwner(ZShell::AttributeOwner*) override { return ZUtils::kFailure; }

protected:
    uint32_t mId = 0;
    uint32_t mSlot = 0;
};

// The dead zone: raw values within ±deadZone read 0, the rest is stretched so that a
// raw ±1 still reads ±1. A dead zone of 1 or more would divide by zero or by a
// negative number: it is kept just below 1, so everything but the extremes reads 0.
float applyDeadZone(float raw, float deadZone);
// Keeps a new dead zone; a negative one (or not a number) is refused with
// kInvalidData and the old one stays: it would make a centred axis read non-zero.
ZUtils::Result storeDeadZone(float& kept, float deadZone);

} // namespace ZInput
