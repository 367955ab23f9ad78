// The developer page in developer mode: its rows, the sliders' notches, a slider moved
// setting the planet manager and its readout, the readouts following a landscape
// preset, the switches flipped with their check marks, the two detail noise displays
// excluding each other, the frame-rate clamp and the extrapolation choices, and the two
// functions.
#include <gtest/gtest.h>

#include <string>

#include "MenuTestSupport.h"
#include "menu/MenuSymbols.h"
#include "planet/PlanetManager.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UISlider.h"

namespace {

using ZUtils::Ptr;

// Works the developer page against the planet manager: sliders and commands change the manager,
// and the page's readouts and check marks are read back through the UI. SetUp() puts developer
// mode and the saved landscape detail in place before it makes the menu, and takes the UI root
// only afterwards. The helpers control(), checked() and text() look controls up from that root by
// symbol. The tests then compare three things that must agree: the manager's value, the readout's
// text and the check mark.
class DeveloperPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MenuTest::resolutions().selected = 0;
        // The flag and the saved detail are set ahead of the menu, so that its construction
        // already finds them.
        MenuTest::StartupServiceDouble::developerMode = true;
        settings.set("LanscapeDetail", 0);
        planets = Ptr<HV::PlanetManager>(HV::kPlanetManagerClass);
        ASSERT_TRUE(planets);
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        root = MenuTest::uiRoot();
        ASSERT_TRUE(root);
    }
    // The flag is static and outlives the fixture. Left on, it would carry over into later tests
    // of the same program.
    void TearDown() override { MenuTest::StartupServiceDouble::developerMode = false; }

    Ptr<HV::UIControl> control(uint32_t symbol)
    {
        Ptr<HV::UIControl> found;
        // An ASSERT needs a function returning void, so a failed lookup is recorded with EXPECT
        // and the caller still gets whatever is in found.
        EXPECT_EQ(root->findControl(symbol, found.put()), ZUtils::kSuccess) << std::hex << symbol;
        return found;
    }
    bool checked(uint32_t symbol)
    {
        Ptr<HV::UIButton> button;
        // False stands for a button that is off and also for a control that is no button; a symbol
        // that is not found is reported by control() as well.
        return ZUtils::succeeded(button.query(control(symbol).get())) && button->getValue();
    }
    std::string text(uint32_t symbol)
    {
        Ptr<HV::UILabel> label;
        return ZUtils::succeeded(label.query(control(symbol).get())) ? label->getText() : "<none>";
    }

    // Members are destroyed in reverse order, so root goes first, then the menu, while the planet
    // manager pointer and these settings last longer than the menu.
    MenuTest::ConfigurationValues settings{"Halvoran2"};
    Ptr<HV::PlanetManager> planets;
    Ptr<HV::HalvoranUIImpl> menu;
    Ptr<HV::UIControlContainer> root;
};

TEST_F(DeveloperPageTest, HasItsRowsAndTheSlidersTheirNotches)
{
    HV::UIPanel* page = MenuTest::findPage(*menu, HV::PageDeveloperSettings);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->controlCount(), 26u);
    EXPECT_FALSE(checked(HV::SwitchDebugChunks));
    // The notch count includes both ends: whole steps from 32 to 127 make 127 - 32 + 1 = 96. The
    // gradient slider has a single notch, so its first and last values are the same one.
    const struct {
        uint32_t symbol;
        uint32_t notches;
        float first, last;
    } sliders[] = {
        {HV::SliderLodTessellation, 96, 32, 127},
        {HV::SliderLowLodGradient, 1, 0, 0},
        {HV::SliderLowLodInflection, 2, 0, 10},
        {HV::SliderLodClamp, 15, 1, 15},
    };
    for (const auto& row : sliders) {
        SCOPED_TRACE(testing::Message() << std::hex << row.symbol);
        Ptr<HV::UISlider> slider;
        ASSERT_EQ(slider.query(control(row.symbol).get()), ZUtils::kSuccess);
        // Asserted before the notches are read, because the last one is fetched by index, notches
        // - 1.
        ASSERT_EQ(slider->notchCount(), row.notches);
        float value = 0.0f, snap = 0.0f;
        slider->getNotch(0, &value, &snap);
        EXPECT_EQ(value, row.first);
        slider->getNotch(row.notches - 1, &value, &snap);
        EXPECT_EQ(value, row.last);
    }
}

TEST_F(DeveloperPageTest, SlidersSetThePlanetManagerAndTheReadoutsFollow)
{
    // The fraction is cut off, not rounded: 47.9 becomes 47 in the manager, and the slider itself
    // is moved back to 47.0.
    HV::setUIFloat(control(HV::SliderLodTessellation).get(), HV::UIAttrValue, 47.9f);
    EXPECT_EQ(planets->getTessellation(), 47);
    EXPECT_EQ(text(HV::ReadoutLodTessellation), "Tessellation = 47");
    EXPECT_EQ(HV::getUIFloat(control(HV::SliderLodTessellation).get(), HV::UIAttrValue, 0.0f), 47.0f);

    // The preset changes the values without a slider being touched, so the readouts have to follow
    // that change too.
    menu->runMenuCommand(HV::CommandLandscapeMedium, nullptr, nullptr);
    EXPECT_EQ(text(HV::ReadoutMinimumDistance), "MinimumDistance = 1.5");
    EXPECT_EQ(text(HV::ReadoutMaxTessellation), "Max Tessellation = 20.0");
    EXPECT_EQ(text(HV::ReadoutLowLodGradient), "Low LOD Gradient = 0.7");
    EXPECT_EQ(text(HV::ReadoutLowLodInflection), "Low LOD Inflection = 4.0");
    EXPECT_TRUE(checked(HV::CommandLandscapeMedium));
    // Medium holds 1.5 here. Moving to 2.5 leaves values that match no preset, so the three preset
    // marks must all clear.
    HV::setUIFloat(control(HV::SliderMinimumDistance).get(), HV::UIAttrValue, 2.5f);
    EXPECT_EQ(planets->getMinimumDistance(), 2.5f);
    EXPECT_EQ(text(HV::ReadoutMinimumDistance), "MinimumDistance = 2.5");
    for (uint32_t item : {HV::CommandLandscapeLow, HV::CommandLandscapeMedium, HV::CommandLandscapeHigh})
        EXPECT_FALSE(checked(item)) << "no preset held";

    // -3.0 lies below the slider's first notch, which is 0. The manager must keep the preset's
    // 4.0; pulling the value up to 0 would fail the test too.
    const float inflection = planets->getLowLodInflection();
    HV::setUIFloat(control(HV::SliderLowLodInflection).get(), HV::UIAttrValue, -3.0f);
    EXPECT_EQ(planets->getLowLodInflection(), inflection) << "refused";
    EXPECT_EQ(text(HV::ReadoutLowLodInflection), "Low LOD Inflection = 4.0");

    HV::setUIFloat(control(HV::SliderLodClamp).get(), HV::UIAttrValue, 6.7f);
    EXPECT_EQ(planets->getLodClamp(), 6);
}

TEST_F(DeveloperPageTest, SwitchesFlipWithTheirCheckMarks)
{
    // Each switch is flipped twice and compared with its own first state, so the test does not
    // rely on the defaults and leaves the four switches as it found them.
    for (uint32_t symbol :
         {HV::CommandWireframe, HV::CommandExtrudeChunkEdges, HV::CommandApplyNoise, HV::CommandLodClampEnable}) {
        SCOPED_TRACE(testing::Message() << std::hex << symbol);
        const bool before = checked(symbol);
        menu->runMenuCommand(symbol, nullptr, nullptr);
        EXPECT_NE(checked(symbol), before);
        menu->runMenuCommand(symbol, nullptr, nullptr);
        EXPECT_EQ(checked(symbol), before);
    }
    // This button's text names the present state, so the expected words are chosen from the
    // manager's value.
    EXPECT_TRUE(MenuTest::findButton(MenuTest::findPage(*menu, HV::PageDeveloperSettings),
                                     planets->getApplyNoise() ? "Apply Noise enabled" : "Apply Noise disabled"));

    // Both are cleared first, then the gradient is turned on before the plain display, so that the
    // second command has something to turn off.
    planets->setDisplayDetailNoiseGradient(false);
    planets->setDisplayDetailNoise(false);
    menu->runMenuCommand(HV::CommandDisplayDetailNoiseGradient, nullptr, nullptr);
    menu->runMenuCommand(HV::CommandDisplayDetailNoise, nullptr, nullptr);
    EXPECT_TRUE(planets->getDisplayDetailNoise());
    EXPECT_FALSE(planets->getDisplayDetailNoiseGradient()) << "turned off by the other";
    menu->runMenuCommand(HV::CommandDisplayDetailNoise, nullptr, nullptr);
    EXPECT_FALSE(planets->getDisplayDetailNoise());
    EXPECT_FALSE(planets->getDisplayDetailNoiseGradient()) << "stays off";
    EXPECT_FALSE(checked(HV::CommandDisplayDetailNoiseGradient));
}

TEST_F(DeveloperPageTest, FrameRateAndExtrapolationChoices)
{
    menu->runMenuCommand(HV::CommandFrameRate30, nullptr, nullptr);
    EXPECT_FALSE(checked(HV::CommandFrameRate30)) << "without a navigator nothing happens";
    auto navigator = ZUtils::make<MenuTest::NavigatorDouble>();
    menu->setNavigator(navigator.get());
    // No command has run since the navigator was set, so setNavigator() itself must bring the
    // marks up to date.
    EXPECT_TRUE(checked(HV::CommandFrameRate60)) << "the navigator's clamp";
    for (uint32_t symbol : {HV::CommandFrameRate30, HV::CommandFrameRate0}) {
        menu->runMenuCommand(symbol, nullptr, nullptr);
        EXPECT_EQ(navigator->frameRate, symbol == HV::CommandFrameRate30 ? 30.0f : 0.0f);
        for (uint32_t item : {HV::CommandFrameRate30, HV::CommandFrameRate60, HV::CommandFrameRate0})
            EXPECT_EQ(checked(item), item == symbol);
    }
    // The expected filter is the symbol's distance from CommandFilterBilinear, which makes
    // bilinear 0, so the numbering of these symbols has to match the filter values. Bicubic goes
    // first so that the return to bilinear is a real change.
    for (uint32_t symbol : {HV::CommandFilterBicubic, HV::CommandFilterBilinear}) {
        menu->runMenuCommand(symbol, nullptr, nullptr);
        EXPECT_EQ(planets->getHeightFilter(), int32_t(symbol - HV::CommandFilterBilinear));
        EXPECT_TRUE(checked(symbol));
        EXPECT_FALSE(
            checked(symbol == HV::CommandFilterBicubic ? HV::CommandFilterBilinear : HV::CommandFilterBicubic));
    }
}

TEST_F(DeveloperPageTest, TheFunctionsRebuildThePlanetsAndRestoreTheSavedDetail)
{
    HV::UIPanel* page = MenuTest::findPage(*menu, HV::PageDeveloperSettings);
    ASSERT_TRUE(MenuTest::findButton(page, "Rebuild Planets"));
    ASSERT_TRUE(MenuTest::findButton(page, "Restore Detail"));
    EXPECT_EQ(MenuTest::actionOf(control(HV::CommandFunctionFirst).get()), uint32_t(HV::CommandFunctionFirst));

    // The setting is changed directly, without a menu command, and the distance is moved to 7.0.
    // Restoring can reach 3.0 only by reading the saved detail again, where 2 stands for High.
    settings.set("LanscapeDetail", 2);
    HV::setUIFloat(control(HV::SliderMinimumDistance).get(), HV::UIAttrValue, 7.0f);
    ASSERT_EQ(planets->getMinimumDistance(), 7.0f);
    menu->runMenuCommand(HV::CommandFunctionSecond, nullptr, nullptr);
    EXPECT_EQ(planets->getMinimumDistance(), 3.0f) << "the High preset again";
    EXPECT_EQ(planets->getMaxTessellation(), 21.0f);
    EXPECT_EQ(text(HV::ReadoutMinimumDistance), "MinimumDistance = 3.0");
    EXPECT_TRUE(checked(HV::CommandLandscapeHigh));
    EXPECT_FALSE(checked(HV::CommandFunctionSecond)) << "a function is no switch";
    EXPECT_EQ(settings.get("LanscapeDetail"), 2) << "nothing saved";

    // Runs after the restore, so 3.0 is the value that has to survive the rebuild.
    menu->runMenuCommand(HV::CommandFunctionFirst, nullptr, nullptr);
    EXPECT_FALSE(checked(HV::CommandFunctionFirst));
    EXPECT_EQ(planets->getMinimumDistance(), 3.0f) << "rebuilding keeps the values";
}

} // namespace
