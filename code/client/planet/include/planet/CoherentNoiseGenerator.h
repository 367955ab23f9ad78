// Three-dimensional lattice noise: the value of the lattice cell that holds a point,
// or value or gradient noise interpolated between the cell's eight corners. A seed
// selects an independent noise field; the same point, flags and seed give the same
// value in every run. One generator serves the whole process.
//
//     ZUtils::Ptr<HV::CoherentNoiseGenerator> noise(HV::kCoherentNoiseGeneratorClass);
//     ZMath::Vec4f p(1.5f, 2.25f, -3.0f, 1.0f);
//     float n = noise->noise(&p, HV::kNoiseInterpolate | HV::kNoiseSmooth | HV::kNoiseGradient, 7);
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

// Interpolate between the cell's corners; clear: the cell's lattice value.
inline constexpr uint32_t kNoiseInterpolate = 1;
// Weights smoothed by 3t^2 - 2t^3; clear: linear weights.
inline constexpr uint32_t kNoiseSmooth = 2;
// Gradient noise; clear: value noise.
inline constexpr uint32_t kNoiseGradient = 4;

class CoherentNoiseGenerator : public ZUtils::Unknown {
public:
    Z_INTERFACE(CoherentNoiseGenerator, ZUtils::Unknown, "{9885CA1E-2B91-11DB-9069-00FF90B54E33}");

    // Noise at the point's x, y and z: a lattice value in [0, 1), value noise in
    // [0, 1), or gradient noise around 0.5.
    virtual float noise(const ZMath::Vec4f* point, uint32_t flags, uint32_t seed) = 0;
};

inline constexpr ZUtils::UUID kCoherentNoiseGeneratorClass =
    ZUtils::UUID::literal("{9885CA1F-2B91-11DB-9069-00FF90B54E33}");

} // namespace HV
