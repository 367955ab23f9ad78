// The six level-of-detail parameters that the level-of-detail nodes read directly;
// the planet manager is their only writer.
#pragma once

#include "zmath/Vector.h"

namespace HV {

struct LodParameters {
    float minimumDistance = 0.75f;
    float maxTessellation = 18.0f;
    float lowLodGradient = 0.6f;
    float lowLodInflection = 4.0f;
    float lowLodFadeStart = 0.015625f;
    float lowLodFadeEnd = 0.0009765625f;
};

// The library's one set.
LodParameters& lodParameters();

// The level of detail wanted for a patch at a distance from the camera, in planet
// radii: one level more each time the distance halves below the minimum distance, up
// to the maximum tessellation; below the low-level inflection the levels are pulled
// up towards it while the camera is high (above the fade start, in minimum distances)
// and left as they are once it is low (below the fade end). Never below 0. The camera
// is in planet units (radius 1); its altitude is measured only when needed.
float wantedDetailLevel(const LodParameters& lod, float distance, const ZMath::Vec3<float>& camera);

} // namespace HV
