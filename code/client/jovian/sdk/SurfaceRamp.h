// The jovian's generated surface ramp: 2048 x 1 texels of four 8-bit channels with
// twelve mip levels. A start colour drawn from the seed drifts along the ramp: after
// each texel a draw below 0.1 moves it by a random step, clamped to [0, 1].
#pragma once

#include <stdint.h>

#include "zutils/Result.h"

namespace ZDraw {
class Renderer;
class Sampler;
} // namespace ZDraw
namespace ZImageTools {
class Image;
}

namespace HV {

inline constexpr uint32_t kSurfaceRampWidth = 2048;
inline constexpr uint32_t kSurfaceRampLevels = 12;

// Writes the ramp of the seed into every texel of the image, in row order. Seeds and
// draws from the process-wide pseudo-random generator.
ZUtils::Result fillSurfaceRamp(ZImageTools::Image* image, uint32_t seed);

// Makes the ramp texture of the seed on the device, each level resampled from the one
// above, and a sampler carrying it. The first failure is returned (nothing kept).
ZUtils::Result makeSurfaceRamp(ZDraw::Renderer* device, uint32_t seed, ZDraw::Sampler** out);

} // namespace HV
