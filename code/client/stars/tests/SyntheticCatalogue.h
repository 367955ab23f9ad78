// A synthetic star catalogue made from a fixed seed: stars spread over the whole sky
// with magnitudes, colour indices and parallaxes of every kind the star field tells
// apart (0, the near limit 0.005 and just above it, near and far stars), split over
// several lists.
#pragma once

#include <stdint.h>

#include <random>
#include <string>

#include "stars/StarField.h"

namespace StarsTest {

inline HV::CStarFieldData makeCatalogue(uint32_t stars, uint32_t lists = 3, uint32_t seed = 20261218)
{
    HV::CStarFieldData catalogue;
    catalogue->setListCount(lists);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> ra(0.0f, 360.0f);
    std::uniform_real_distribution<float> sinDec(-1.0f, 1.0f);
    std::uniform_real_distribution<float> mag(-1.5f, 9.0f);
    std::uniform_real_distribution<float> bv(-0.5f, 2.2f);
    std::uniform_real_distribution<float> nearParallax(0.0051f, 800.0f);
    std::uniform_real_distribution<float> farParallax(0.0f, 0.005f);
    const float fixedParallaxes[] = {0.0f, 0.005f, 0.0051f};
    for (uint32_t i = 0; i < stars; ++i) {
        float plx = i % 5 < 3 ? fixedParallaxes[i % 5] : i % 5 == 3 ? nearParallax(random) : farParallax(random);
        float dec = asinf(sinDec(random)) * 57.29578f;
        catalogue->addStar(i % lists, std::to_string(i).c_str(), ra(random), dec, mag(random), bv(random), plx);
    }
    catalogue->setMagnitudeRange(-1.5f, 9.0f);
    return catalogue;
}

} // namespace StarsTest
