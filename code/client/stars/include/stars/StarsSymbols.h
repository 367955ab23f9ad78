// The fixed symbol ids of the star surface's shader values (the STARS block), mapped
// to their names by the stars library's symbol provider so that shader profiles can
// name them.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace HV {

inline constexpr uint32_t kStarSurfaceCurrentTime = 0x3000001;
inline constexpr uint32_t kStarSurfaceNoiseSpeed = 0x3000002;
inline constexpr uint32_t kStarSurfaceNoiseScale = 0x3000003;
inline constexpr uint32_t kStarSurfaceNoiseMultiplier = 0x3000004;
inline constexpr uint32_t kStarSurfaceBrightness = 0x3000005;
inline constexpr uint32_t kStarSurfaceColour = 0x3000006;
inline constexpr uint32_t kStarPermSampler = 0x3000007;
inline constexpr uint32_t kStarGradSampler = 0x3000008;
inline constexpr uint32_t kStarSurfaceBaseColour = 0x3000009;
inline constexpr uint32_t kStarSurfaceNoiseOctaves = 0x300000a;
inline constexpr uint32_t kStarSurfaceDisplacementRange = 0x300000b;

inline constexpr ZUtils::UUID kSTARSSymbolProviderClass =
    ZUtils::UUID::literal("{6512B7A7-103F-11E1-B250-90FBA6984601}");

} // namespace HV
