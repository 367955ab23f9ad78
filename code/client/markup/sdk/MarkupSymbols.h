// The symbols the hoop and pole drawers hand to the shader profiles: their shader
// classes and the device user states their shaders read.
#pragma once

#include <stdint.h>

namespace HV {

inline constexpr uint32_t kHoopShaderClass = 0x1000053;
inline constexpr uint32_t kPoleShaderClass = 0x1000054;
// A hoop's control points 0 to 7, as (x, y, z, 0).
inline constexpr uint32_t kHoopControlPointState = 0x100011B;
// A hoop's centre, as (x, y, z, 0).
inline constexpr uint32_t kHoopCentreState = 0x100011C;
// A hoop's control point 0 again, as (x, y, z, 0).
inline constexpr uint32_t kHoopFirstPointState = 0x100011D;
// The hoop shader's constant (a float).
inline constexpr uint32_t kHoopShapeState = 0x100011E;
// A pole's unit direction and length, as (dx, dy, dz, length).
inline constexpr uint32_t kPoleDirectionState = 0x1000120;

} // namespace HV
