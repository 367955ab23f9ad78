// The planet editor's ocean, clouds and gas giant sections on an ocean renderer of the
// planet library, a cloud layer of the clouds library and a gas giant of the jovian
// library: shown for a body that has them, the ocean's switches (also the object
// panel's "Render ocean"), and the "-" and "+" commands stepping each value within its
// bounds with the value labels following.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdjusterSteps.h"
#include "BodyEditorFixture.h"
#include "MenuTestSupport.h"
#include "clouds/CloudRenderer.h"
#include "jovian/Jovian.h"
#include "menu/MenuSymbols.h"
#include "planet/Atmosphere.h"
#include "planet/OceanRenderer.h"
#include "planet/Planet.h"
#include "uihelp/UIAttributeAccess.h"

namespace {

using MenuTest::AdjustedValue;
using MenuTest::AdjusterStep;
using MenuTest::Print;
using MenuTest::printed;
using MenuTest::shown;
using ZUtils::Ptr;

// Checks the planet editor's ocean, clouds and gas giant sections by sending menu commands and
// reading the layers and the labels back. prepare() makes an ocean and a cloud layer but does not
// attach them; a test adds what it needs to the planet, or points the clickable at a gas giant,
// and then sends the edit command. That order matters, because the editor takes up a body's layers
// when the command runs. The adjuster tests pass tables of steps to run(), and the last test walks
// the sections' buttons to see which symbols they send.
class LayerEditorTest : public MenuTest::BodyEditorFixture {
protected:
    void prepare() override
    {
        ocean = Ptr<HV::OceanRenderer>(HV::kOceanRendererClass);
        clouds = Ptr<HV::CloudRenderer>(HV::kCloudRendererClass);
        ASSERT_TRUE(ocean && clouds);
        planet->setDisplacementRange(2000.0f, 10000.0f);
    }
    void SetUp() override
    {
        BodyEditorFixture::SetUp();
        // The base class may have stopped at a failed ASSERT, which does not end this function,
        // and the lines below dereference the menu.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(menu->planetEditor().oceanSection() && menu->planetEditor().oceanSwitch() &&
                    menu->planetEditor().cloudsSection() && menu->planetEditor().jovianSection());
        // The tests index these lists directly, up to 9 for the ocean and the clouds and up to 3
        // for the gas giant, so the sizes are settled first.
        ASSERT_EQ(menu->planetEditor().oceanLabels().size(), 10u);
        ASSERT_EQ(menu->planetEditor().cloudsLabels().size(), 10u);
        ASSERT_EQ(menu->planetEditor().jovianLabels().size(), 4u);
    }
    void run(const std::vector<AdjusterStep>& steps, const std::vector<Ptr<HV::UILabel>>& labels)
    {
        // No text function is passed here; the Print kind given with a value goes along in its
        // AdjustedValue instead.
        MenuTest::runAdjusterSteps(*menu, steps, labels, 1e-3f);
    }

    Ptr<HV::OceanRenderer> ocean;
    Ptr<HV::CloudRenderer> clouds;
};

TEST_F(LayerEditorTest, TheSectionsShowForWhatTheBodyHas)
{
    // Nothing has been added to the planet yet, so this opening gives the state with the three
    // sections hidden.
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    EXPECT_FALSE(shown(menu->planetEditor().oceanSection()));
    EXPECT_FALSE(shown(menu->planetEditor().cloudsSection()));
    EXPECT_FALSE(shown(menu->planetEditor().jovianSection()));

    // Both layers go in through the same call, so the editor has to tell the ocean from the clouds
    // by itself. The edit command is repeated because the editor was opened before they were
    // added.
    planet->addGlobalRenderer(ocean.get());
    planet->addGlobalRenderer(clouds.get());
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    EXPECT_TRUE(shown(menu->planetEditor().oceanSection()));
    EXPECT_TRUE(shown(menu->planetEditor().cloudsSection()));
    EXPECT_FALSE(shown(menu->planetEditor().jovianSection())) << "a planet with a surface";

    Ptr<HV::Jovian> jovian(HV::kJovianClass);
    ASSERT_TRUE(jovian);
    // The gas giant gets a new planet, not the fixture's, which already carries the ocean and
    // clouds. Otherwise the hidden ocean section below would prove nothing.
    jovian->setRenderPlanet(Ptr<HV::Planet>(HV::kPlanetClass).get());
    clickable->node = Ptr<ZScene::Node>(jovian.get());
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    EXPECT_TRUE(shown(menu->planetEditor().jovianSection()));
    EXPECT_FALSE(shown(menu->planetEditor().oceanSection())) << "the gas giant's render planet has no ocean";

    // Opened for a body without them, the earlier planet's ocean and clouds are not edited.
    const float opacity = ocean->getOpacity(), height = clouds->getHeight();
    menu->runMenuCommand(HV::IncrementOceanOpacity, nullptr, nullptr);
    menu->runMenuCommand(HV::IncrementCloudsHeight, nullptr, nullptr);
    EXPECT_EQ(ocean->getOpacity(), opacity);
    EXPECT_EQ(clouds->getHeight(), height);
    // Now the other way round: the editor goes back to the planet while the gas giant still
    // exists, so a pointer kept from the earlier opening would show up as a changed speed.
    clickable->node = Ptr<ZScene::Node>(planet.get());
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    const float speed = jovian->getNoiseSpeed();
    menu->runMenuCommand(HV::IncrementJovianNoiseSpeed, nullptr, nullptr);
    EXPECT_EQ(jovian->getNoiseSpeed(), speed) << "nor the earlier gas giant";
}

TEST_F(LayerEditorTest, TheOceanSwitchesFlipTheOceanAndItsSectionFollows)
{
    planet->addGlobalRenderer(ocean.get());
    // Off before the editor opens, so the first toggle in the loop turns it on.
    ocean->setEnabled(false);
    // The sea level label prints whole meters. The quarter added to the base radius must not
    // appear in its text.
    planet->setBaseRadius(planet->getInitialBaseRadius() + 0.25f);
    EXPECT_FALSE(MenuTest::findButton(menu->planetEditor().oceanSection(), "toggleOcean"))
        << "the switch shows its own text";
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    EXPECT_STREQ(menu->planetEditor().oceanSwitch()->getLabel(), "Enable Ocean");
    EXPECT_FALSE(shown(menu->planetEditor().oceanControls())) << "an ocean that is off hides its values";
    EXPECT_STREQ(menu->planetEditor().seaLevelLabel()->getText(), "Planet Sea Level = 2000 meters");
    // The last pass leaves the ocean on, which the object panel's check further down needs.
    for (bool enabled : {true, false, true}) {
        menu->runMenuCommand(HV::TogglePlanetOcean, nullptr, nullptr);
        EXPECT_EQ(ocean->isEnabled(), enabled);
        EXPECT_STREQ(menu->planetEditor().oceanSwitch()->getLabel(), enabled ? "Disable Ocean" : "Enable Ocean");
        EXPECT_EQ(shown(menu->planetEditor().oceanControls()), enabled);
    }
    // The name stays in the command table although the switch shows a text of its own.
    EXPECT_EQ(menu->commands().at(HV::TogglePlanetOcean).label, "toggleOcean");

    // The object panel offers "Render ocean" while the ocean is on; it turns it off.
    menu->togglePage(HV::PageObjectPanel);
    menu->objectPanel().openObjectPanel(clickable.get());
    EXPECT_TRUE(MenuTest::visible(menu->objectPanel().renderOceanItem()));
    menu->runMenuCommand(HV::CommandRenderOcean, nullptr, nullptr);
    EXPECT_FALSE(ocean->isEnabled());
    // The ocean was turned off after the panel was opened, so the panel is opened again before its
    // item is checked.
    menu->objectPanel().openObjectPanel(clickable.get());
    EXPECT_FALSE(MenuTest::visible(menu->objectPanel().renderOceanItem())) << "an ocean that is off";
}

TEST_F(LayerEditorTest, TheOceanAdjustersStepWithinTheirBounds)
{
    planet->addGlobalRenderer(ocean.get());
    // Turned on explicitly so that the section shows its values while they are stepped, whatever
    // state a new ocean starts in.
    ocean->setEnabled(true);
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    HV::OceanRenderer* o = ocean.get();
    // Component 0 to 2 of the deep colour, 3 to 5 of the shallow one, on the 0-255 scale.
    auto colour = [o](int component, Print print) {
        auto set = [o, component](float value) {
            ZMath::Vec3<float> c[2] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
            // setColours() takes the deep and the shallow colour together. Both are read first, so
            // that writing one component back does not clear the other five.
            o->getColours(c[0], c[1]);
            // The quotient picks the colour and the remainder the component: for 4, 4 / 3 = 1 is
            // the shallow colour and 4 % 3 = 1 is its y, the green.
            ZMath::Vec3<float>& which = c[component / 3];
            (component % 3 == 0 ? which.x : component % 3 == 1 ? which.y : which.z) = value / 255.0f;
            o->setColours(c[0], c[1]);
        };
        auto get = [o, component] {
            ZMath::Vec3<float> c[2] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
            o->getColours(c[0], c[1]);
            const ZMath::Vec3<float>& which = c[component / 3];
            return (component % 3 == 0 ? which.x : component % 3 == 1 ? which.y : which.z) * 255.0f;
        };
        // The six colour components use labels 0 to 5 in the same order, so the component number
        // serves as the label index and the opacity follows at 6.
        return AdjustedValue{set, get, size_t(component), print};
    };
    // Three of the six are enough to reach both colours and each of the x, y and z branches once.
    const AdjustedValue deepRed = colour(0, Print::Red), deepBlue = colour(2, Print::Blue);
    const AdjustedValue shallowGreen = colour(4, Print::Green);
    const AdjustedValue opacity{[o](float v) { o->setOpacity(v); }, [o] { return o->getOpacity(); }, 6, Print::Real};
    const AdjustedValue amplitude{[o](float v) { o->setWaveBaseSize(v); }, [o] { return o->getWaveBaseSize(); }, 7,
                                  Print::Real};
    const AdjustedValue distribution{[o](float v) { o->setWaveSizeDecay(v); }, [o] { return o->getWaveSizeDecay(); }, 8,
                                     Print::Real};
    const AdjustedValue length{[o](float v) { o->setWaveLengthScale(v); }, [o] { return o->getWaveLengthScale(); }, 9,
                               Print::Real};
    // The free rows show the plain step and the others the limit. Opacity moves by 0.0001, so
    // 0.99995 would reach 1.00005 and has to stop at 1.0. The wave length has a lower bound of 1,
    // where the amplitude goes down to 0.
    run({{"deep red up", deepRed, HV::IncrementOceanDeepColourRed, 100.0f, 101.0f, false},
         {"deep blue at its upper bound", deepBlue, HV::IncrementOceanDeepColourBlue, 254.5f, 255.0f, true},
         {"shallow green at its lower bound", shallowGreen, HV::DecrementOceanShallowColourGreen, 0.5f, 0.0f, true},
         {"opacity at its upper bound", opacity, HV::IncrementOceanOpacity, 0.99995f, 1.0f, true},
         {"opacity down", opacity, HV::DecrementOceanOpacity, 0.5f, 0.4999f, false},
         {"amplitude at its upper bound", amplitude, HV::IncrementOceanWaveAmplitude, 999.5f, 1000.0f, true},
         {"amplitude at its lower bound", amplitude, HV::DecrementOceanWaveAmplitude, 0.5f, 0.0f, true},
         {"distribution at its upper bound", distribution, HV::IncrementOceanWaveAmplitudeDistribution, 0.295f, 0.3f,
          true},
         {"length at its lower bound", length, HV::DecrementOceanWaveLength, 5.0f, 1.0f, true},
         {"length at its upper bound", length, HV::IncrementOceanWaveLength, 1995.0f, 2000.0f, true}},
        menu->planetEditor().oceanLabels());

    // The symbol exists and can be sent, so the test makes sure that doing so leaves the ocean as
    // it was.
    const float refraction = ocean->getRefractionIndex();
    menu->runMenuCommand(HV::IncrementOceanRefractionIndex, nullptr, nullptr);
    EXPECT_EQ(ocean->getRefractionIndex(), refraction) << "the refraction index has no adjuster";
}

TEST_F(LayerEditorTest, TheGasGiantAdjustersStepWithinTheirBounds)
{
    Ptr<HV::Jovian> jovian(HV::kJovianClass);
    ASSERT_TRUE(jovian);
    // The fixture's planet serves only as the gas giant's render planet here; the editor is opened
    // on the gas giant itself, through the clickable.
    jovian->setRenderPlanet(planet.get());
    clickable->node = Ptr<ZScene::Node>(jovian.get());
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    HV::Jovian* j = jovian.get();
    const AdjustedValue frequency{[j](float v) { j->setNoiseFrequency(v); }, [j] { return j->getNoiseFrequency(); }, 0,
                                  Print::Real};
    const AdjustedValue amplitude{[j](float v) { j->setNoiseAmplitude(v); }, [j] { return j->getNoiseAmplitude(); }, 1,
                                  Print::Real};
    const AdjustedValue speed{[j](float v) { j->setNoiseSpeed(v); }, [j] { return j->getNoiseSpeed(); }, 2,
                              Print::Real};
    // The count is a uint32_t while the steps work in floats, so it is cast both ways. Whole
    // numbers this small convert without loss.
    const AdjustedValue octaves{[j](float v) { j->setNoiseOctaves(uint32_t(v)); },
                                [j] { return float(j->getNoiseOctaves()); }, 3, Print::Whole};
    // The octave rows start one whole octave from the bound, at 2 and 9. Speed has a free row that
    // shows its step of 0.1, so 9.95 would reach 10.05 and has to stop at 10.
    run({{"frequency at its lower bound", frequency, HV::DecrementJovianNoiseFrequency, 1.5f, 1.0f, true},
         {"frequency at its upper bound", frequency, HV::IncrementJovianNoiseFrequency, 999.5f, 1000.0f, true},
         {"amplitude at its lower bound", amplitude, HV::DecrementJovianNoiseAmplitude, 0.5f, 0.0f, true},
         {"speed up", speed, HV::IncrementJovianNoiseSpeed, 1.0f, 1.1f, false},
         {"speed at its upper bound", speed, HV::IncrementJovianNoiseSpeed, 9.95f, 10.0f, true},
         {"octaves at their lower bound", octaves, HV::DecrementJovianNoiseOctaves, 2.0f, 1.0f, true},
         {"octaves at their upper bound", octaves, HV::IncrementJovianNoiseOctaves, 9.0f, 10.0f, true}},
        menu->planetEditor().jovianLabels());
}

TEST_F(LayerEditorTest, TheCloudsAdjustersStepWithinTheirBounds)
{
    planet->addGlobalRenderer(clouds.get());
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    HV::CloudRenderer* c = clouds.get();
    auto colour = [c](int component, Print print) {
        auto set = [c, component](float value) {
            float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            // setColour() wants the four components at once, so they are read before one is
            // replaced. The array starts at zero, and without this read the alpha would be lost.
            c->getColour(rgba[0], rgba[1], rgba[2], rgba[3]);
            rgba[component] = value / 255.0f;
            c->setColour(rgba[0], rgba[1], rgba[2], rgba[3]);
        };
        auto get = [c, component] {
            float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            c->getColour(rgba[0], rgba[1], rgba[2], rgba[3]);
            return rgba[component] * 255.0f;
        };
        // Red, green and blue use labels 7, 8 and 9, behind the noise values.
        return AdjustedValue{set, get, size_t(7 + component), print};
    };
    const AdjustedValue height{[c](float v) { c->setHeight(v); }, [c] { return c->getHeight(); }, 0, Print::Real};
    const AdjustedValue depth{[c](float v) { c->setDepth(v); }, [c] { return c->getDepth(); }, 1, Print::Real};
    const AdjustedValue minimum{[c](float v) { c->setNoiseMinimum(v); }, [c] { return c->getNoiseMinimum(); }, 2,
                                Print::Real};
    const AdjustedValue frequency{[c](float v) { c->setNoiseFrequency(v); }, [c] { return c->getNoiseFrequency(); }, 3,
                                  Print::Real};
    // The index goes from 3 to 5: none of the values in this test uses label 4.
    const AdjustedValue speed{[c](float v) { c->setNoiseSpeed(v); }, [c] { return c->getNoiseSpeed(); }, 5,
                              Print::Real};
    const AdjustedValue octaves{[c](float v) { c->setNoiseOctaves(uint32_t(v)); },
                                [c] { return float(c->getNoiseOctaves()); }, 6, Print::Whole};
    const AdjustedValue red = colour(0, Print::Red), blue = colour(2, Print::Blue);
    // The alpha gets a value that differs from the zeros in the lambdas' arrays, so the check
    // after the run can tell whether it was kept.
    c->setColour(0.0f, 0.0f, 0.0f, 0.6f);
    // Without an atmosphere the height moves by 1000, as the first row shows: 99500 would reach
    // 100500 and stops at 100000, and 600 would fall below zero and stops at 100. The noise
    // minimum has uneven bounds, -1 and 0.9. The octaves start on their upper bound and must stay
    // there.
    run({{"height up without atmosphere", height, HV::IncrementCloudsHeight, 5000.0f, 6000.0f, false},
         {"height at its upper bound", height, HV::IncrementCloudsHeight, 99500.0f, 100000.0f, true},
         {"height at its lower bound", height, HV::DecrementCloudsHeight, 600.0f, 100.0f, true},
         {"depth at its lower bound", depth, HV::DecrementCloudsDepth, 1500.0f, 1000.0f, true},
         {"depth at its upper bound", depth, HV::IncrementCloudsDepth, 99500.0f, 100000.0f, true},
         {"noise minimum at its lower bound", minimum, HV::DecrementCloudsNoiseMinimum, -0.98f, -1.0f, true},
         {"noise minimum at its upper bound", minimum, HV::IncrementCloudsNoiseMinimum, 0.88f, 0.9f, true},
         {"frequency at its lower bound", frequency, HV::DecrementCloudsNoiseFrequency, 0.7f, 0.5f, true},
         {"speed down", speed, HV::DecrementCloudsNoiseSpeed, 0.5f, 0.49f, false},
         {"octaves at their upper bound", octaves, HV::IncrementCloudsNoiseOctaves, 10.0f, 10.0f, true},
         {"red up", red, HV::IncrementCloudsColourRed, 10.0f, 11.0f, false},
         {"blue at its upper bound", blue, HV::IncrementCloudsColourBlue, 254.5f, 255.0f, true}},
        menu->planetEditor().cloudsLabels());
    // Read after the red and blue steps, so the editor's writes had to carry the alpha along as
    // well as the test's own.
    float r = 0, g = 0, b = 0, alpha = 0;
    clouds->getColour(r, g, b, alpha);
    EXPECT_FLOAT_EQ(alpha, 0.6f) << "the colour's alpha is kept";

    // Inside an atmosphere the layer steps by a hundredth of the atmosphere's height.
    Ptr<HV::Atmosphere> atmosphere(HV::kAtmosphereClass);
    ASSERT_TRUE(atmosphere);
    atmosphere->setAtmosphereSizeScale(1.05f);
    planet->setDisplacementRange(1000000.0f, 1010000.0f);
    planet->setAtmosphere(atmosphere.get());
    // The atmosphere was set while the editor was open, so the edit command is sent again for the
    // editor to take it up.
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    // The top of the atmosphere above the planet's radius. For a radius of 1000000, a size scale
    // of 1.05 would put the top at 50000 and make one step 500.
    const float highest = planet->getRadius() * (atmosphere->getAtmosphereSizeScale() - 1.0f);
    // Keeps the two rows below meaningful. With a top above 200 a step is more than 2, so a start
    // 1 below the top must be stopped by the bound, while the step from 100 still ends beneath it.
    ASSERT_GT(highest, 200.0f);
    run({{"height up inside the atmosphere", height, HV::IncrementCloudsHeight, 100.0f, 100.0f + highest / 100.0f,
          false},
         {"height at the atmosphere's top", height, HV::IncrementCloudsHeight, highest - 1.0f, highest, true}},
        menu->planetEditor().cloudsLabels());
}

TEST_F(LayerEditorTest, TheClickedButtonsCarryTheirRowsSymbols)
{
    // "-" is the Decrement and "+" the Increment symbol, whichever the symbol block numbers first.
    auto action = [&](HV::UIControlContainer* section, const char* label, size_t nth) {
        std::vector<uint32_t> found;
        // A lambda held in auto cannot call itself by name, so this one is a std::function that
        // captures itself by reference. It walks nested containers to any depth.
        std::function<void(HV::UIControlContainer*)> walk = [&](HV::UIControlContainer* container) {
            // The pointer is tested ahead of controlCount(), so a null section yields no buttons
            // instead of a call through null.
            for (uint32_t i = 0; container && i < container->controlCount(); ++i) {
                Ptr<HV::UIButton> button;
                Ptr<HV::UIControlContainer> inner;
                // Buttons are tried first, and other controls are entered only if they are
                // containers. Inner containers are walked where they stand, so found keeps the
                // order in which the rows hold their buttons.
                if (ZUtils::succeeded(button.query(container->getControl(i)))) {
                    if (std::string(button->getLabel()) == label)
                        found.push_back(MenuTest::actionOf(button.get()));
                } else if (ZUtils::succeeded(inner.query(container->getControl(i)))) {
                    walk(inner.get());
                }
            }
        };
        walk(section);
        // With too few matching buttons the result is 0 instead of a read past the end, and the
        // comparison then reports the difference.
        return nth < found.size() ? found[nth] : 0u;
    };
    // The number counts matching buttons from 0 and follows the order of the labels: the gas
    // giant's octaves are row 3 and the clouds' blue is row 9, as in the adjuster tests, and the
    // ocean's row 1 is the deep colour's green.
    EXPECT_EQ(action(menu->planetEditor().jovianSection(), "-", 0), uint32_t(HV::DecrementJovianNoiseFrequency));
    EXPECT_EQ(action(menu->planetEditor().jovianSection(), "+", 3), uint32_t(HV::IncrementJovianNoiseOctaves));
    EXPECT_EQ(action(menu->planetEditor().cloudsSection(), "-", 0), uint32_t(HV::DecrementCloudsHeight));
    EXPECT_EQ(action(menu->planetEditor().cloudsSection(), "+", 9), uint32_t(HV::IncrementCloudsColourBlue));
    EXPECT_EQ(action(menu->planetEditor().oceanSection(), "-", 1), uint32_t(HV::DecrementOceanDeepColourGreen));
    // This button shows a text of its own, while the command is listed under a different name.
    EXPECT_TRUE(MenuTest::findButton(menu->planetEditor().cloudsSection(), "Rebuild Base Maps"));
    EXPECT_EQ(menu->commands().at(HV::CloudsRebuildBaseMaps).label, "rebuildmaps");
}

} // namespace
