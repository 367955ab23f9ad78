// The linear interpolators shared by every particle source, and the stored sawtooth and
// random interpolators.
#include <math.h>

#include "ParticleInterpolatorsImpl.h"
#include "zutils/Ptr.h"

namespace ZScene {

namespace {

// start plus `steps` truncated toward zero, with 32-bit wrap-around. Steps that no
// 64-bit integer holds (a t far outside [0, 1), not a number) add nothing.
uint32_t addTruncated(uint32_t start, float steps)
{
    if (!(fabsf(steps) < 9.0e18f))
        return start;
    return start + static_cast<uint32_t>(static_cast<int64_t>(steps));
}

// end - start as a signed 32-bit difference, widened by one step away from zero (d = 0
// counts as positive), so that truncating t times it reaches end for the last share of t.
float widenedDifference(uint32_t start, uint32_t end)
{
    float d = static_cast<float>(static_cast<int32_t>(end - start));
    return d + copysignf(1.0f, d);
}

// 0 at birth, 1 at half life, back towards 0 at the end.
float sawtooth(float t)
{
    return t <= 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
}

class LinearUIntInterpolator final : public ZUtils::Implement<UIntInterpolator> {
public:
    uint32_t interpolate(uint32_t start, uint32_t end, float t) override
    {
        return addTruncated(start, t * widenedDifference(start, end));
    }
};

class LinearFloatInterpolator final : public ZUtils::Implement<FloatInterpolator> {
public:
    float interpolate(float start, float end, float t) override { return start + (end - start) * t; }
};

class LinearVec4Interpolator final : public ZUtils::Implement<Vec4fInterpolator> {
public:
    ZUtils::Result interpolate(const ZMath::Vec4f& start, const ZMath::Vec4f& end, float t, ZMath::Vec4f& out) override
    {
        out = start + (end - start) * t;
        return ZUtils::kSuccess;
    }
};

// Made when the library loads, released when it unloads.
const ZUtils::Ptr<LinearUIntInterpolator> sLinearUInt = ZUtils::make<LinearUIntInterpolator>();
const ZUtils::Ptr<LinearFloatInterpolator> sLinearFloat = ZUtils::make<LinearFloatInterpolator>();
const ZUtils::Ptr<LinearVec4Interpolator> sLinearVec4 = ZUtils::make<LinearVec4Interpolator>();

} // namespace

UIntInterpolator* linearUIntInterpolator()
{
    return sLinearUInt.get();
}

FloatInterpolator* linearFloatInterpolator()
{
    return sLinearFloat.get();
}

Vec4fInterpolator* linearVec4fInterpolator()
{
    return sLinearVec4.get();
}

uint32_t UIntSawtoothInterpolator::interpolate(uint32_t start, uint32_t end, float t)
{
    return addTruncated(start, widenedDifference(start, end) * sawtooth(t));
}

ZUtils::Result Vec4fSawtoothInterpolator::interpolate(const ZMath::Vec4f& start, const ZMath::Vec4f& end, float t,
                                                      ZMath::Vec4f& out)
{
    out = start + (end - start) * sawtooth(t);
    return ZUtils::kSuccess;
}

ZUtils::Result Vec4fRandomInterpolator::interpolate(const ZMath::Vec4f& start, const ZMath::Vec4f& end, float,
                                                    ZMath::Vec4f& out)
{
    ZMath::Vec4f pick(0.0f);
    if (mRandom) {
        // Drawn one after the other, x first.
        pick.x = mRandom->nextFloat();
        pick.y = mRandom->nextFloat();
        pick.z = mRandom->nextFloat();
        pick.w = mRandom->nextFloat();
    }
    out = start + (end - start) * pick;
    return ZUtils::kSuccess;
}

} // namespace ZScene
