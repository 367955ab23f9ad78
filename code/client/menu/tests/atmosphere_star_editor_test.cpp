// The planet editor's atmosphere section on an atmosphere of the planet library and the
// star editor on a star of the stars library: shown for a body that has them, the
// switch naming what a click does and hiding the values while off, and the "-" and "+"
// commands stepping each value within its bounds with the value labels following.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BodyEditorFixture.h"
#include "MenuTestSupport.h"
#include "menu/MenuSymbols.h"
#include "planet/Atmosphere.h"
#include "planet/Planet.h"
#include "stars/StarField.h"
#include "uihelp/UIAttributeAccess.h"

namespace {

using MenuTest::Print;
using MenuTest::printed;
using MenuTest::shown;
using ZUtils::Ptr;

// One adjuster's step: the value set first, the command, the value expected.
struct Step {
    const char* what;
    uint32_t command;
    size_t label;
    float start, expected;
    std::function<void(float)> set;
    std::function<float()> get;
};

class BodyEditorTest : public MenuTest::BodyEditorFixture {
protected:
    void prepare() override
    {
        atmosphere = Ptr<HV::Atmosphere>(HV::kAtmosphereClass);
        ASSERT_TRUE(atmosphere && star);
    }
    void SetUp() override
    {
        BodyEditorFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(menu->planetEditor().atmosphereSection() && menu->planetEditor().atmosphereSwitch() &&
                    menu->starEditor().window());
        ASSERT_EQ(menu->planetEditor().atmosphereLabels().size(), 9u);
        ASSERT_EQ(menu->starEditor().labels().size(), 4u);
    }
    // Each step from its start, then once more where it ends at a bound.
    void run(const std::vector<Step>& steps, const std::vector<Ptr<HV::UILabel>>& labels,
             const std::function<std::string(const Step&)>& text)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.set(step.start);
            menu->runMenuCommand(step.command, nullptr, nullptr);
            EXPECT_NEAR(step.get(), step.expected, 1e-6f);
            EXPECT_EQ(labels[step.label]->getText(), text(step));
            if (std::string(step.what).find("bound") != std::string::npos) {
                menu->runMenuCommand(step.command, nullptr, nullptr);
                EXPECT_NEAR(step.get(), step.expected, 1e-6f) << "held at the bound";
            }
        }
    }

    Ptr<HV::Atmosphere> atmosphere;
    HV::CStar star;
};

TEST_F(BodyEditorTest, TheAtmosphereSectionShowsForAPlanetWithAnAtmosphere)
{
    EXPECT_TRUE(MenuTest::findButton(menu->planetEditor().atmosphereSection(), "Enable Atmosphere"));
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    EXPECT_FALSE(shown(menu->planetEditor().atmosphereSection())) << "no atmosphere";

    atmosphere->setEnabled(false);
    planet->setAtmosphere(atmosphere.get());
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    EXPECT_TRUE(shown(menu->planetEditor().atmosphereSection()));
    for (bool enabled : {true, false, true}) {
        menu->runMenuCommand(HV::TogglePlanetAtmosphere, nullptr, nullptr);
        EXPECT_EQ(atmosphere->isEnabled(), enabled);
        EXPECT_STREQ(menu->planetEditor().atmosphereSwitch()->getLabel(),
                     enabled ? "Disable Atmosphere" : "Enable Atmosphere");
        EXPECT_EQ(shown(menu->planetEditor().atmosphereControls()), enabled) << "the values show while it is on";
    }
    EXPECT_EQ(menu->commands().at(HV::TogglePlanetAtmosphere).label, "toogleAtmosphere");

    menu->targetChanged(nullptr);
    const float before = atmosphere->getAtmosphereFalloffConstant();
    menu->runMenuCommand(HV::IncrementAtmosphereFalloffConstant, nullptr, nullptr);
    EXPECT_EQ(atmosphere->getAtmosphereFalloffConstant(), before) << "the editor was closed: nothing is edited";
}

TEST_F(BodyEditorTest, TheAtmosphereAdjustersStepWithinTheirBounds)
{
    planet->setAtmosphere(atmosphere.get());
    atmosphere->setInScatteringModulation(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 0.7f));
    menu->runMenuCommand(HV::CommandEditPlanet, nullptr, nullptr);
    HV::Atmosphere* a = atmosphere.get();
    auto colour = [a](int component) {
        return [a, component](float value) {
            ZMath::Vec4f c(0.0f, 0.0f, 0.0f, 0.0f);
            a->getInScatteringModulation(&c);
            (component == 0 ? c.x : component == 1 ? c.y : c.z) = value / 255.0f;
            a->setInScatteringModulation(c);
        };
    };
    auto colourOf = [a](int component) {
        return [a, component] {
            ZMath::Vec4f c(0.0f, 0.0f, 0.0f, 0.0f);
            a->getInScatteringModulation(&c);
            return (component == 0 ? c.x : component == 1 ? c.y : c.z) * 255.0f;
        };
    };
    const auto mie = [a](float v) { a->setMieScatteringConstant(v); };
    const auto getMie = [a] { return a->getMieScatteringConstant(); };
    const auto phase = [a](float v) { a->setMiePhaseConstant(v); };
    const auto getPhase = [a] { return a->getMiePhaseConstant(); };
    const auto rayleigh = [a](float v) { a->setRayleighScatteringConstant(v); };
    const auto getRayleigh = [a] { return a->getRayleighScatteringConstant(); };
    const auto scale = [a](float v) { a->setAtmosphereSizeScale(v); };
    const auto getScale = [a] { return a->getAtmosphereSizeScale(); };
    const auto sun = [a](float v) { a->setSunIlluminanceAtAtmosphere(v); };
    const auto getSun = [a] { return a->getSunIlluminanceAtAtmosphere(); };
    const auto falloff = [a](float v) { a->setAtmosphereFalloffConstant(v); };
    const auto getFalloff = [a] { return a->getAtmosphereFalloffConstant(); };
    const std::vector<Step> steps = {
        {"Mie scattering up to its bound", HV::IncrementAtmosphereMieScatteringConstant, 0, 0.9999995f, 1.0f, mie,
         getMie},
        {"Mie scattering down", HV::DecrementAtmosphereMieScatteringConstant, 0, 0.5f, 0.499999f, mie, getMie},
        {"Mie phase down to its bound", HV::DecrementAtmosphereMiePhaseConstant, 1, -0.99f, -1.0f, phase, getPhase},
        {"Mie phase up", HV::IncrementAtmosphereMiePhaseConstant, 1, 0.5f, 0.52f, phase, getPhase},
        {"Rayleigh down to its bound", HV::DecrementAtmosphereRayleighScatteringConstant, 2, 0.0005f, 0.0f, rayleigh,
         getRayleigh},
        {"red up to its bound", HV::IncrementAtmosphereColourRed, 3, 255.0f, 255.0f, colour(0), colourOf(0)},
        {"green down to its bound", HV::DecrementAtmosphereColourGreen, 4, 0.0f, 0.0f, colour(1), colourOf(1)},
        {"blue up", HV::IncrementAtmosphereColourBlue, 5, 0.0f, 1.0f, colour(2), colourOf(2)},
        {"size scale up to its bound", HV::IncrementAtmosphereSizeScale, 6, 1.0995f, 1.1f, scale, getScale},
        {"size scale down to its bound", HV::DecrementAtmosphereSizeScale, 6, 1.0105f, 1.01f, scale, getScale},
        {"sun illumination up to its bound", HV::IncrementAtmosphereSunIllumination, 7, 49.5f, 50.0f, sun, getSun},
        {"falloff down to its bound", HV::DecrementAtmosphereFalloffConstant, 8, 0.5f, 0.0f, falloff, getFalloff},
    };
    run(steps, menu->planetEditor().atmosphereLabels(), [](const Step& step) {
        const char* names[3] = {"R : ", "G : ", "B : "};
        if (step.label >= 3 && step.label <= 5)
            return names[step.label - 3] + std::to_string(int(step.get()));
        return printed(Print::Real, step.get());
    });
    ZMath::Vec4f modulation(0.0f, 0.0f, 0.0f, 0.0f);
    atmosphere->getInScatteringModulation(&modulation);
    EXPECT_FLOAT_EQ(modulation.w, 0.7f) << "the colour's fourth component is kept";
}

TEST_F(BodyEditorTest, EditStarOpensTheStarEditorForTheCurrentStar)
{
    menu->runMenuCommand(HV::CommandEditStar, nullptr, nullptr);
    EXPECT_FALSE(shown(menu->starEditor().window())) << "the current body is a planet";

    clickable->node = Ptr<ZScene::Node>(star.get());
    clickable->name = "Sirius";
    menu->togglePage(HV::PageObjectPanel);
    menu->objectPanel().open(clickable.get());
    Ptr<HV::UIControl> editStar, editPlanet;
    Ptr<HV::UIControlContainer> root;
    Ptr<HV::UIManager>(HV::kUIManagerClass)->getRootControl(root.put());
    root->findControl(HV::CommandEditStar, editStar.put());
    root->findControl(HV::CommandEditPlanet, editPlanet.put());
    EXPECT_TRUE(HV::uiAttribute(editStar.get(), HV::UIAttrVisible)->getBool()) << "a star offers its editor";
    EXPECT_FALSE(HV::uiAttribute(editPlanet.get(), HV::UIAttrVisible)->getBool());

    star->setSurfaceBrightness(2.5f);
    menu->runMenuCommand(HV::CommandEditStar, nullptr, nullptr);
    EXPECT_TRUE(shown(menu->starEditor().window()));
    EXPECT_STREQ(menu->starEditor().window()->getTitle(), "Edit Star Sirius");
    EXPECT_EQ(menu->starEditor().labels()[0]->getText(), printed(Print::Real, 2.5f));

    menu->targetChanged(nullptr);
    EXPECT_FALSE(shown(menu->starEditor().window())) << "a new target closes it";
    menu->runMenuCommand(HV::IncrementStarSurfaceBrightness, nullptr, nullptr);
    EXPECT_EQ(star->getSurfaceBrightness(), 2.5f) << "nothing is edited";
}

TEST_F(BodyEditorTest, TheStarAdjustersStepWithinTheirBounds)
{
    clickable->node = Ptr<ZScene::Node>(star.get());
    menu->runMenuCommand(HV::CommandEditStar, nullptr, nullptr);
    HV::Star* s = star.get();
    const auto brightness = [s](float v) { s->setSurfaceBrightness(v); };
    const auto getBrightness = [s] { return s->getSurfaceBrightness(); };
    const auto scale = [s](float v) { s->setNoiseScale(v); };
    const auto getScale = [s] { return s->getNoiseScale(); };
    const auto speed = [s](float v) { s->setNoiseSpeed(v); };
    const auto getSpeed = [s] { return s->getNoiseSpeed(); };
    const auto multiplier = [s](float v) { s->setNoiseMultiplier(v); };
    const auto getMultiplier = [s] { return s->getNoiseMultiplier(); };
    const std::vector<Step> steps = {
        {"brightness up to its bound", HV::IncrementStarSurfaceBrightness, 0, 9.95f, 10.0f, brightness, getBrightness},
        {"brightness down to its bound", HV::DecrementStarSurfaceBrightness, 0, 0.15f, 0.1f, brightness, getBrightness},
        {"noise scale down to its bound", HV::DecrementStarSurfaceNoiseScale, 1, 1.05f, 1.0f, scale, getScale},
        {"noise scale up", HV::IncrementStarSurfaceNoiseScale, 1, 50.0f, 50.1f, scale, getScale},
        {"noise speed up to its bound", HV::IncrementStarSurfaceNoiseSpeed, 2, 0.995f, 1.0f, speed, getSpeed},
        {"noise speed down to its bound", HV::DecrementStarSurfaceNoiseSpeed, 2, 0.005f, 0.0f, speed, getSpeed},
        {"noise multiplier up to its bound", HV::IncrementStarSurfaceNoiseMultiplier, 3, 99.95f, 100.0f, multiplier,
         getMultiplier},
    };
    run(steps, menu->starEditor().labels(), [](const Step& step) { return printed(Print::Real, step.get()); });
}

} // namespace
