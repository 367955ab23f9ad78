// The shared body of the playouts that keep their value as four floats (x, y, z, w):
// the time source, and every value kind read from those floats. Each getter that
// gives a value first calls refresh, which brings the four floats up to date.
#pragma once

#include <math.h>
#include <stdint.h>

#include "PlayoutClock.h"
#include "zanimation/Animation.h"
#include "zutils/Implement.h"

namespace ZAnimation {

// x truncated toward zero to 64 bits; NaN gives 0 and values beyond the range its ends.
inline int64_t truncateToInt64(float x)
{
    if (isnan(x))
        return 0;
    if (x >= 9.2233720368547758e18f)
        return INT64_MAX;
    if (x <= -9.2233720368547758e18f)
        return INT64_MIN;
    return static_cast<int64_t>(x);
}

template <class I>
class FourFloatPlayout : public ZUtils::Implement<I> {
public:
    float getTime() override
    {
        if (mClock)
            return mClock->time();
        return mTimeSource ? mTimeSource->getFloat() : 0.0f;
    }
    ZUtils::Result setTimeSource(ZShell::ValueGenerator* source) override
    {
        mTimeSource = source;
        mClock = dynamic_cast<PlayoutClock*>(source);
        return ZUtils::kSuccess;
    }
    ZUtils::Result getTimeSource(ZShell::ValueGenerator** out) override
    {
        *out = ZUtils::Ptr<ZShell::ValueGenerator>(mTimeSource).detach();
        return ZUtils::kSuccess;
    }

    bool getBool() override { return value().x != 0.0f; }
    uint32_t getUInt() override { return static_cast<uint32_t>(truncateToInt64(value().x)); }
    int32_t getInt() override { return static_cast<int32_t>(truncateToInt64(value().x)); }
    float getFloat() override { return value().x; }
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override
    {
        const ZMath::Vec4f& v = value();
        out = ZMath::Vec2<float>(v.x, v.y);
        return ZUtils::kSuccess;
    }
    ZUtils::Result getVec3f(ZMath::Vec3<float>& out) override
    {
        const ZMath::Vec4f& v = value();
        out = ZMath::Vec3<float>(v.x, v.y, v.z);
        return ZUtils::kSuccess;
    }
    ZUtils::Result getVec4f(ZMath::Vec4f& out) override
    {
        out = value();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getQuat4f(ZMath::Quat4f& out) override
    {
        out = ZMath::Quat4f(value());
        return ZUtils::kSuccess;
    }
    ZUtils::Result getColor4b(ZMath::Color4b& out) override
    {
        out = ZMath::Color4b(value());
        return ZUtils::kSuccess;
    }
    const ZMath::Matrix4f* getMatrix4f() override
    {
        refresh();
        return &ZMath::Matrix4f::identity;
    }
    ZUtils::Result getBox3f(ZMath::Box3f& out) override
    {
        refresh();
        out.invalidate();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getBox2f(ZMath::Box2f& out) override
    {
        const ZMath::Vec4f& v = value();
        out = ZMath::Box2f(v.x, v.y, v.z, v.w);
        return ZUtils::kSuccess;
    }
    const char* getString() override { return ""; }
    ZUtils::Result getUUID(ZUtils::UUID&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getUnknown(const ZUtils::UUID&, void** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }

protected:
    // Brings mValue up to date.
    virtual void refresh() = 0;
    const ZMath::Vec4f& value()
    {
        refresh();
        return mValue;
    }

    ZMath::Vec4f mValue{0.0f, 0.0f, 0.0f, 0.0f};
    ZUtils::Ptr<ZShell::ValueGenerator> mTimeSource;
    // The time source when it is this library's clock (held through mTimeSource).
    PlayoutClock* mClock = nullptr;
};

} // namespace ZAnimation
