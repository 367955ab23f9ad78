// The logo icon's animation: how ticks advance its frame, which tile each frame shows,
// and its action symbol.
#include <gtest/gtest.h>

#include "HIconImpl.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"

namespace {

// Each case ticks a new icon with the steps given and names the frame reached.
TEST(LogoIcon, TicksAdvanceTheFrameOncePerPeriod)
{
    struct Case {
        const char* what;
        std::vector<float> ticks;
        uint32_t frame;
    };
    const float sixtieth = 1.0f / 60.0f;
    // The expected frames follow from a period of 1/15 second and a loop of 60 frames: 3/60 s
    // falls short of a period, 4/60 s just fills one, 0.5 s holds seven, and 240 sixtieths make 4
    // s, or 60 periods. In the last row 58 + 7 = 65 must come out as frame 5, so a wrap that
    // restarted at 0 would fail.
    const Case cases[] = {
        {"three sixtieths do not complete a period", std::vector<float>(3, sixtieth), 0},
        {"the fourth completes it", std::vector<float>(4, sixtieth), 1},
        {"one long tick passes several frames", {0.5f}, 7},
        {"after four seconds the loop is back at 0", std::vector<float>(240, sixtieth), 0},
        {"a long tick wraps after adding its frames", {3.9f, 0.5f}, (58 + 7) % 60},
    };
    for (const Case& c : cases) {
        auto icon = ZUtils::make<HV::HIconImpl>();
        for (float seconds : c.ticks)
            icon->tick(nullptr, 0, seconds);
        EXPECT_EQ(icon->frame(), c.frame) << c.what;
    }
    auto icon = ZUtils::make<HV::HIconImpl>();
    // Seven periods use 7/15 s of the half second, which leaves 1/30 s; the tolerance allows for
    // float rounding.
    icon->tick(nullptr, 0, 0.5f);
    EXPECT_NEAR(icon->elapsed(), 1.0f / 30.0f, 1e-5f) << "the time left over carries on";
}

TEST(LogoIcon, EachFrameShowsItsTileOfTheSheet)
{
    struct Case {
        uint32_t frame;
        ZMath::Box2f tile;
    };
    // Tiles are an eighth of the sheet wide and high and run row by row from the top, while y
    // grows upward. Frame 9 is column 1 of row 1, so x starts at 1/8 and y at 1 - 2/8 = 0.75;
    // frame 59 is column 3 of row 7, which ends at y = 0.
    const Case cases[] = {
        {0, {0.0f, 0.875f, 0.125f, 1.0f}},
        {9, {0.125f, 0.75f, 0.25f, 0.875f}},
        {59, {0.375f, 0.0f, 0.5f, 0.125f}},
    };
    for (const Case& c : cases) {
        const ZMath::Box2f got = HV::HIconImpl::tileRectangle(c.frame);
        EXPECT_FLOAT_EQ(got.min.x, c.tile.min.x) << c.frame;
        EXPECT_FLOAT_EQ(got.min.y, c.tile.min.y) << c.frame;
        EXPECT_FLOAT_EQ(got.max.x, c.tile.max.x) << c.frame;
        EXPECT_FLOAT_EQ(got.max.y, c.tile.max.y) << c.frame;
    }
}

TEST(LogoIcon, IsSquareAndNamesTheMainMenuAsItsAction)
{
    auto impl = ZUtils::make<HV::HIconImpl>();
    HV::UIControl* icon = impl.get();
    const ZMath::Vec2<float> size = HV::getUIVec2f(icon, HV::UIAttrSize);
    EXPECT_EQ(size.x, 80.0f);
    EXPECT_EQ(size.y, 80.0f);
    EXPECT_EQ(HV::uiAttribute(icon, HV::UIAttrAction)->getUInt(), uint32_t(HV::PageMainMenu));
    EXPECT_EQ(impl->loadImages(), ZUtils::kSuccess) << "a missing tile sheet is not an error";
}

} // namespace
