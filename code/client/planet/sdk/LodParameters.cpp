/*
 * Holds the shared parameters in a function-local static and derives a patch's level from them: a
 * logarithm to base one half of the distance, then a blend by altitude.
 */
#include "LodParameters.h"

#include <math.h>

#include <algorithm>

namespace HV {

LodParameters& lodParameters()
{
    static LodParameters sParameters;
    return sParameters;
}

float wantedDetailLevel(const LodParameters& lod, float distance, const ZMath::Vec3<float>& camera)
{
    float level = lod.maxTessellation;
    // With the default minimum of 0.75, a distance of 0.1875 is two halvings and gives level 2.
    if (distance > 0.0f)
        level = std::min(lod.maxTessellation, logf(distance / lod.minimumDistance) / logf(0.5f));
    if (level < lod.lowLodInflection) {
        const float altitude = std::max(camera.length() - 1.0f, 0.0f);
        const float start = lod.minimumDistance * lod.lowLodFadeStart;
        const float end = lod.minimumDistance * lod.lowLodFadeEnd;
        // The start altitude is the larger one by default, so both differences are negative and
        // the fade runs from 0 when high to 1 when low.
        const float fade = std::clamp((altitude - start) / (end - start), 0.0f, 1.0f);
        const float gradient = lod.lowLodGradient + (1.0f - lod.lowLodGradient) * fade;
        const float floor = lod.lowLodInflection - lod.lowLodInflection * fade;
        // With the defaults, level 2 becomes 4 + (2 - 4) x 0.6 = 2.8 at fade 0 and stays 2 at fade
        // 1.
        level = floor + (level - floor) * gradient;
    }
    return std::max(level, 0.0f);
}

} // namespace HV
