// The planet editor on a planet of the planet library: opened for a clickable's planet
// (hidden for none), and the height detail and fractal height sections' "-" and "+"
// commands stepping each value within its bounds, the value labels following.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdjusterSteps.h"
#include "MenuTestSupport.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "planet/Planet.h"
#include "uihelp/UIAttributeAccess.h"

namespace {

using ZUtils::Ptr;

using MenuTest::AdjustedValue;
using MenuTest::ClickableDouble;

class PlanetEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stand-in of the resolution manager first: the planet's plug-ins bring the real one.
        MenuTest::resolutions().selected = 0;
        planet = Ptr<HV::Planet>(HV::kPlanetClass);
        ASSERT_TRUE(planet);
        planet->setFractalHeight(true);
        planet->setDisplacementRange(2000.0f, 10000.0f);
        clickable->node = Ptr<ZScene::Node>(planet.get());
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        ASSERT_TRUE(menu->planetEditor().window() && menu->planetEditor().fractalSection());
        ASSERT_EQ(menu->planetEditor().fractalLabels().size(), 6u);
    }
    float minimum()
    {
        float low = 0, high = 0;
        planet->getDisplacementRange(&low, &high);
        return low;
    }
    float maximum()
    {
        float low = 0, high = 0;
        planet->getDisplacementRange(&low, &high);
        return high;
    }

    Ptr<HV::Planet> planet;
    Ptr<ClickableDouble> clickable = ZUtils::make<ClickableDouble>();
    Ptr<HV::HalvoranUIImpl> menu;
};

TEST_F(PlanetEditorTest, OpensForTheClickablesPlanetOnly)
{
    HV::setUIFloat(menu->planetEditor().window(), HV::UIAttrAlpha, 1.0f);
    menu->planetEditor().openPlanetEditor(clickable.get());
    EXPECT_STREQ(menu->planetEditor().window()->getTitle(), "Edit Planet Mars");
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().window(), HV::UIAttrAlpha, -1), 1.0f);
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().fractalSection(), HV::UIAttrAlpha, -1), 1.0f);
    EXPECT_STREQ(menu->planetEditor().fractalLabels()[3]->getText(), "2000.000000 ");
    EXPECT_STREQ(menu->planetEditor().fractalLabels()[4]->getText(), "10000.000000 ");
    EXPECT_STREQ(menu->planetEditor().fractalLabels()[5]->getText(),
                 (std::to_string(planet->getFractalIterations()) + " ").c_str())
        << "the iterations are a whole number";

    planet->setFractalHeight(false);
    menu->planetEditor().openPlanetEditor(clickable.get());
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().fractalSection(), HV::UIAttrAlpha, -1), 0.0f) << "no fractal height";

    menu->planetEditor().openPlanetEditor(nullptr);
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().window(), HV::UIAttrAlpha, -1), 0.0f);
    HV::setUIFloat(menu->planetEditor().window(), HV::UIAttrAlpha, 1.0f);
    clickable->node = nullptr;
    menu->planetEditor().openPlanetEditor(clickable.get());
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().window(), HV::UIAttrAlpha, -1), 0.0f) << "no planet";
    const float before = planet->getFractalBaseNoiseFrequency();
    menu->runMenuCommand(HV::IncrementFractalNoiseFrequency, nullptr, nullptr);
    EXPECT_EQ(planet->getFractalBaseNoiseFrequency(), before) << "nothing is edited";
}

TEST_F(PlanetEditorTest, EditPlanetOpensTheEditorForTheNavigatorsCurrentClickable)
{
    auto navigator = ZUtils::make<MenuTest::NavigatorDouble>();
    menu->setNavigator(navigator.get());
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().window(), HV::UIAttrAlpha, -1), 0.0f) << "no current clickable";

    navigator->current = Ptr<HV::Clickable>(clickable.get());
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().window(), HV::UIAttrAlpha, -1), 1.0f);
    EXPECT_STREQ(menu->planetEditor().window()->getTitle(), "Edit Planet Mars");
    menu->setNavigator(nullptr);
}

TEST_F(PlanetEditorTest, TheAdjustersStepWithinTheirBounds)
{
    // The values as the commands leave them, up to the float rounding of a step.
    constexpr float kTolerance = 1e-5f;
    HV::Planet* p = planet.get();
    const AdjustedValue detailFrequency{[p](float v) { p->setHeightDetailNoiseFrequency(v); },
                                        [p] { return p->getHeightDetailNoiseFrequency(); }, 0};
    const AdjustedValue detailAmplitude{[p](float v) { p->setHeightDetailNoiseAmplitude(v); },
                                        [p] { return p->getHeightDetailNoiseAmplitude(); }, 1};
    const AdjustedValue detailRange{[p](float v) { p->setNoiseHeightRange(v); },
                                    [p] { return p->getNoiseHeightRange(); }, 2};
    const AdjustedValue frequency{[p](float v) { p->setFractalBaseNoiseFrequency(v); },
                                  [p] { return p->getFractalBaseNoiseFrequency(); }, 0};
    const AdjustedValue amplitude{[p](float v) { p->setFractalBaseNoiseAmplitude(v); },
                                  [p] { return p->getFractalBaseNoiseAmplitude(); }, 1};
    const AdjustedValue range{[p](float v) { p->setFractalBaseNoiseHeightRange(v); },
                              [p] { return p->getFractalBaseNoiseHeightRange(); }, 2};
    // Each end of the displacement range set with the other at its first value.
    const AdjustedValue low{[p](float v) { p->setDisplacementRange(v, 10000.0f); }, [this] { return minimum(); }, 3};
    const AdjustedValue high{[p](float v) { p->setDisplacementRange(2000.0f, v); }, [this] { return maximum(); }, 4};
    const AdjustedValue iterations{[p](float v) { p->setFractalIterations(uint32_t(v)); },
                                   [p] { return float(p->getFractalIterations()); }, 5, MenuTest::Print::Whole};
    menu->planetEditor().openPlanetEditor(clickable.get());
    MenuTest::runAdjusterSteps(
        *menu,
        {{"detail frequency up", detailFrequency, HV::IncrementNoiseHeightDetailFrequency, 5.0f, 6.0f, false},
         {"detail frequency at its top", detailFrequency, HV::IncrementNoiseHeightDetailFrequency, 9999.5f, 10000.0f,
          true},
         {"detail frequency at its bottom", detailFrequency, HV::DecrementNoiseHeightDetailFrequency, 0.5f, 0.0f, true},
         {"detail amplitude at its top", detailAmplitude, HV::IncrementNoiseHeightDetailAmplitude, 99.95f, 100.0f,
          true},
         {"detail amplitude at its bottom", detailAmplitude, HV::DecrementNoiseHeightDetailAmplitude, 0.05f, 0.0f,
          true},
         {"detail range at its top", detailRange, HV::IncrementNoiseHeightDetailRange, 9950.0f, 10000.0f, true},
         {"detail range down", detailRange, HV::DecrementNoiseHeightDetailRange, 1000.0f, 900.0f, false}},
        menu->planetEditor().heightLabels(), kTolerance);
    MenuTest::runAdjusterSteps(
        *menu,
        {{"frequency up", frequency, HV::IncrementFractalNoiseFrequency, 5.0f, 5.1f, false},
         {"frequency at its top", frequency, HV::IncrementFractalNoiseFrequency, 9.95f, 10.0f, true},
         {"frequency at its bottom", frequency, HV::DecrementFractalNoiseFrequency, 0.05f, 0.0f, true},
         {"amplitude at its top", amplitude, HV::IncrementFractalNoiseAmplitude, 9.95f, 10.0f, true},
         {"amplitude down", amplitude, HV::DecrementFractalNoiseAmplitude, 1.0f, 0.9f, false},
         {"height range at its top", range, HV::IncrementFractalNoiseHeightRange, 999500.0f, 1000000.0f, true},
         {"height range at its bottom", range, HV::DecrementFractalNoiseHeightRange, 500.0f, 0.0f, true},
         {"minimum below the maximum", low, HV::IncrementFractalMinimumHeight, 8500.0f, 9000.0f, false},
         {"minimum at its bottom", low, HV::DecrementFractalMinimumHeight, 1500.0f, 1000.0f, true},
         {"maximum up, unbounded", high, HV::IncrementFractalMaximumHeight, 50000.0f, 51000.0f, false},
         {"maximum above the minimum", high, HV::DecrementFractalMaximumHeight, 3500.0f, 3000.0f, false},
         {"iterations at their top", iterations, HV::IncrementFractalIterations, 9950.0f, 10000.0f, true},
         {"iterations at their bottom", iterations, HV::DecrementFractalIterations, 150.0f, 100.0f, true}},
        menu->planetEditor().fractalLabels(), kTolerance);
}

} // namespace

namespace {

// The object panel starts hidden with "--" for the name and description and the scale
// x 1 checked; a height scale sets the current planet's and is checked alone.
TEST_F(PlanetEditorTest, TheObjectPanelSetsThePlanetsHeightScale)
{
    HV::UIPanel* panel = menu->objectPanel().panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->controlCount(), 13u);
    EXPECT_EQ(HV::getUIFloat(panel, HV::UIAttrAlpha, -1.0f), 0.0f);
    for (uint32_t i = 0; i < 2; ++i) {
        Ptr<HV::UILabel> label;
        ASSERT_EQ(label.query(panel->getControl(i)), ZUtils::kSuccess);
        EXPECT_STREQ(label->getText(), "--");
    }
    EXPECT_TRUE(MenuTest::findButton(panel, "Topograpic view"));
    auto scales = [&] {
        std::vector<bool> checked;
        for (const char* label : {"Scale x 1", "Scale x 1.5", "Scale x 2"}) {
            HV::UIButton* button = MenuTest::findButton(panel, label);
            checked.push_back(button && button->getValue());
        }
        return checked;
    };
    EXPECT_EQ(scales(), (std::vector<bool>{true, false, false}));

    planet->setHeightScale(1.0f);
    menu->runMenuCommand(HV::CommandHeightScale2, nullptr, nullptr);
    EXPECT_EQ(planet->getHeightScale(), 1.0f) << "no navigator, no planet";
    auto navigator = ZUtils::make<MenuTest::NavigatorDouble>();
    navigator->current = Ptr<HV::Clickable>(clickable.get());
    menu->setNavigator(navigator.get());
    menu->runMenuCommand(HV::CommandHeightScale1 + 1, nullptr, nullptr);
    EXPECT_EQ(planet->getHeightScale(), 1.5f);
    EXPECT_EQ(scales(), (std::vector<bool>{false, true, false}));
    menu->runMenuCommand(HV::CommandHeightScale2, nullptr, nullptr);
    EXPECT_EQ(planet->getHeightScale(), 2.0f);
    EXPECT_EQ(scales(), (std::vector<bool>{false, false, true}));
}

} // namespace

namespace {

// The height detail switch and the rebuild and seed buttons show their own texts; the
// switch flips the planet's height detail and names what a click would do next; a
// new seed is drawn for the fractal height.
TEST_F(PlanetEditorTest, TheSectionButtonsShowTheirTextsAndActOnThePlanet)
{
    EXPECT_EQ(MenuTest::findButton(menu->planetEditor().heightSection(), "toggleNoiseHeight"), nullptr);
    EXPECT_TRUE(MenuTest::findButton(menu->planetEditor().heightSection(), "Enable Height Detail"));
    EXPECT_TRUE(MenuTest::findButton(menu->planetEditor().heightSection(), "Rebuild Planet"));
    EXPECT_TRUE(MenuTest::findButton(menu->planetEditor().fractalSection(), "Rebuild Planet"));
    EXPECT_TRUE(MenuTest::findButton(menu->planetEditor().fractalSection(), "Regenerate Seed"));

    planet->setApplyHeightDetailNoise(false);
    menu->planetEditor().openPlanetEditor(clickable.get());
    menu->runMenuCommand(HV::TogglePlanetHeightDetail, nullptr, nullptr);
    EXPECT_TRUE(planet->isApplyHeightDetailNoise());
    EXPECT_STREQ(menu->planetEditor().heightDetailSwitch()->getLabel(), "Disable Height Detail");
    EXPECT_GT(HV::getUIFloat(menu->planetEditor().heightControls(), HV::UIAttrAlpha, -1.0f), 0.0f) << "its values show";
    menu->runMenuCommand(HV::TogglePlanetHeightDetail, nullptr, nullptr);
    EXPECT_FALSE(planet->isApplyHeightDetailNoise());
    EXPECT_STREQ(menu->planetEditor().heightDetailSwitch()->getLabel(), "Enable Height Detail");
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().heightControls(), HV::UIAttrAlpha, -1.0f), 0.0f)
        << "its values are hidden";

    std::vector<uint32_t> seeds{planet->getFractalSeed()};
    for (int i = 0; i < 3; ++i) {
        menu->runMenuCommand(HV::RegenerateFractalSeed, nullptr, nullptr);
        seeds.push_back(planet->getFractalSeed());
    }
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end()) << "a new seed each time";
}

} // namespace
