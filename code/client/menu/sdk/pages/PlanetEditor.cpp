// The planet editor: its commands, its window and sections, the planet's height detail,
// atmosphere and fractal height values (its ocean, gas giant and clouds in their own
// file) and the sea level.
#include <stdio.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "EditorValues.h"
#include "PlanetEditor.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "planet/Atmosphere.h"
#include "planet/Planet.h"
#include "uihelp/UIAttributeAccess.h"
#include "zutils/Random.h"

namespace HV {

namespace {

using namespace EditorValues;

// Height detail: noise frequency, amplitude and range.
std::vector<float> readHeightDetail(Planet* planet)
{
    // The order of this list is a contract: writeHeightDetail(), the indices in
    // heightDetailCommand() and the label rows in build() all count on it.
    return {planet->getHeightDetailNoiseFrequency(), planet->getHeightDetailNoiseAmplitude(),
            planet->getNoiseHeightRange()};
}

void writeHeightDetail(Planet* planet, const std::vector<float>& values)
{
    // All three values are written back, including those a step did not touch.
    planet->setHeightDetailNoiseFrequency(values[0]);
    planet->setHeightDetailNoiseAmplitude(values[1]);
    planet->setNoiseHeightRange(values[2]);
}

// Fractal height: base noise frequency, amplitude and height range, the displacement
// range's minimum and maximum, the iterations.
std::vector<float> readFractal(Planet* planet)
{
    // Both ends stay 0 if the planet cannot give its range.
    float minimum = 0.0f, maximum = 0.0f;
    planet->getDisplacementRange(&minimum, &maximum);
    // The iterations travel as a float because all values share one vector. Counts up to the
    // editor's limit of 10000 are exact in a float.
    return {planet->getFractalBaseNoiseFrequency(),
            planet->getFractalBaseNoiseAmplitude(),
            planet->getFractalBaseNoiseHeightRange(),
            minimum,
            maximum,
            float(planet->getFractalIterations())};
}

void writeFractal(Planet* planet, const std::vector<float>& values)
{
    planet->setFractalBaseNoiseFrequency(values[0]);
    planet->setFractalBaseNoiseAmplitude(values[1]);
    planet->setFractalBaseNoiseHeightRange(values[2]);
    // The two ends go in with one call, so stepping one of them always writes the other with it.
    planet->setDisplacementRange(values[3], values[4]);
    planet->setFractalIterations(uint32_t(values[5]));
}

// The atmosphere: Mie scattering, Mie phase, Rayleigh scattering, the colour's red,
// green and blue on a 0-255 scale, size scale, sun illumination, falloff.
std::vector<float> readAtmosphere(Atmosphere* atmosphere)
{
    // Only red, green and blue become editable values; the fourth component is left out here and
    // is looked after by writeAtmosphere().
    ZMath::Vec4f colour(0.0f, 0.0f, 0.0f, 0.0f);
    atmosphere->getInScatteringModulation(&colour);
    return {atmosphere->getMieScatteringConstant(),
            atmosphere->getMiePhaseConstant(),
            atmosphere->getRayleighScatteringConstant(),
            colour.x * 255.0f,
            colour.y * 255.0f,
            colour.z * 255.0f,
            atmosphere->getAtmosphereSizeScale(),
            atmosphere->getSunIlluminanceAtAtmosphere(),
            atmosphere->getAtmosphereFalloffConstant()};
}

void writeAtmosphere(Atmosphere* atmosphere, const std::vector<float>& values)
{
    // One 255th, which undoes the scaling in readAtmosphere(): 128 becomes about 0.502.
    constexpr float kToUnit = 0.003921569f;
    ZMath::Vec4f colour(0.0f, 0.0f, 0.0f, 0.0f);
    // Read first for the sake of its fourth component, which is not among the values and would be
    // lost when the colour is set.
    atmosphere->getInScatteringModulation(&colour);
    atmosphere->setMieScatteringConstant(values[0]);
    atmosphere->setMiePhaseConstant(values[1]);
    atmosphere->setRayleighScatteringConstant(values[2]);
    atmosphere->setInScatteringModulation(
        ZMath::Vec4f(values[3] * kToUnit, values[4] * kToUnit, values[5] * kToUnit, colour.w));
    atmosphere->setAtmosphereSizeScale(values[6]);
    atmosphere->setSunIlluminanceAtAtmosphere(values[7]);
    atmosphere->setAtmosphereFalloffConstant(values[8]);
}

} // namespace

// All the editor's commands are registered here, before build() makes the buttons that refer to
// them by symbol. Several symbols may share a handler: the sea level rows do, and their handler
// tells them apart by the symbol it receives.
PlanetEditor::PlanetEditor(MenuContext& menu) : mMenu(menu)
{
    const struct {
        const char* label;
        uint32_t symbol;
        ZUtils::Result (PlanetEditor::*handler)(uint32_t, UIControl*, ZShellExt::Event*);
    } rows[] = {
        {"Edit Planet (experimental)", CommandEditPlanet, &PlanetEditor::editPlanetCommand},
        {"Normal", CommandSeaLevelNormal, &PlanetEditor::seaLevelCommand},
        {"+1m", CommandSeaLevelUpMetre, &PlanetEditor::seaLevelCommand},
        {"-1m", CommandSeaLevelDownMetre, &PlanetEditor::seaLevelCommand},
        {"+1% Height", CommandSeaLevelUpPercent, &PlanetEditor::seaLevelCommand},
        {"-1% Height ", CommandSeaLevelDownPercent, &PlanetEditor::seaLevelCommand},
        {"Render ocean", CommandRenderOcean, &PlanetEditor::oceanSwitchCommand},
        {"toggleOcean", TogglePlanetOcean, &PlanetEditor::oceanSwitchCommand},
        {"rebuildmaps", CloudsRebuildBaseMaps, &PlanetEditor::rebuildCloudMapsCommand},
        {"toogleAtmosphere", TogglePlanetAtmosphere, &PlanetEditor::atmosphereSwitchCommand},
        {"toggleNoiseHeight", TogglePlanetHeightDetail, &PlanetEditor::heightDetailSwitchCommand},
        {"rebuildPlanet", NoiseHeightDetailRebuildPlanet, &PlanetEditor::rebuildPlanetCommand},
        {"RebuildPlanet", RebuildFractalPlanet, &PlanetEditor::rebuildFractalCommand},
        {"RegenerateFractalSeed", RegenerateFractalSeed, &PlanetEditor::regenerateSeedCommand},
    };
    for (const auto& row : rows)
        mMenu.addCommand(row.label, row.symbol, this, row.handler);
    // The steppers: "-" and "+" alternate from the first symbol of each run.
    const struct {
        // A run covers each symbol from first to last, so within it the enumeration must have no
        // gaps and must strictly alternate between the two directions. A symbol inserted in the
        // middle would turn round the signs of those after it.
        uint32_t first, last;
        bool plusFirst;
        ZUtils::Result (PlanetEditor::*handler)(uint32_t, UIControl*, ZShellExt::Event*);
    } steppers[] = {
        {IncrementFractalNoiseFrequency, DecrementFractalIterations, true, &PlanetEditor::fractalCommand},
        {DecrementAtmosphereMieScatteringConstant, IncrementAtmosphereFalloffConstant, false,
         &PlanetEditor::atmosphereCommand},
        {DecrementOceanDeepColourRed, IncrementOceanWaveLength, false, &PlanetEditor::oceanCommand},
        {IncrementJovianNoiseFrequency, DecrementJovianNoiseOctaves, true, &PlanetEditor::jovianCommand},
        {IncrementCloudsHeight, DecrementCloudsColourBlue, true, &PlanetEditor::cloudsCommand},
    };
    // An even distance from the start gets the sign the run begins with. With plusFirst, distance
    // 0 is "+" and distance 1 is "-"; without it, 0 is "-" and 1 is "+".
    for (const auto& run : steppers)
        for (uint32_t symbol = run.first; symbol <= run.last; ++symbol)
            mMenu.addCommand(((symbol - run.first) % 2 == 0) == run.plusFirst ? "+" : "-", symbol, this, run.handler);
    // These pairs are registered one by one instead of as a run, so only the two symbols of a pair
    // must be neighbours, minus first.
    for (uint32_t minus :
         {DecrementNoiseHeightDetailFrequency, DecrementNoiseHeightDetailAmplitude, DecrementNoiseHeightDetailRange}) {
        mMenu.addCommand("-", minus, this, &PlanetEditor::heightDetailCommand);
        mMenu.addCommand("+", minus + 1, this, &PlanetEditor::heightDetailCommand);
    }
}

// Lets the object panel name the planet and ocean to work on without opening the editor window.
// The edited atmosphere, clouds and gas giant are left as they were.
void PlanetEditor::editOcean(Planet* planet, OceanRenderer* ocean)
{
    mEditedPlanet = ZUtils::Ptr<Planet>(planet);
    mEditedOcean = ZUtils::Ptr<OceanRenderer>(ocean);
}

void PlanetEditor::build()
{
    // Without a window no section is made, and openPlanetEditor() later only clears what was being
    // edited.
    mWindow = EditorRows::makeEditorWindow(mMenu, CommandEditPlanet, "Planet Edit");
    if (!mWindow)
        return;
    // The rows must stand in the order of readHeightDetail(), since refreshLabels() matches labels
    // and values by position. The same holds for each section and its values.
    mHeightSection = addSection(
        "Height Options", {TogglePlanetHeightDetail, "Enable Height Detail"},
        {{"Noise Frequency : ", DecrementNoiseHeightDetailFrequency, IncrementNoiseHeightDetailFrequency},
         {"Noise Amplitude : ", DecrementNoiseHeightDetailAmplitude, IncrementNoiseHeightDetailAmplitude},
         {"Noise Range : ", DecrementNoiseHeightDetailRange, IncrementNoiseHeightDetailRange}},
        {{NoiseHeightDetailRebuildPlanet, "Rebuild Planet"}}, mHeightLabels, &mHeightDetailSwitch, &mHeightControls);
    // Seven rows serve nine values: the colour row, marked by its last argument, stands for red,
    // green and blue, values 3 to 5 of readAtmosphere().
    mAtmosphereSection = addSection(
        "Atmosphere Options", {TogglePlanetAtmosphere, "Enable Atmosphere"},
        {{"Mie Scattering : ", DecrementAtmosphereMieScatteringConstant, IncrementAtmosphereMieScatteringConstant},
         {"Mie Phase : ", DecrementAtmosphereMiePhaseConstant, IncrementAtmosphereMiePhaseConstant},
         {"Rayleigh Scattering : ", DecrementAtmosphereRayleighScatteringConstant,
          IncrementAtmosphereRayleighScatteringConstant},
         {"Colour : ", DecrementAtmosphereColourRed, IncrementAtmosphereColourRed, true},
         {"Scale : ", DecrementAtmosphereSizeScale, IncrementAtmosphereSizeScale},
         {"Sun Illumination : ", DecrementAtmosphereSunIllumination, IncrementAtmosphereSunIllumination},
         {"Falloff : ", DecrementAtmosphereFalloffConstant, IncrementAtmosphereFalloffConstant}},
        {}, mAtmosphereLabels, &mAtmosphereSwitch, &mAtmosphereControls);
    buildOceanSection();
    // Symbol 0 means that the section has no switch. The pointers for switch button and control
    // panel are left out too, as nothing here is turned on and off.
    mFractalSection = addSection(
        "Fractal Height Options", {0, nullptr},
        {{"Noise Frequency : ", DecrementFractalNoiseFrequency, IncrementFractalNoiseFrequency},
         {"Noise Amplitude : ", DecrementFractalNoiseAmplitude, IncrementFractalNoiseAmplitude},
         {"Noise Height Range : ", DecrementFractalNoiseHeightRange, IncrementFractalNoiseHeightRange},
         {"Minimum Height Range : ", DecrementFractalMinimumHeight, IncrementFractalMinimumHeight},
         {"Maximum Height Range : ", DecrementFractalMaximumHeight, IncrementFractalMaximumHeight},
         {"Fractal Iterations : ", DecrementFractalIterations, IncrementFractalIterations}},
        {{RebuildFractalPlanet, "Rebuild Planet"}, {RegenerateFractalSeed, "Regenerate Seed"}}, mFractalLabels);
    // No extra buttons either: the section consists of the four stepped values alone.
    mJovianSection = addSection("Gas Giant Options", {0, nullptr},
                                {{"Noise Frequency : ", DecrementJovianNoiseFrequency, IncrementJovianNoiseFrequency},
                                 {"Noise Amplitude : ", DecrementJovianNoiseAmplitude, IncrementJovianNoiseAmplitude},
                                 {"Noise Speed : ", DecrementJovianNoiseSpeed, IncrementJovianNoiseSpeed},
                                 {"Noise Octaves : ", DecrementJovianNoiseOctaves, IncrementJovianNoiseOctaves}},
                                {}, mJovianLabels);
    // The last button is for the base maps, whose rebuilding has a command of its own apart from
    // the stepped values.
    mCloudsSection = addSection("Clouds Options", {0, nullptr},
                                {{"Height  : ", DecrementCloudsHeight, IncrementCloudsHeight},
                                 {"Depth  : ", DecrementCloudsDepth, IncrementCloudsDepth},
                                 {"Noise Minimum : ", DecrementCloudsNoiseMinimum, IncrementCloudsNoiseMinimum},
                                 {"Noise Frequency : ", DecrementCloudsNoiseFrequency, IncrementCloudsNoiseFrequency},
                                 {"Noise Amplitude : ", DecrementCloudsNoiseAmplitude, IncrementCloudsNoiseAmplitude},
                                 {"Noise Speed : ", DecrementCloudsNoiseSpeed, IncrementCloudsNoiseSpeed},
                                 {"Noise Octaves : ", DecrementCloudsNoiseOctaves, IncrementCloudsNoiseOctaves},
                                 {"Colour : ", DecrementCloudsColourRed, IncrementCloudsColourRed, true}},
                                {{CloudsRebuildBaseMaps, "Rebuild Base Maps"}}, mCloudsLabels);
}

// Makes one section of the window and hands its parts back through the parameters: the value
// labels in row order and, where the caller passes pointers, the switch button and the panel of
// controls. A null return means that the section itself could not be made.
ZUtils::Ptr<UIPanel> PlanetEditor::addSection(const char* heading, EditorButton sectionSwitch,
                                              std::initializer_list<EditorRows::AdjusterRow> rows,
                                              std::initializer_list<EditorButton> buttons,
                                              std::vector<ZUtils::Ptr<UILabel>>& labels,
                                              ZUtils::Ptr<UIButton>* switchButton, ZUtils::Ptr<UIPanel>* controlPanel)
{
    // The text given here replaces the command's own label: the command registered as
    // "toggleNoiseHeight" appears as "Enable Height Detail".
    auto addEditorButton = [this](UIControlContainer* container, const EditorButton& button) {
        ZUtils::Ptr<UIButton> made = mMenu.addButton(container, button.symbol, UIButton::Push);
        if (made)
            made->setLabel(button.text);
        return made;
    };
    ZUtils::Ptr<UIPanel> section = mMenu.makeControl<UIPanel>(kUIPanelClass, mWindow.get());
    if (!section)
        return nullptr;
    ZUtils::Ptr<UILayout> sectionLayout(kVerticalLayoutClass);
    section->setLayout(sectionLayout.get());
    setUIVec2f(section.get(), UIAttrSize, ZMath::Vec2<float>(800.0f, 0.0f));
    // Sections start out hidden; openPlanetEditor() decides for each planet which of them apply.
    setUIFloat(section.get(), UIAttrAlpha, 0.0f);
    mMenu.addSpacer(section.get());
    mMenu.addLabel(section.get(), heading);
    mMenu.addSpacer(section.get());
    // The switch is a child of the section, not of the controls panel below it, so it stays within
    // reach when the controls alone are hidden.
    if (sectionSwitch.symbol != 0) {
        ZUtils::Ptr<UIButton> made = addEditorButton(section.get(), sectionSwitch);
        if (switchButton)
            *switchButton = made;
    }
    // If the panel cannot be made, the section is still returned, with its heading and perhaps its
    // switch.
    ZUtils::Ptr<UIPanel> controls = mMenu.makeControl<UIPanel>(kUIPanelClass, section.get());
    if (!controls)
        return section;
    if (controlPanel)
        *controlPanel = controls;
    ZUtils::Ptr<UILayout> controlsLayout(kVerticalLayoutClass);
    controls->setLayout(controlsLayout.get());
    EditorRows::addAdjusterRows(mMenu, controls.get(), rows, labels);
    for (const EditorButton& button : buttons)
        addEditorButton(controls.get(), button);
    return section;
}

ZUtils::Result PlanetEditor::heightDetailSwitchCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (!mEditedPlanet)
        return ZUtils::kSuccess;
    // The flag is changed before the rebuild, so that the planet is rebuilt with the new setting.
    // The labels follow last, as they read the flag back.
    mEditedPlanet->setApplyHeightDetailNoise(!mEditedPlanet->isApplyHeightDetailNoise());
    if (mMenu.planets)
        mMenu.planets->rebuildPlanet(mEditedPlanet.get());
    refreshLabels();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::rebuildPlanetCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (mEditedPlanet && mMenu.planets)
        mMenu.planets->rebuildPlanet(mEditedPlanet.get());
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::rebuildFractalCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    // The rebuild waits on the reset: if resetFractalHeight() fails, the planet is left standing
    // as it is.
    if (mEditedPlanet && ZUtils::succeeded(mEditedPlanet->resetFractalHeight()) && mMenu.planets)
        mMenu.planets->rebuildPlanet(mEditedPlanet.get());
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::regenerateSeedCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    // Sets the seed and no more. Rebuilding is left to the section's "Rebuild Planet" button, so
    // several seeds can be drawn before one is put to use.
    if (mEditedPlanet)
        mEditedPlanet->setFractalSeed(ZUtils::random32());
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::editPlanetCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    // Shown before the planet is looked up, because openPlanetEditor() sets the opacity back to 0
    // when the current clickable has none. In the other order the window would stay open without a
    // planet.
    if (mWindow)
        setUIFloat(mWindow.get(), UIAttrAlpha, 1.0f);
    // The temporary that holds the clickable lives until the end of this statement, so the raw
    // pointer is good for the whole call.
    openPlanetEditor(mMenu.currentClickable().get());
    return ZUtils::kSuccess;
}

void PlanetEditor::openPlanetEditor(Clickable* clickable)
{
    // All five are dropped before the search. When no planet is found, or it lacks one of the
    // layers, the commands then have nothing left to change from the planet edited before.
    mEditedPlanet = nullptr;
    mEditedAtmosphere = nullptr;
    mEditedOcean = nullptr;
    mEditedClouds = nullptr;
    mEditedJovian = nullptr;
    mMenu.relayoutPending = true;
    if (!mWindow)
        return;
    mEditedPlanet = MenuContext::planetOf(clickable);
    // An object that is no planet closes the window.
    if (!mEditedPlanet) {
        setUIFloat(mWindow.get(), UIAttrAlpha, 0.0f);
        return;
    }
    // The clickable is not null here, since the planet was found through it.
    mWindow->setTitle((std::string("Edit Planet ") + clickable->getName()).c_str());
    // Leaves the atmosphere null for a planet without one, and that decides below whether its
    // section shows.
    mEditedPlanet->getAtmosphere(mEditedAtmosphere.put());
    showSection(mHeightSection.get(), mEditedPlanet->hasHeight());
    showSection(mAtmosphereSection.get(), bool(mEditedAtmosphere));
    showSection(mFractalSection.get(), mEditedPlanet->isFractalHeight());
    // Ocean and clouds are renderers that belong to the planet; a planet without one gives null,
    // and the section stays hidden.
    mEditedOcean = MenuContext::globalRenderer<OceanRenderer>(mEditedPlanet.get());
    showSection(mOceanSection.get(), bool(mEditedOcean));
    mEditedClouds = MenuContext::globalRenderer<CloudRenderer>(mEditedPlanet.get());
    showSection(mCloudsSection.get(), bool(mEditedClouds));
    // The gas giant is the same object asked for another interface, so this stays null for other
    // kinds of planet.
    mEditedJovian.query(mEditedPlanet.get());
    showSection(mJovianSection.get(), bool(mEditedJovian));
    // Labels come before the layout request, so that the layout works with the new texts.
    refreshLabels();
    mMenu.requestLayout();
}

ZUtils::Result PlanetEditor::heightDetailCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // A row holds the minus and plus symbols, the value's index in readHeightDetail(), the step
    // and the lowest and highest value: the frequency moves by 1 between 0 and 10000. Labels and
    // layout are renewed only when stepEdited() reports success.
    if (stepEdited(mEditedPlanet.get(), symbol, readHeightDetail, writeHeightDetail,
                   {{DecrementNoiseHeightDetailFrequency, IncrementNoiseHeightDetailFrequency, 0, 1.0f, 0.0f, 10000.0f},
                    {DecrementNoiseHeightDetailAmplitude, IncrementNoiseHeightDetailAmplitude, 1, 0.1f, 0.0f, 100.0f},
                    {DecrementNoiseHeightDetailRange, IncrementNoiseHeightDetailRange, 2, 100.0f, 0.0f, 10000.0f}})) {
        refreshLabels();
        mMenu.requestLayout();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::fractalCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // The displacement range's ends keep 1000 apart.
    float minimum = 0.0f, maximum = 0.0f;
    // Read afresh on each click, because the limits of both ends in the table below depend on the
    // present range. Without a planet both stay 0.
    if (mEditedPlanet)
        mEditedPlanet->getDisplacementRange(&minimum, &maximum);
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    // With a range of 2000 to 8000 the minimum can rise to 7000 at most and the maximum can fall
    // to 3000 at least. The maximum has no upper limit but that of a float.
    if (stepEdited(
            mEditedPlanet.get(), symbol, readFractal, writeFractal,
            {{DecrementFractalNoiseFrequency, IncrementFractalNoiseFrequency, 0, 0.1f, 0.0f, 10.0f},
             {DecrementFractalNoiseAmplitude, IncrementFractalNoiseAmplitude, 1, 0.1f, 0.0f, 10.0f},
             {DecrementFractalNoiseHeightRange, IncrementFractalNoiseHeightRange, 2, 1000.0f, 0.0f, 1000000.0f},
             {DecrementFractalMinimumHeight, IncrementFractalMinimumHeight, 3, 1000.0f, 1000.0f, maximum - 1000.0f},
             {DecrementFractalMaximumHeight, IncrementFractalMaximumHeight, 4, 1000.0f, minimum + 1000.0f, kUnbounded},
             {DecrementFractalIterations, IncrementFractalIterations, 5, 100.0f, 100.0f, 10000.0f}})) {
        refreshLabels();
        mMenu.requestLayout();
    }
    return ZUtils::kSuccess;
}

void PlanetEditor::refreshLabels()
{
    if (!mEditedPlanet)
        return;
    // One entry for each value, in the order of the read function. A value added there needs an
    // entry here, a label row in build() and an index in the command's table.
    showValues(mHeightLabels, readHeightDetail(mEditedPlanet.get()), {Shown::Real, Shown::Real, Shown::Real});
    // The iterations are shown as a whole number, though they travel as a float.
    showValues(mFractalLabels, readFractal(mEditedPlanet.get()),
               {Shown::Real, Shown::Real, Shown::Real, Shown::Real, Shown::Real, Shown::Whole});
    showSwitch(mHeightDetailSwitch.get(), mHeightControls.get(), mEditedPlanet->isApplyHeightDetailNoise(),
               "Enable Height Detail", "Disable Height Detail");
    // Without an atmosphere the labels keep their old texts, which does no harm because
    // openPlanetEditor() has hidden the section.
    if (mEditedAtmosphere) {
        showValues(mAtmosphereLabels, readAtmosphere(mEditedAtmosphere.get()),
                   {Shown::Real, Shown::Real, Shown::Real, Shown::Red, Shown::Green, Shown::Blue, Shown::Real,
                    Shown::Real, Shown::Real});
        showSwitch(mAtmosphereSwitch.get(), mAtmosphereControls.get(), mEditedAtmosphere->isEnabled(),
                   "Enable Atmosphere", "Disable Atmosphere");
    }
    // The ocean, gas giant and clouds are refreshed separately, and only while a planet is being
    // edited.
    refreshLayerLabels();
}

ZUtils::Result PlanetEditor::atmosphereSwitchCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (!mEditedAtmosphere)
        return ZUtils::kSuccess;
    // Unlike the height detail switch this asks for no rebuild of the planet; it changes the
    // atmosphere and the labels.
    mEditedAtmosphere->setEnabled(!mEditedAtmosphere->isEnabled());
    refreshLabels();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::atmosphereCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // The steps differ widely because the ranges do: Mie scattering moves by a millionth, and the
    // size scale by 0.001 between 1.01 and 1.1, which is 90 steps. The colours step by 1 on the
    // 0-255 scale of readAtmosphere(), not on the atmosphere's own.
    if (stepEdited(mEditedAtmosphere.get(), symbol, readAtmosphere, writeAtmosphere,
                   {{DecrementAtmosphereMieScatteringConstant, IncrementAtmosphereMieScatteringConstant, 0, 0.000001f,
                     0.0f, 1.0f},
                    {DecrementAtmosphereMiePhaseConstant, IncrementAtmosphereMiePhaseConstant, 1, 0.02f, -1.0f, 1.0f},
                    {DecrementAtmosphereRayleighScatteringConstant, IncrementAtmosphereRayleighScatteringConstant, 2,
                     0.001f, 0.0f, 1.0f},
                    {DecrementAtmosphereColourRed, IncrementAtmosphereColourRed, 3, 1.0f, 0.0f, 255.0f},
                    {DecrementAtmosphereColourGreen, IncrementAtmosphereColourGreen, 4, 1.0f, 0.0f, 255.0f},
                    {DecrementAtmosphereColourBlue, IncrementAtmosphereColourBlue, 5, 1.0f, 0.0f, 255.0f},
                    {DecrementAtmosphereSizeScale, IncrementAtmosphereSizeScale, 6, 0.001f, 1.01f, 1.1f},
                    {DecrementAtmosphereSunIllumination, IncrementAtmosphereSunIllumination, 7, 1.0f, 0.0f, 50.0f},
                    {DecrementAtmosphereFalloffConstant, IncrementAtmosphereFalloffConstant, 8, 1.0f, 0.0f, 50.0f}})) {
        refreshLabels();
        mMenu.requestLayout();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::seaLevelCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // Works on the navigator's current planet, not the edited one, so the sea level can be moved
    // without opening the editor.
    ZUtils::Ptr<Planet> planet = mMenu.currentPlanet();
    float minimum = 0.0f, maximum = 0.0f;
    if (!planet || ZUtils::failed(planet->getDisplacementRange(&minimum, &maximum)))
        return ZUtils::kSuccess;
    // The span is a divisor further down, so it must be above zero. The test is written in the
    // negative so that a span that is not a number is turned away as well.
    const float span = maximum - minimum;
    // A planet without a displacement span has no sea level to move.
    if (!(span > 0.0f))
        return ZUtils::kSuccess;
    // The planet keeps its base radius as a fraction of the displacement range. With a range of
    // 1000 to 9000 and a fraction of 0.5 the level is 1000 + 8000 * 0.5 = 5000.
    const float defaultRadius = minimum + span * planet->getInitialBaseRadius();
    float radius = minimum + span * planet->getBaseRadius();
    // The mark tells that "Normal" was the last choice: steps that happen to lead back to the
    // default level do not set it.
    mMenu.setMark(CommandSeaLevelNormal, symbol == CommandSeaLevelNormal);
    switch (symbol) {
    case CommandSeaLevelNormal:
        radius = defaultRadius;
        break;
    case CommandSeaLevelUpMetre:
        radius += 1.0f;
        break;
    case CommandSeaLevelDownMetre:
        radius -= 1.0f;
        break;
    case CommandSeaLevelUpPercent:
        // One percent of the whole range, not of the present level: with a span of 8000 each click
        // moves the sea by 80.
        radius += span * 0.01f;
        break;
    case CommandSeaLevelDownPercent:
        radius -= span * 0.01f;
        break;
    default:
        return ZUtils::kSuccess;
    }
    // Back to a fraction of the range: one metre up from 5000 gives (5001 - 1000) / 8000 =
    // 0.500125.
    planet->setBaseRadius((radius - minimum) / span);
    // The label shows the distance from the planet's initial level, so "Normal" reads 0 and a
    // lowered sea reads negative.
    showSeaLevel(radius - defaultRadius);
    return ZUtils::kSuccess;
}

void PlanetEditor::showSeaLevel(float metres)
{
    // The label may not exist, and the level has been changed by then all the same.
    if (!mSeaLevelLabel)
        return;
    char text[64];
    // The conversion cuts off the fraction towards zero: 80.9 is shown as 80 and -0.5 as 0. The
    // buffer has ample room for any 32-bit number and the word after it.
    snprintf(text, sizeof text, "%d meters", int(metres));
    mSeaLevelLabel->setText((std::string("Planet Sea Level = ") + text).c_str());
}

} // namespace HV
