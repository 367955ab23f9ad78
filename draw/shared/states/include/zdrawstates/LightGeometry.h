// The values the draw devices derive from a light's settings alike: the spot factors the
// shaders light with, and the view and projection a light shadows with.
#pragma once

#include <cmath>

#include "zdraw/DrawTypes.h"
#include "zmath/Matrix.h"
#include "zutils/Result.h"

namespace ZDraw {

// (range, range², cos(outer / 2), 1 / (cos(inner / 2) - cos(outer / 2))), with -2 as
// the third without a cone (both angles 0) and 100000 as the fourth for equal angles.
inline Vec4f spotLightFactors(float range, float inner, float outer)
{
    const float cosOuter = std::cos(outer / 2.0f);
    Vec4f factors(range, range * range, cosOuter, 1.0f / (std::cos(inner / 2.0f) - cosOuter));
    if (inner == 0.0f && outer == 0.0f)
        factors.z = -2.0f;
    if (inner == outer)
        factors.w = 100000.0f;
    return factors;
}

// The view from the light's position along its direction; up is +Z unless the
// direction is close to it, then +Y.
inline Matrix4f lightViewMatrix(const Vec4f& position, const Vec4f& direction)
{
    Matrix4f frame = Matrix4f::identity;
    frame.setPosition(position.xyz());
    const ZMath::Vec3<float> up =
        std::fabs(direction.z) >= 0.9f ? ZMath::Vec3<float>(0.0f, 1.0f, 0.0f) : ZMath::Vec3<float>(0.0f, 0.0f, 1.0f);
    frame.setRotation(direction.xyz(), up);
    Matrix4f view;
    view.invert(frame);
    return view;
}

// The perspective of the light's cone (the outer angle) from the near distance to the
// range; with no range (0 or less) depth runs on without a far plane.
inline Matrix4f lightProjectionMatrix(float outer, float range, float nearDistance)
{
    const float n = nearDistance;
    const float h = n * std::tan(outer / 2.0f);
    const float f = range;
    const bool farPlane = f > 0.0f;
    return Matrix4f(Vec4f(2.0f * n / (2.0f * h), 0.0f, 0.0f, 0.0f), Vec4f(0.0f, 2.0f * n / (2.0f * h), 0.0f, 0.0f),
                    Vec4f(0.0f, 0.0f, farPlane ? f / (f - n) : 1.0f, 1.0f),
                    Vec4f(0.0f, 0.0f, farPlane ? -n * f / (f - n) : -n, 0.0f));
}

// Gives the first three components of a light value (position, direction, colour,
// attenuation).
inline ZUtils::Result giveXyz(const Vec4f& value, float& x, float& y, float& z)
{
    x = value.x;
    y = value.y;
    z = value.z;
    return ZUtils::kSuccess;
}

} // namespace ZDraw
