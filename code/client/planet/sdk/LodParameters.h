// The six level-of-detail parameters that the level-of-detail nodes read directly;
// the planet manager is their only writer.
#pragma once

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

} // namespace HV
