// The planet editor on a planet of the planet library: opened for a clickable's planet
// (hidden for none), and the height detail and fractal height sections' "-" and "+"
// commands stepping each value within its bounds, the value labels following.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <functional>
#include <string>

#include "MenuTestSupport.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "planet/Planet.h"
#include "uihelp/UIAttributeAccess.h"

namespace {

using ZUtils::Ptr;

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
    menu->planetEditor().open(clickable.get());
    EXPECT_STREQ(menu->planetEditor().window()->getTitle(), "Edit Planet Mars");
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().window(), HV::UIAttrAlpha, -1), 1.0f);
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().fractalSection(), HV::UIAttrAlpha, -1), 1.0f);
    EXPECT_STREQ(menu->planetEditor().fractalLabels()[3]->getText(), "2000.000000 ");
    EXPECT_STREQ(menu->planetEditor().fractalLabels()[4]->getText(), "10000.000000 ");
    EXPECT_STREQ(menu->planetEditor().fractalLabels()[5]->getText(),
                 (std::to_string(planet->getFractalIterations()) + " ").c_str())
        << "the iterations are a whole number";

    planet->setFractalHeight(false);
    menu->planetEditor().open(clickable.get());
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().fractalSection(), HV::UIAttrAlpha, -1), 0.0f) << "no fractal height";

    menu->planetEditor().open(nullptr);
    EXPECT_EQ(HV::getUIFloat(menu->planetEditor().window(), HV::UIAttrAlpha, -1), 0.0f);
    HV::setUIFloat(menu->planetEditor().window(), HV::UIAttrAlpha, 1.0f);
    clickable->node = nullptr;
    menu->planetEditor().open(clickable.get());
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
    using Set = std::function<void(float)>;
    using Get = std::function<float()>;
    struct Row {
        const char* what;
        uint32_t command;
        size_t label;
        float start, expected;
        Set set;
        Get get;
    };
    const Set frequency = [&](float v) { planet->setFractalBaseNoiseFrequency(v); };
    const Get getFrequency = [&] { return planet->getFractalBaseNoiseFrequency(); };
    const Set amplitude = [&](float v) { planet->setFractalBaseNoiseAmplitude(v); };
    const Get getAmplitude = [&] { return planet->getFractalBaseNoiseAmplitude(); };
    const Set range = [&](float v) { planet->setFractalBaseNoiseHeightRange(v); };
    const Get getRange = [&] { return planet->getFractalBaseNoiseHeightRange(); };
    const Set low = [&](float v) { planet->setDisplacementRange(v, 10000.0f); };
    const Get getLow = [&] { return minimum(); };
    const Set high = [&](float v) { planet->setDisplacementRange(2000.0f, v); };
    const Get getHigh = [&] { return maximum(); };
    const Set detailFrequency = [&](float v) { planet->setHeightDetailNoiseFrequency(v); };
    const Get getDetailFrequency = [&] { return planet->getHeightDetailNoiseFrequency(); };
    const Set detailAmplitude = [&](float v) { planet->setHeightDetailNoiseAmplitude(v); };
    const Get getDetailAmplitude = [&] { return planet->getHeightDetailNoiseAmplitude(); };
    const Set detailRange = [&](float v) { planet->setNoiseHeightRange(v); };
    const Get getDetailRange = [&] { return planet->getNoiseHeightRange(); };
    const Set iterations = [&](float v) { planet->setFractalIterations(uint32_t(v)); };
    const Get getIterations = [&] { return float(planet->getFractalIterations()); };
    // Labels 0 to 2 are the height detail section's, 10 and up the fractal section's.
    const Row rows[] = {
        {"detail frequency up", HV::IncrementNoiseHeightDetailFrequency, 0, 5.0f, 6.0f, detailFrequency,
         getDetailFrequency},
        {"detail frequency at its top", HV::IncrementNoiseHeightDetailFrequency, 0, 9999.5f, 10000.0f, detailFrequency,
         getDetailFrequency},
        {"detail frequency at its bottom", HV::DecrementNoiseHeightDetailFrequency, 0, 0.5f, 0.0f, detailFrequency,
         getDetailFrequency},
        {"detail amplitude at its top", HV::IncrementNoiseHeightDetailAmplitude, 1, 99.95f, 100.0f, detailAmplitude,
         getDetailAmplitude},
        {"detail amplitude at its bottom", HV::DecrementNoiseHeightDetailAmplitude, 1, 0.05f, 0.0f, detailAmplitude,
         getDetailAmplitude},
        {"detail range at its top", HV::IncrementNoiseHeightDetailRange, 2, 9950.0f, 10000.0f, detailRange,
         getDetailRange},
        {"detail range down", HV::DecrementNoiseHeightDetailRange, 2, 1000.0f, 900.0f, detailRange, getDetailRange},
        {"frequency up", HV::IncrementFractalNoiseFrequency, 10, 5.0f, 5.1f, frequency, getFrequency},
        {"frequency at its top", HV::IncrementFractalNoiseFrequency, 10, 9.95f, 10.0f, frequency, getFrequency},
        {"frequency at its bottom", HV::DecrementFractalNoiseFrequency, 10, 0.05f, 0.0f, frequency, getFrequency},
        {"amplitude at its top", HV::IncrementFractalNoiseAmplitude, 11, 9.95f, 10.0f, amplitude, getAmplitude},
        {"amplitude down", HV::DecrementFractalNoiseAmplitude, 11, 1.0f, 0.9f, amplitude, getAmplitude},
        {"height range at its top", HV::IncrementFractalNoiseHeightRange, 12, 999500.0f, 1000000.0f, range, getRange},
        {"height range at its bottom", HV::DecrementFractalNoiseHeightRange, 12, 500.0f, 0.0f, range, getRange},
        {"minimum below the maximum", HV::IncrementFractalMinimumHeight, 13, 8500.0f, 9000.0f, low, getLow},
        {"minimum at its bottom", HV::DecrementFractalMinimumHeight, 13, 1500.0f, 1000.0f, low, getLow},
        {"maximum up, unbounded", HV::IncrementFractalMaximumHeight, 14, 50000.0f, 51000.0f, high, getHigh},
        {"maximum above the minimum", HV::DecrementFractalMaximumHeight, 14, 3500.0f, 3000.0f, high, getHigh},
        {"iterations at their top", HV::IncrementFractalIterations, 15, 9950.0f, 10000.0f, iterations, getIterations},
        {"iterations at their bottom", HV::DecrementFractalIterations, 15, 150.0f, 100.0f, iterations, getIterations},
    };
    menu->planetEditor().open(clickable.get());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        planet->setDisplacementRange(2000.0f, 10000.0f);
        row.set(row.start);
        ASSERT_FLOAT_EQ(row.get(), row.start);
        menu->runMenuCommand(row.command, nullptr, nullptr);
        EXPECT_FLOAT_EQ(row.get(), row.expected);
        const auto& labels =
            row.label < 10 ? menu->planetEditor().heightLabels() : menu->planetEditor().fractalLabels();
        EXPECT_EQ(labels[row.label % 10]->getText(),
                  MenuTest::printed(row.label == 15 ? MenuTest::Print::Whole : MenuTest::Print::Real, row.get()));
        if (std::strstr(row.what, "at its") || std::strstr(row.what, "at their")) {
            menu->runMenuCommand(row.command, nullptr, nullptr);
            EXPECT_FLOAT_EQ(row.get(), row.expected) << "held at the bound";
        }
    }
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
    menu->planetEditor().open(clickable.get());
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
