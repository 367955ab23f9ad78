// The coherent noise generator. Its hashes are computed in unsigned 32-bit
// arithmetic, so cell coordinates of any size wrap around instead of overflowing,
// and its gradient table comes from a generator of its own with a fixed seed, so the
// table (and every planet made with the noise) is the same in every run whatever
// else draws random numbers first.
#pragma once

#include <array>
#include <stdint.h>

#include "planet/CoherentNoiseGenerator.h"
#include "zutils/Implement.h"

namespace HV {

class CoherentNoiseGeneratorImpl : public ZUtils::Implement<CoherentNoiseGenerator> {
public:
    static constexpr uint32_t kGradientCount = 256;
    using GradientTable = std::array<ZMath::Vec4f, kGradientCount>;

    // The process-wide gradient table, filled at the first call: 256 unit directions
    // with w = 0, each from three uniform draws in [-1, 1] taken as z, y, x.
    static const GradientTable& gradients();
    // The value of lattice cell (x, y, z) for the seed, in [0, 1).
    static float latticeValue(int32_t x, int32_t y, int32_t z, uint32_t seed);

    // The noise at a point, as `noise` gives it; callable from any thread.
    static float evaluate(const ZMath::Vec4f& point, uint32_t flags, uint32_t seed);

    CoherentNoiseGeneratorImpl();

    float noise(const ZMath::Vec4f* point, uint32_t flags, uint32_t seed) override
    {
        return evaluate(*point, flags, seed);
    }
};

} // namespace HV
