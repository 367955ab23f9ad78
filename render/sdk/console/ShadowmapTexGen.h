// The texture-generation matrices that project a spot light's shadow map and its
// depth-ramp texture on the console: from the world matrix W and the light's view
// matrix L (already converted for the console), M = W * L; the ramp matrix R maps
// light-view depth between the light's front clip and range onto the ramp texture
// (A texels wide); the projection D maps light view onto the shadow map through the
// light's cone.
#pragma once

#include "zmath/Matrix.h"
#include "zutils/Result.h"

namespace ZRender {

struct ShadowmapLight {
    float frontClip = 0.0f; // near
    float range = 0.0f;     // far
    float coneAngle = 0.0f; // the outer cone angle, radians
};

struct ShadowmapTexGen {
    ZMath::Matrix4f ramp;          // R
    ZMath::Matrix4f rampInLight;   // M * R: texture matrix 2
    ZMath::Matrix4f shadowInLight; // M * D: texture matrix 3
};

// Fills `out`; "invalid depth range" (0x80000000, category "render") when the range
// does not exceed the front clip, "invalid cone angle" when the cone is not strictly
// between 0 and pi (its projection would divide by zero or flip); `out` is then
// unchanged.
ZUtils::Result computeShadowmapTexGen(const ZMath::Matrix4f& world, const ZMath::Matrix4f& lightView, float rampWidth,
                                      const ShadowmapLight& light, ShadowmapTexGen& out);

} // namespace ZRender
