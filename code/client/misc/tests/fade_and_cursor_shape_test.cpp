// The fades of the screen fader and the mouse cursor, tick by tick, and where each of
// the cursor's 16 shapes lies in its atlas.
#include <gtest/gtest.h>

#include <vector>

#include "CursorAtlas.h"
#include "LinearFade.h"

namespace {

TEST(LinearFade, TicksMoveLinearlyAndLandExactlyOnTheTarget)
{
    const struct {
        const char* name;
        float start;
        float target;
        float duration;
        std::vector<float> ticks;
        std::vector<float> alphas;
        std::vector<bool> fading;
    } cases[] = {
        {"two halves of a second", 0.0f, 1.0f, 1.0f, {0.5f, 0.5f}, {0.5f, 1.0f}, {true, false}},
        {"a tick as long as the fade", 0.0f, 1.0f, 0.25f, {0.25f}, {1.0f}, {false}},
        {"a tick longer than the fade", 1.0f, 0.0f, 0.25f, {1.0f}, {0.0f}, {false}},
        {"quarters fading out", 1.0f, 0.0f, 0.5f, {0.25f, 0.25f, 0.25f}, {0.5f, 0.0f, 0.0f}, {true, false, false}},
        {"uneven ticks",
         0.0f,
         1.0f,
         1.0f,
         {0.1f, 0.4f, 0.25f, 0.5f},
         {0.1f, 0.5f, 0.75f, 1.0f},
         {true, true, true, false}},
        {"zero duration applies at once", 0.25f, 0.75f, 0.0f, {0.1f}, {0.75f}, {false}},
        {"negative duration applies at once", 0.25f, 0.75f, -1.0f, {}, {}, {}},
        {"a zero tick changes nothing", 0.0f, 1.0f, 1.0f, {0.0f}, {0.0f}, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HV::AlphaFade fade;
        fade.set({c.start});
        fade.fadeTo({c.target}, c.duration);
        if (c.duration <= 0.0f) {
            EXPECT_FLOAT_EQ(fade.current[0], c.target);
            EXPECT_FALSE(fade.isFading());
        }
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            fade.advance(c.ticks[i]);
            EXPECT_NEAR(fade.current[0], c.alphas[i], 1e-6f) << "tick " << i;
            EXPECT_EQ(fade.isFading(), c.fading[i]) << "tick " << i;
        }
    }
}

TEST(LinearFade, ANewFadeStartsFromTheColourShownNowOnAllFourComponents)
{
    HV::FadeState fade;
    fade.set({0.0f, 0.0f, 0.0f, 1.0f});
    fade.fadeTo({1.0f, 0.5f, 0.0f, 0.0f}, 1.0f);
    fade.advance(0.5f);
    EXPECT_EQ(fade.current, (HV::FadeState::Value{0.5f, 0.25f, 0.0f, 0.5f}));
    fade.fadeTo({0.0f, 0.0f, 0.0f, 1.0f}, 0.5f);
    EXPECT_EQ(fade.current, (HV::FadeState::Value{0.5f, 0.25f, 0.0f, 0.5f}));
    fade.advance(0.25f);
    EXPECT_EQ(fade.current, (HV::FadeState::Value{0.25f, 0.125f, 0.0f, 0.75f}));
    fade.advance(0.25f);
    EXPECT_EQ(fade.current, (HV::FadeState::Value{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(fade.isFading());
}

TEST(CursorAtlas, EveryShapeCoversItsOwnQuarterCellFromTheTopLeft)
{
    // The top-left corner of each shape's cell, row by row from the top of the image.
    const float cells[16][2] = {
        {0.0f, 1.0f},  {0.25f, 1.0f},  {0.5f, 1.0f},  {0.75f, 1.0f},  {0.0f, 0.75f}, {0.25f, 0.75f},
        {0.5f, 0.75f}, {0.75f, 0.75f}, {0.0f, 0.5f},  {0.25f, 0.5f},  {0.5f, 0.5f},  {0.75f, 0.5f},
        {0.0f, 0.25f}, {0.25f, 0.25f}, {0.5f, 0.25f}, {0.75f, 0.25f},
    };
    for (int32_t shape = 0; shape < HV::kCursorShapeCount; ++shape) {
        SCOPED_TRACE(shape);
        ASSERT_TRUE(HV::isCursorShape(shape));
        const float left = cells[shape][0], top = cells[shape][1];
        const HV::CursorCorners expected = {
            {{left, top - 0.25f}, {left, top}, {left + 0.25f, top}, {left + 0.25f, top - 0.25f}}};
        EXPECT_EQ(HV::cursorCorners(shape), expected);
    }
    for (int32_t outside : {-1, 16, 17, 0x7FFFFFFF})
        EXPECT_FALSE(HV::isCursorShape(outside)) << outside;
}

} // namespace
