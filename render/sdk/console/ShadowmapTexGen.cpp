/*
 * Checks the light's depth range and cone, then builds the ramp and shadow projections and
 * multiplies each by the combined world and light-view matrix. The output is written only after
 * both checks pass.
 */
#include "ShadowmapTexGen.h"

#include <cmath>
#include <numbers>

#include "RenderLog.h"

namespace ZRender {

ZUtils::Result computeShadowmapTexGen(const ZMath::Matrix4f& world, const ZMath::Matrix4f& lightView, float rampWidth,
                                      const ShadowmapLight& light, ShadowmapTexGen& out)
{
    const float near = light.frontClip;
    const float far = light.range;
    const float depth = far - near;
    // Written so that a range or clip that is not a number is refused as well.
    if (!(depth > 0.0f) || !std::isfinite(depth))
        return ZUtils::raiseError(ZUtils::kFailure, "invalid depth range", renderCategory().id());
    if (!(light.coneAngle > 0.0f && light.coneAngle < std::numbers::pi_v<float>))
        return ZUtils::raiseError(ZUtils::kFailure, "invalid cone angle", renderCategory().id());

    ZMath::Matrix4f m;
    m.product(world, lightView);

    // With near 1 and far 5, a and b are both 1.25. Depth -1 gives (-1.25 + 1.25) / -1 = 0 and
    // depth -5 gives (-6.25 + 1.25) / -5 = 1.
    const float a = far / depth;
    const float b = far * near / depth;
    const ZMath::Matrix4f ramp(ZMath::Vec4f(0, 0, 0, 0), ZMath::Vec4f(0, 0, 0, 0), ZMath::Vec4f(a, rampWidth * a, 1, 0),
                               ZMath::Vec4f(b, rampWidth * b, 0, 0));
    // A cone of pi/2 gives 0.5, so at depth -1 an x from -1 to 1 maps to 0 to 1.
    const float halfOverTan = 0.5f / std::tan(light.coneAngle / 2.0f);
    const ZMath::Matrix4f projection(ZMath::Vec4f(halfOverTan, 0, 0, 0), ZMath::Vec4f(0, -halfOverTan, 0, 0),
                                     ZMath::Vec4f(-0.5f, -0.5f, -1, 0), ZMath::Vec4f(0, 0, 0, 0));
    out.ramp = ramp;
    out.rampInLight.product(m, ramp);
    out.shadowInLight.product(m, projection);
    return ZUtils::kSuccess;
}

} // namespace ZRender
