/*
 * Turns raw device state into attribute values: scaled sticks, dead zones, vectors put together
 * from other attributes, and a position summed from movement. Apart from that position, values are
 * worked out anew on each query from memory or attributes the object points to.
 */
#include "ValueAttributes.h"

#include <algorithm>

namespace ZInput {

namespace {

// The largest dead zone kept: a dead zone must stay below 1 to divide by 1 - d.
constexpr float kMaxDeadZone = 0.999f;

} // namespace

// Rescales what lies beyond the dead zone so that output starts at 0 and still reaches 1: with a
// dead zone of 0.2, raw 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and raw 0.1 gives 0.
float applyDeadZone(float raw, float deadZone)
{
    float d = std::min(deadZone, kMaxDeadZone);
    if (raw > d)
        return static_cast<float>((static_cast<double>(raw) - d) / (1.0 - d));
    if (raw < -d)
        return static_cast<float>((static_cast<double>(raw) + d) / (1.0 - d));
    return 0.0f;
}

ZUtils::Result storeDeadZone(float& kept, float deadZone)
{
    // Written as a negation so that NaN is refused along with negative values. Large values are
    // kept as given and capped only in applyDeadZone.
    if (!(deadZone >= 0.0f))
        return ZUtils::kInvalidData;
    kept = deadZone;
    return ZUtils::kSuccess;
}

ByteValue::ByteValue(uint32_t id, uint32_t slot, const uint8_t* byte) : mByte(byte)
{
    mId = id;
    mSlot = slot;
}

BitValue::BitValue(uint32_t id, uint32_t slot, const uint16_t* word, uint32_t bit) : mWord(word), mBit(bit)
{
    mId = id;
    mSlot = slot;
}

JoystickValue::JoystickValue(uint32_t id, const int16_t* axes) : mAxes(axes)
{
    mId = id;
}

ZUtils::Result JoystickValue::getRawVec2f(ZMath::Vec2<float>& out)
{
    // Maps -32768 to exactly -1, while 32767 stays just below 1.
    out = ZMath::Vec2<float>(mAxes[0] / 32768.0f, mAxes[1] / 32768.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result JoystickValue::getVec2f(ZMath::Vec2<float>& out)
{
    ZMath::Vec2<float> raw(0.0f, 0.0f);
    getRawVec2f(raw);
    // Each axis has its own dead zone: at 0.2, a stick at (0.6, 0.1) reads (0.5, 0).
    out = ZMath::Vec2<float>(applyDeadZone(raw.x, mDeadZone), applyDeadZone(raw.y, mDeadZone));
    return ZUtils::kSuccess;
}

AxisValue::AxisValue(uint32_t id, uint32_t slot, ZShell::Attribute* x, ZShell::Attribute* y, ZShell::Attribute* z,
                     bool negateY)
    : mAxes{x, y, z}, mFactor(negateY ? -1.0f : 1.0f)
{
    mId = id;
    mSlot = slot;
}

float AxisValue::component(int index)
{
    return mAxes[index] ? mAxes[index]->getFloat() : 0.0f;
}

ZUtils::Result AxisValue::getVec2f(ZMath::Vec2<float>& out)
{
    out = ZMath::Vec2<float>(component(0), component(1) * mFactor);
    return ZUtils::kSuccess;
}

ZUtils::Result AxisValue::getVec3f(ZMath::Vec3<float>& out)
{
    out = ZMath::Vec3<float>(component(0), component(1) * mFactor, component(2));
    return ZUtils::kSuccess;
}

DX9AbsAxisValue::DX9AbsAxisValue(uint32_t id, ZShell::Attribute* source) : mSource(source)
{
    mId = id;
}

ZUtils::Result DX9AbsAxisValue::getVec2f(ZMath::Vec2<float>& out)
{
    out = ZMath::Vec2<float>(mPosition.x, mPosition.y);
    return ZUtils::kSuccess;
}

ZUtils::Result DX9AbsAxisValue::getVec3f(ZMath::Vec3<float>& out)
{
    out = mPosition;
    return ZUtils::kSuccess;
}

ZUtils::Result DX9AbsAxisValue::setVec2f(const ZMath::Vec2<float>& value)
{
    // Setting two components also resets z to 0.
    mPosition = ZMath::Vec3<float>(value.x, value.y, 0.0f);
    return ZUtils::kSuccess;
}

void DX9AbsAxisValue::accumulate()
{
    // A missing source or a failed read leaves the position alone. Each call adds the current
    // reading again, so call it once per poll.
    ZMath::Vec3<float> delta(0.0f, 0.0f, 0.0f);
    if (mSource && ZUtils::succeeded(mSource->getVec3f(delta))) {
        mPosition.x += delta.x;
        mPosition.y += delta.y;
        mPosition.z += delta.z;
    }
}

} // namespace ZInput
