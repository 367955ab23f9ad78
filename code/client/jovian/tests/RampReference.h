// The jovian surface ramp worked out on its own from the generator's rule (each draw:
// state = state x 1664525 + 1013904223, the low 23 bits as a fraction of 2^23), as
// 8-bit red, green, blue and alpha texels, for the ramp tests to compare against.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace JovianTest {

using Rgba = std::array<uint8_t, 4>;

class ReferenceRandom {
public:
    explicit ReferenceRandom(uint32_t seed) : mState(seed) {}
    float next()
    {
        mState = mState * 1664525u + 1013904223u;
        return float(mState & 0x7FFFFFu) / 8388608.0f;
    }

private:
    uint32_t mState;
};

inline uint8_t toByte(float value)
{
    return uint8_t(std::lround(value * 255.0f));
}

inline std::vector<Rgba> referenceRamp(uint32_t seed, uint32_t width)
{
    ReferenceRandom random(seed);
    const float r1 = random.next();
    const float r2 = random.next();
    const float r3 = random.next();
    float colour[3] = {r3, r2, r1};
    std::vector<Rgba> ramp;
    for (uint32_t x = 0; x < width; ++x) {
        ramp.push_back(Rgba{toByte(colour[0]), toByte(colour[1]), toByte(colour[2]), 255});
        if (random.next() >= 0.1f)
            continue;
        const float d1 = random.next();
        const float d2 = random.next();
        const float d3 = random.next();
        const float k = random.next();
        const float offset[3] = {2.0f * d3 - 1.0f, 2.0f * d2 - 1.0f, 2.0f * d1 - 1.0f};
        for (int c = 0; c < 3; ++c)
            colour[c] = std::clamp(colour[c] + k * offset[c], 0.0f, 1.0f);
    }
    return ramp;
}

// How many texels differ by more than one step in a channel.
inline size_t countDifferences(const uint8_t* texels, const std::vector<Rgba>& expected)
{
    size_t differences = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(texels[i * 4 + c]) - int(expected[i][c])) > 1) {
                ++differences;
                break;
            }
    return differences;
}

} // namespace JovianTest
