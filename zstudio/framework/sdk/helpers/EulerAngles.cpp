#include "zsframework/EulerAngles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zmath/Matrix.h"

namespace ZStudio {

ZMath::Quat4f fromEulerAngles(const ZMath::Vec3<float>& angles)
{
    const float sx = std::sin(angles.x), cx = std::cos(angles.x);
    const float sy = std::sin(angles.y), cy = std::cos(angles.y);
    const float sz = std::sin(angles.z), cz = std::cos(angles.z);
    const ZMath::Matrix3f rotation({cz * cy + sz * sx * sy, sz * cx, sz * sx * cy - cz * sy},
                                   {cz * sx * sy - sz * cy, cz * cx, cz * sx * cy + sz * sy}, {cx * sy, -sx, cx * cy});
    return ZMath::Quat4f(rotation);
}

ZMath::Vec3<float> toEulerAngles(const ZMath::Quat4f& orientation)
{
    constexpr float kPole = std::numbers::pi_v<float> / 2.0f - 0.001f;
    const ZMath::Matrix3f rotation(orientation);
    const ZMath::Vec3<float>& side = rotation.side();
    const ZMath::Vec3<float>& up = rotation.up();
    const ZMath::Vec3<float>& direction = rotation.direction();
    const float x = std::asin(-std::clamp(direction.y, -1.0f, 1.0f));
    // At a pole only y - z (pitch up) or y + z (pitch down) is known: side.x is its
    // cosine and up.x minus or plus its sine.
    if (x > kPole)
        return {x, std::atan2(up.x, side.x), 0.0f};
    if (x < -kPole)
        return {x, std::atan2(-up.x, side.x), 0.0f};
    return {x, std::atan2(direction.x, direction.z), std::atan2(side.y, up.y)};
}

} // namespace ZStudio
