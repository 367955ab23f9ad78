// The attributes that expose a device's keys, buttons, axes and sticks: each reads the
// device's own state memory on every query, so a poll that refreshes the memory
// refreshes every attribute.
#pragma once

#include <stdint.h>
#include <string.h>

#include "AttrBase.h"
#include "zinput/Device.h"
#include "zmath/Vector.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZInput {

using PlainAttribute = AttrBase<ZUtils::Implement<ZShell::Attribute>>;
using DeadZoneBase = AttrBase<ZUtils::Implement<DeadZoneAttribute>>;

// A key or button: one byte of a state buffer, down when not zero.
class ByteValue final : public PlainAttribute {
public:
    ByteValue(uint32_t id, uint32_t slot, const uint8_t* byte);
    uint32_t getType() override { return ZShell::kAttributeFloat; }
    bool getBool() override { return *mByte != 0; }
    float getFloat() override { return *mByte ? 1.0f : 0.0f; }

private:
    const uint8_t* mByte;
};

// A button: one bit of a 16-bit button word.
class BitValue final : public PlainAttribute {
public:
    BitValue(uint32_t id, uint32_t slot, const uint16_t* word, uint32_t bit);
    uint32_t getType() override { return ZShell::kAttributeFloat; }
    bool getBool() override { return (*mWord >> mBit) & 1u; }
    float getFloat() override { return getBool() ? 1.0f : 0.0f; }

private:
    const uint16_t* mWord;
    uint32_t mBit;
};

// An axis or a trigger: (value - centre) × scale, through the dead zone.
template <class T>
class AnalogueValue final : public DeadZoneBase {
public:
    AnalogueValue(uint32_t id, uint32_t slot, const T* value, int32_t centre = 0, float scale = 1.0f,
                  float deadZone = 0.0f)
        : mValue(value), mCentre(centre), mScale(scale), mDeadZone(deadZone)
    {
        mId = id;
        mSlot = slot;
    }
    uint32_t getType() override { return ZShell::kAttributeFloat; }
    float getRawFloat() override
    {
        T value;
        memcpy(&value, mValue, sizeof value); // state buffers lay values out unaligned
        int64_t offset = static_cast<int64_t>(value) - mCentre;
        return static_cast<float>(static_cast<double>(offset) * mScale);
    }
    float getFloat() override { return applyDeadZone(getRawFloat(), mDeadZone); }
    bool getBool() override { return getFloat() != 0.0f; }
    ZUtils::Result reservedRawQuery(void*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getRawVec2f(ZMath::Vec2<float>&) override { return ZUtils::kNotImplemented; }
    float getDeadZone() override { return mDeadZone; }
    ZUtils::Result setDeadZone(float deadZone) override { return storeDeadZone(mDeadZone, deadZone); }

private:
    const T* mValue;
    int32_t mCentre;
    float mScale;
    float mDeadZone;
};

// A thumbstick of a game pad: two 16-bit signed axes, each through the dead zone.
class JoystickValue final : public DeadZoneBase {
public:
    // `axes` points at the stick's x, followed by its y.
    JoystickValue(uint32_t id, const int16_t* axes);
    uint32_t getType() override { return ZShell::kAttributeVec2f; }
    float getRawFloat() override { return 0.0f; }
    bool getBool() override { return false; }
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result reservedRawQuery(void*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getRawVec2f(ZMath::Vec2<float>& out) override;
    float getDeadZone() override { return mDeadZone; }
    ZUtils::Result setDeadZone(float deadZone) override { return storeDeadZone(mDeadZone, deadZone); }

private:
    const int16_t* mAxes;
    float mDeadZone = 0.2f;
};

// A vector of three other attributes (each may be missing and reads 0), y negated
// when asked.
class AxisValue final : public PlainAttribute {
public:
    AxisValue(uint32_t id, uint32_t slot, ZShell::Attribute* x, ZShell::Attribute* y, ZShell::Attribute* z,
              bool negateY);
    uint32_t getType() override { return ZShell::kAttributeVec3f; }
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;

private:
    float component(int index);

    ZUtils::Ptr<ZShell::Attribute> mAxes[3];
    float mFactor;
};

// The mouse's absolute position: the sum of its relative movement, which a client
// may set.
class DX9AbsAxisValue final : public PlainAttribute {
public:
    // The source is not counted: the mouse holds both.
    DX9AbsAxisValue(uint32_t id, ZShell::Attribute* source);
    uint32_t getType() override { return ZShell::kAttributeVec3f; }
    bool isReadOnly() override { return false; }
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override;
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override;
    ZUtils::Result setVec2f(const ZMath::Vec2<float>& value) override;
    ZUtils::Result setVec3f(const ZMath::Vec3<float>& value) override { return ZUtils::setMember(mPosition, value); }
    // Adds the source's movement to the position.
    void accumulate();

private:
    ZShell::Attribute* mSource;
    ZMath::Vec3<float> mPosition{0.0f, 0.0f, 0.0f};
};

} // namespace ZInput
