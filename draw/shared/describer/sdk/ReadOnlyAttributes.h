// The read-only attributes the describer hands out: one fixed value each, addressed by
// the state's identifier (slot 0), with no owner. Every write, setId and update is
// refused with kFailure (setSlot with kNotImplemented) and nothing is raised; readings
// of kinds the attribute does not hold give zeros (the identity matrix, no text), or
// kFailure with nothing written for the vector, box, UUID and object kinds.
#pragma once

#include <stdint.h>

#include "zattributes/TypedAttributes.h"
#include "zshell/WriteRefusingAttribute.h"

namespace ZDraw {

class ROAttribute : public ZShell::WriteRefusingAttribute<ZShell::AttributeBase> {
public:
    // A matrix attribute needs nothing more: its reading is the identity.
    ROAttribute(uint32_t id, uint32_t type) : WriteRefusingAttribute(id, 0, type, true, nullptr) {}

    ZUtils::Result getVec2f(ZMath::Vec2<float>&) override { return ZUtils::kFailure; }
    ZUtils::Result getVec3f(ZMath::Vec3<float>&) override { return ZUtils::kFailure; }
    ZUtils::Result getVec4f(ZMath::Vec4f&) override { return ZUtils::kFailure; }
    ZUtils::Result getQuat4f(ZMath::Quat4f&) override { return ZUtils::kFailure; }
    ZUtils::Result getColor4b(ZMath::Color4b&) override { return ZUtils::kFailure; }
    ZUtils::Result getBox3f(ZMath::Box3f&) override { return ZUtils::kFailure; }
    ZUtils::Result getBox2f(ZMath::Box2f&) override { return ZUtils::kFailure; }
    ZUtils::Result getUUID(ZUtils::UUID&) override { return ZUtils::kFailure; }
    ZUtils::Result getUnknown(const ZUtils::UUID&, void**) override { return ZUtils::kFailure; }

    ZUtils::Result update() override { return ZUtils::kFailure; }

protected:
    // No generator is ever bound (the attribute is read-only) and no member is held.
    bool pull(ZShell::ValueGenerator*) override { return false; }
    void forgetMember() override {}
};

class BoolAttribute : public ROAttribute {
public:
    BoolAttribute(uint32_t id, bool value) : ROAttribute(id, ZShell::kAttributeBool), mValue(value) {}
    bool getBool() override { return mValue; }

private:
    bool mValue;
};

// An unsigned value under the integer kind: getInt gives its 32 bits, getUInt 0.
class UIntAttribute : public ROAttribute {
public:
    UIntAttribute(uint32_t id, uint32_t value) : ROAttribute(id, ZShell::kAttributeInt), mValue(value) {}
    int32_t getInt() override { return static_cast<int32_t>(mValue); }

private:
    uint32_t mValue;
};

class FloatAttribute : public ROAttribute {
public:
    FloatAttribute(uint32_t id, float value) : ROAttribute(id, ZShell::kAttributeFloat), mValue(value) {}
    float getFloat() override { return mValue; }

private:
    float mValue;
};

// getFloat gives the first component.
class Vec4fAttribute : public ROAttribute {
public:
    Vec4fAttribute(uint32_t id, const ZMath::Vec4f& value) : ROAttribute(id, ZShell::kAttributeVec4f), mValue(value) {}
    float getFloat() override { return mValue.x; }
    ZUtils::Result getVec4f(ZMath::Vec4f& out) override
    {
        out = mValue;
        return ZUtils::kSuccess;
    }

private:
    ZMath::Vec4f mValue;
};

} // namespace ZDraw
