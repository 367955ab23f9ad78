// The compound values both persistence codecs store as a run of floats, and the order
// of that run: a vector x, y (z, w), a quaternion x, y, z, w, a box its minimum corner
// then its maximum one. Each value is made back from its run by its constructor of as
// many floats.
#pragma once

#include <stdint.h>

#include <array>
#include <tuple>

#include "zmath/Box.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/Result.h"

namespace ZIO {

inline std::array<float, 2> floatRun(const ZMath::Vec2<float>& v)
{
    return {v.x, v.y};
}
inline std::array<float, 3> floatRun(const ZMath::Vec3<float>& v)
{
    return {v.x, v.y, v.z};
}
inline std::array<float, 4> floatRun(const ZMath::Vec4f& v)
{
    return {v.x, v.y, v.z, v.w};
}
inline std::array<float, 4> floatRun(const ZMath::Quat4f& q)
{
    return {q.x, q.y, q.z, q.w};
}
inline std::array<float, 6> floatRun(const ZMath::Box3f& b)
{
    return {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z};
}

// Codes `*value` as its run with `code(run, count)`, a codec's float-run coder; when
// reading, the value is made from the run read.
template <class T, class Code>
ZUtils::Result codeFloatRun(T* value, bool reading, Code code)
{
    auto run = floatRun(*value);
    ZUtils::Result result = code(run.data(), static_cast<uint32_t>(run.size()));
    if (ZUtils::succeeded(result) && reading)
        *value = std::apply([](auto... lanes) { return T(lanes...); }, run);
    return result;
}

} // namespace ZIO
