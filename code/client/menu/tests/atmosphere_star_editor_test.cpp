// The planet editor's atmosphere section on an atmosphere of the planet library and the
// star editor on a star of the stars library: shown for a body that has them, the
// switch naming what a click does and hiding the values while off, and the "-" and "+"
// commands stepping each value within its bounds with the value labels following.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AdjusterSteps.h"
#include "BodyEditorFixture.h"
#include "MenuTestSupport.h"
#include "menu/MenuSymbols.h"
#include "planet/Atmosphere.h"
#include "planet/Planet.h"
#include "stars/StarField.h"
#include "uihelp/UIAttributeAccess.h"

namespace {

using MenuTest::AdjustedValue;
using MenuTest::AdjusterStep;
using MenuTest::Print;
using MenuTest::printed;
using MenuTest::shown;
using ZUtils::Ptr;

// Drives the planet editor's atmosphere section and the star editor with menu commands, then reads
// the result back from the edited object and from the editor's controls. prepare() makes the
// atmosphere, and SetUp() lets the shared fixture do its work before it checks the editors' parts.
// A test first changes the body behind the fixture's clickable, then sends an edit command so that
// the editor takes up that body, and only then sends the commands that change values. The two
// adjuster tests describe a value by setter, getter and label index, and hand tables of steps to
// run().
class BodyEditorTest : public MenuTest::BodyEditorFixture {
protected:
    void prepare() override
    {
        // Making an object from its class symbol can leave the pointer null, and star is not
        // assigned anywhere in this class, so both are checked before a test dereferences them.
        atmosphere = Ptr<HV::Atmosphere>(HV::kAtmosphereClass);
        ASSERT_TRUE(atmosphere && star);
    }
    void SetUp() override
    {
        BodyEditorFixture::SetUp();
        // A failed ASSERT in the base SetUp() returns only from that function. Without this check
        // the lines below would go on with a menu that may not have been made.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(menu->planetEditor().atmosphereSection() && menu->planetEditor().atmosphereSwitch() &&
                    menu->starEditor().window());
        // The adjuster tables address labels 0 to 8 here and 0 to 3 in the star editor. The sizes
        // are asserted so that a changed row count stops the test before an index runs past the
        // end.
        ASSERT_EQ(menu->planetEditor().atmosphereLabels().size(), 9u);
        ASSERT_EQ(menu->starEditor().labels().size(), 4u);
    }
    // A caller can pass text to compose the expected label itself, as the atmosphere test does for
    // its colours. The star test leaves it null.
    void run(const std::vector<AdjusterStep>& steps, const std::vector<Ptr<HV::UILabel>>& labels,
             const MenuTest::LabelText& text = nullptr)
    {
        MenuTest::runAdjusterSteps(*menu, steps, labels, 1e-6f, text);
    }

    Ptr<HV::Atmosphere> atmosphere;
    HV::CStar star;
};

TEST_F(BodyEditorTest, TheAtmosphereSectionShowsForAPlanetWithAnAtmosphere)
{
    EXPECT_TRUE(MenuTest::findButton(menu->planetEditor().atmosphereSection(), "Enable Atmosphere"));
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    EXPECT_FALSE(shown(menu->planetEditor().atmosphereSection())) << "no atmosphere";

    // Switched off before the editor opens, so the first toggle in the loop below has to turn it
    // on.
    atmosphere->setEnabled(false);
    planet->setAtmosphere(atmosphere.get());
    // The planet got its atmosphere after the editor was opened, so the edit command is sent again
    // before the section is expected to show.
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    EXPECT_TRUE(shown(menu->planetEditor().atmosphereSection()));
    // Three flips from off cover both directions, and show that switching on works a second time
    // after the values have been hidden.
    for (bool enabled : {true, false, true}) {
        menu->runMenuCommand(HV::TogglePlanetAtmosphere, nullptr, nullptr);
        EXPECT_EQ(atmosphere->isEnabled(), enabled);
        EXPECT_STREQ(menu->planetEditor().atmosphereSwitch()->getLabel(),
                     enabled ? "Disable Atmosphere" : "Enable Atmosphere");
        EXPECT_EQ(shown(menu->planetEditor().atmosphereControls()), enabled) << "the values show while it is on";
    }
    // The name in the command table is separate from the text on the switch, and it is compared
    // letter for letter.
    EXPECT_EQ(menu->commands().at(HV::TogglePlanetAtmosphere).label, "toogleAtmosphere");

    // A null target closes the editor. The increment is still sent afterwards, to show that the
    // editor has let go of the atmosphere, although the planet still has it.
    menu->targetChanged(nullptr);
    const float before = atmosphere->getAtmosphereFalloffConstant();
    menu->runMenuCommand(HV::IncrementAtmosphereFalloffConstant, nullptr, nullptr);
    EXPECT_EQ(atmosphere->getAtmosphereFalloffConstant(), before) << "the editor was closed: nothing is edited";
}

TEST_F(BodyEditorTest, TheAtmosphereAdjustersStepWithinTheirBounds)
{
    planet->setAtmosphere(atmosphere.get());
    // The colour steps below must leave the fourth component alone. It gets a value other than
    // zero so that the check at the end can tell a kept component from a cleared one.
    atmosphere->setInScatteringModulation(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 0.7f));
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    // The lambdas copy this raw pointer. The atmosphere member owns a reference for the whole
    // test, so the pointer stays valid while the steps run.
    HV::Atmosphere* a = atmosphere.get();
    // Labels 3 to 5 print the colour's components on the 0-255 scale.
    auto colour = [a](int component) {
        auto set = [a, component](float value) {
            ZMath::Vec4f c(0.0f, 0.0f, 0.0f, 0.0f);
            // The setter takes the four components together, so the present colour is read first
            // and one component replaced. Starting from the zero vector alone would wipe the other
            // two and w.
            a->getInScatteringModulation(&c);
            (component == 0 ? c.x : component == 1 ? c.y : c.z) = value / 255.0f;
            a->setInScatteringModulation(c);
        };
        auto get = [a, component] {
            ZMath::Vec4f c(0.0f, 0.0f, 0.0f, 0.0f);
            a->getInScatteringModulation(&c);
            // Back to the label's scale: a stored 0.2 reads as 0.2 * 255 = 51.
            return (component == 0 ? c.x : component == 1 ? c.y : c.z) * 255.0f;
        };
        // Component 0 goes to label 3, component 1 to label 4 and component 2 to label 5, after
        // the two Mie values and Rayleigh.
        return AdjustedValue{set, get, size_t(3 + component)};
    };
    // The last number is the value's place in atmosphereLabels(). It has to follow the order of
    // the editor's rows, or a step would be compared with another value's text.
    const AdjustedValue mie{[a](float v) { a->setMieScatteringConstant(v); },
                            [a] { return a->getMieScatteringConstant(); }, 0};
    const AdjustedValue phase{[a](float v) { a->setMiePhaseConstant(v); }, [a] { return a->getMiePhaseConstant(); }, 1};
    const AdjustedValue rayleigh{[a](float v) { a->setRayleighScatteringConstant(v); },
                                 [a] { return a->getRayleighScatteringConstant(); }, 2};
    const AdjustedValue red = colour(0), green = colour(1), blue = colour(2);
    const AdjustedValue scale{[a](float v) { a->setAtmosphereSizeScale(v); },
                              [a] { return a->getAtmosphereSizeScale(); }, 6};
    const AdjustedValue sun{[a](float v) { a->setSunIlluminanceAtAtmosphere(v); },
                            [a] { return a->getSunIlluminanceAtAtmosphere(); }, 7};
    const AdjustedValue falloff{[a](float v) { a->setAtmosphereFalloffConstant(v); },
                                [a] { return a->getAtmosphereFalloffConstant(); }, 8};
    // A row holds the start, the command, the value expected after it, and true where that value
    // is a bound. Starts lie close to the bound or on it, so a step without a limit would
    // overshoot: Mie phase moves by 0.02, and -0.99 would reach -1.01 instead of stopping at -1.
    run({{"Mie scattering up to its bound", mie, HV::IncrementAtmosphereMieScatteringConstant, 0.9999995f, 1.0f, true},
         {"Mie scattering down", mie, HV::DecrementAtmosphereMieScatteringConstant, 0.5f, 0.499999f, false},
         {"Mie phase down to its bound", phase, HV::DecrementAtmosphereMiePhaseConstant, -0.99f, -1.0f, true},
         {"Mie phase up", phase, HV::IncrementAtmosphereMiePhaseConstant, 0.5f, 0.52f, false},
         {"Rayleigh down to its bound", rayleigh, HV::DecrementAtmosphereRayleighScatteringConstant, 0.0005f, 0.0f,
          true},
         {"red up to its bound", red, HV::IncrementAtmosphereColourRed, 255.0f, 255.0f, true},
         {"green down to its bound", green, HV::DecrementAtmosphereColourGreen, 0.0f, 0.0f, true},
         {"blue up", blue, HV::IncrementAtmosphereColourBlue, 0.0f, 1.0f, false},
         {"size scale up to its bound", scale, HV::IncrementAtmosphereSizeScale, 1.0995f, 1.1f, true},
         {"size scale down to its bound", scale, HV::DecrementAtmosphereSizeScale, 1.0105f, 1.01f, true},
         {"sun illumination up to its bound", sun, HV::IncrementAtmosphereSunIllumination, 49.5f, 50.0f, true},
         {"falloff down to its bound", falloff, HV::DecrementAtmosphereFalloffConstant, 0.5f, 0.0f, true}},
        menu->planetEditor().atmosphereLabels(), [](const AdjustedValue& value, float shown) {
            // Label 3 uses names[0], so a red of 255 is expected as "R : 255"; int() drops any
            // fraction. Inside this lambda shown is the number to print and hides the function of
            // the same name.
            const char* names[3] = {"R : ", "G : ", "B : "};
            if (value.label >= 3 && value.label <= 5)
                return names[value.label - 3] + std::to_string(int(shown));
            return printed(Print::Real, shown);
        });
    // Read after the red, green and blue steps, so the editor's own writes had to keep w as well.
    // The zero start makes the check fail if the getter writes nothing.
    ZMath::Vec4f modulation(0.0f, 0.0f, 0.0f, 0.0f);
    atmosphere->getInScatteringModulation(&modulation);
    EXPECT_FLOAT_EQ(modulation.w, 0.7f) << "the colour's fourth component is kept";
}

TEST_F(BodyEditorTest, EditStarOpensTheStarEditorForTheCurrentStar)
{
    menu->runMenuCommand(HV::CommandEditStar, nullptr, nullptr);
    EXPECT_FALSE(shown(menu->starEditor().window())) << "the current body is a planet";

    // The same clickable now stands for the star, and its name has to turn up in the editor's
    // title.
    clickable->node = Ptr<ZScene::Node>(star.get());
    clickable->name = "Sirius";
    menu->togglePage(HV::PageObjectPanel);
    menu->objectPanel().openObjectPanel(clickable.get());
    Ptr<HV::UIControl> editStar, editPlanet;
    Ptr<HV::UIControlContainer> root;
    Ptr<HV::UIManager>(HV::kUIManagerClass)->getRootControl(root.put());
    // Both items are looked up by command symbol from the UI's root, so the check does not depend
    // on which container holds them.
    root->findControl(HV::CommandEditStar, editStar.put());
    root->findControl(HV::CommandEditPlanet, editPlanet.put());
    EXPECT_TRUE(HV::uiAttribute(editStar.get(), HV::UIAttrVisible)->getBool()) << "a star offers its editor";
    EXPECT_FALSE(HV::uiAttribute(editPlanet.get(), HV::UIAttrVisible)->getBool());

    // Set before the editor opens, so label 0 can show 2.5 only if opening the editor reads the
    // star.
    star->setSurfaceBrightness(2.5f);
    menu->runMenuCommand(HV::CommandEditStar, nullptr, nullptr);
    EXPECT_TRUE(shown(menu->starEditor().window()));
    EXPECT_STREQ(menu->starEditor().window()->getTitle(), "Edit Star Sirius");
    EXPECT_EQ(menu->starEditor().labels()[0]->getText(), printed(Print::Real, 2.5f));

    menu->targetChanged(nullptr);
    EXPECT_FALSE(shown(menu->starEditor().window())) << "a new target closes it";
    // The command is sent although the window is closed. An editor that still held the star would
    // move the brightness away from 2.5.
    menu->runMenuCommand(HV::IncrementStarSurfaceBrightness, nullptr, nullptr);
    EXPECT_EQ(star->getSurfaceBrightness(), 2.5f) << "nothing is edited";
}

TEST_F(BodyEditorTest, TheStarAdjustersStepWithinTheirBounds)
{
    // No object panel is opened in this test: the edit command alone has to find the star through
    // the clickable.
    clickable->node = Ptr<ZScene::Node>(star.get());
    menu->runMenuCommand(HV::CommandEditStar, nullptr, nullptr);
    HV::Star* s = star.get();
    const AdjustedValue brightness{[s](float v) { s->setSurfaceBrightness(v); },
                                   [s] { return s->getSurfaceBrightness(); }, 0};
    const AdjustedValue scale{[s](float v) { s->setNoiseScale(v); }, [s] { return s->getNoiseScale(); }, 1};
    const AdjustedValue speed{[s](float v) { s->setNoiseSpeed(v); }, [s] { return s->getNoiseSpeed(); }, 2};
    const AdjustedValue multiplier{[s](float v) { s->setNoiseMultiplier(v); }, [s] { return s->getNoiseMultiplier(); },
                                   3};
    // The free row from 50.0 to 50.1 shows that noise scale moves by 0.1. From 1.05 a step down
    // would therefore reach 0.95, and the expected 1.0 proves the lower bound.
    run({{"brightness up to its bound", brightness, HV::IncrementStarSurfaceBrightness, 9.95f, 10.0f, true},
         {"brightness down to its bound", brightness, HV::DecrementStarSurfaceBrightness, 0.15f, 0.1f, true},
         {"noise scale down to its bound", scale, HV::DecrementStarSurfaceNoiseScale, 1.05f, 1.0f, true},
         {"noise scale up", scale, HV::IncrementStarSurfaceNoiseScale, 50.0f, 50.1f, false},
         {"noise speed up to its bound", speed, HV::IncrementStarSurfaceNoiseSpeed, 0.995f, 1.0f, true},
         {"noise speed down to its bound", speed, HV::DecrementStarSurfaceNoiseSpeed, 0.005f, 0.0f, true},
         {"noise multiplier up to its bound", multiplier, HV::IncrementStarSurfaceNoiseMultiplier, 99.95f, 100.0f,
          true}},
        menu->starEditor().labels());
}

} // namespace
