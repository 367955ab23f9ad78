// The linear fader: set at once, or moved linearly to a target over the time given.
#include <gtest/gtest.h>

#include <vector>

#include "misc/LinearFader.h"

namespace {

// Each case starts at 1, fades to 0 over `seconds` and steps by the steps given.
TEST(LinearFader, MovesLinearlyAndLandsOnTheTarget)
{
    struct Case {
        const char* what;
        float seconds;
        std::vector<float> steps;
        float value;
    };
    const Case cases[] = {
        {"no step, no change", 1.0f, {}, 1.0f},
        {"a quarter of the way", 1.0f, {0.25f}, 0.75f},
        {"two halves reach it", 1.0f, {0.5f, 0.5f}, 0.0f},
        {"a step past the end lands on the target", 1.0f, {0.5f, 2.0f}, 0.0f},
        {"a fade over no time does not move", 0.0f, {0.1f}, 1.0f},
    };
    for (const Case& c : cases) {
        HV::LinearFader fade;
        fade.set(1.0f);
        fade.fadeTo(0.0f, c.seconds);
        for (float step : c.steps)
            fade.step(step);
        EXPECT_NEAR(fade.value(), c.value, 1e-6f) << c.what;
    }
    HV::LinearFader fade;
    fade.fadeTo(1.0f, 1.0f);
    fade.set(0.5f);
    fade.step(1.0f);
    EXPECT_EQ(fade.value(), 0.5f) << "set ends a running fade";
    fade.fadeTo(0.0f, 1.0f);
    EXPECT_TRUE(fade.running());
    fade.step(1.0f);
    EXPECT_FALSE(fade.running()) << "it ends when it lands";
}

} // namespace
