// The fixed symbol ids of the jovian surface's shader values (the JOVIAN block), mapped
// to their names by the jovian library's symbol provider so that shader profiles can
// name them. The noise samplers are bound under "permsampler" and "gradsampler".
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace HV {

inline constexpr uint32_t kJovianCurrentTime = 0x4000001;
inline constexpr uint32_t kJovianNoiseFrequency = 0x4000002;
inline constexpr uint32_t kJovianNoiseAmplitude = 0x4000003;
inline constexpr uint32_t kJovianNoiseSpeed = 0x4000004;
// Named for the shader profiles; no value is set.
inline constexpr uint32_t kJovianColour = 0x4000005;
inline constexpr uint32_t kJovianNoiseOctaves = 0x4000006;
inline constexpr uint32_t kJovianSurfaceSampler = 0x4000007;
inline constexpr uint32_t kJovianMaxNodeLevelClamp = 0x4000008;

inline constexpr ZUtils::UUID kJOVIANSymbolProviderClass =
    ZUtils::UUID::literal("{BE80DA0F-436D-11E1-B251-90FBA6984601}");

} // namespace HV
