// The planet editor's ocean, gas giant and clouds sections: the planet's ocean renderer,
// the gas giant the body is and the planet's cloud layer, each value stepped by its "-"
// and "+" commands within its bounds; the ocean's switch and the clouds' rebuild.
#include <stdint.h>

#include <vector>

#include "EditorValues.h"
#include "PlanetEditor.h"
#include "menu/MenuSymbols.h"

namespace HV {

namespace {

using namespace EditorValues;

// The engine holds colours as 0-1 components; the editor steps them on a 0-255 scale.
constexpr float kToUnit = 0.003921569f;

// The ocean: deep red, green, blue and shallow red, green, blue on the 0-255 scale,
// opacity, wave amplitude, wave amplitude distribution, wave length.
std::vector<float> readOcean(OceanRenderer* ocean)
{
    ZMath::Vec3<float> deep(0.0f, 0.0f, 0.0f), shallow(0.0f, 0.0f, 0.0f);
    ocean->getColours(deep, shallow);
    // The positions are a contract: writeOcean, the index column in oceanCommand, the Shown list
    // in refreshLayerLabels and the order in which buildOceanSection appends labels all count on
    // them. Opacity, for example, is entry 6 in each. A value inserted in the middle must be moved
    // in all of them together.
    return {deep.x * 255.0f,           deep.y * 255.0f,
            deep.z * 255.0f,           shallow.x * 255.0f,
            shallow.y * 255.0f,        shallow.z * 255.0f,
            ocean->getOpacity(),       ocean->getWaveBaseSize(),
            ocean->getWaveSizeDecay(), ocean->getWaveLengthScale()};
}

// Takes the whole vector in readOcean's order and calls every setter, so values that were not
// stepped are written back as well. Colours make a round trip through the 0-255 scale without
// rounding to whole numbers: a component of 0.5 reads as 127.5, one step up gives 128.5, and about
// 0.5039 is stored.
void writeOcean(OceanRenderer* ocean, const std::vector<float>& values)
{
    ocean->setColours(ZMath::Vec3<float>(values[0] * kToUnit, values[1] * kToUnit, values[2] * kToUnit),
                      ZMath::Vec3<float>(values[3] * kToUnit, values[4] * kToUnit, values[5] * kToUnit));
    ocean->setOpacity(values[6]);
    ocean->setWaveBaseSize(values[7]);
    ocean->setWaveSizeDecay(values[8]);
    ocean->setWaveLengthScale(values[9]);
}

// The gas giant: noise frequency, amplitude, speed and octaves.
std::vector<float> readJovian(Jovian* jovian)
{
    // The octave count is an integer in the engine and becomes a float only to share the vector
    // with the other values.
    return {jovian->getNoiseFrequency(), jovian->getNoiseAmplitude(), jovian->getNoiseSpeed(),
            float(jovian->getNoiseOctaves())};
}

void writeJovian(Jovian* jovian, const std::vector<float>& values)
{
    jovian->setNoiseFrequency(values[0]);
    jovian->setNoiseAmplitude(values[1]);
    jovian->setNoiseSpeed(values[2]);
    // The cast drops any fraction. The octave row in jovianCommand steps by 1 between 1 and 10,
    // values a float holds exactly, so nothing is lost, and the lower bound keeps negative numbers
    // away from the unsigned cast.
    jovian->setNoiseOctaves(uint32_t(values[3]));
}

// The clouds: height, depth, noise minimum, frequency, amplitude, speed and octaves,
// then red, green and blue on the 0-255 scale.
std::vector<float> readClouds(CloudRenderer* clouds)
{
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
    // Alpha is fetched because the getter delivers four components, but it is left out of the
    // vector and so has no row in the editor.
    clouds->getColour(red, green, blue, alpha);
    return {clouds->getHeight(),
            clouds->getDepth(),
            clouds->getNoiseMinimum(),
            clouds->getNoiseFrequency(),
            clouds->getNoiseAmplitude(),
            clouds->getNoiseSpeed(),
            float(clouds->getNoiseOctaves()),
            red * 255.0f,
            green * 255.0f,
            blue * 255.0f};
}

void writeClouds(CloudRenderer* clouds, const std::vector<float>& values)
{
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
    // The current colour is read only for its alpha, which the vector does not carry. Passing it
    // back to setColour lets red, green and blue change while the layer's alpha stays as it was.
    clouds->getColour(red, green, blue, alpha);
    clouds->setHeight(values[0]);
    clouds->setDepth(values[1]);
    clouds->setNoiseMinimum(values[2]);
    clouds->setNoiseFrequency(values[3]);
    clouds->setNoiseAmplitude(values[4]);
    clouds->setNoiseSpeed(values[5]);
    clouds->setNoiseOctaves(uint32_t(values[6]));
    clouds->setColour(values[7] * kToUnit, values[8] * kToUnit, values[9] * kToUnit, alpha);
}

} // namespace

void PlanetEditor::buildOceanSection()
{
    // The section is created without rows, so this list only satisfies the parameter. The rows are
    // added by hand below because the sea level label and choices have to come before them in the
    // control panel.
    std::vector<ZUtils::Ptr<UILabel>> noLabels;
    mOceanSection = addSection("Ocean Options", {TogglePlanetOcean, "Enable Ocean"}, {}, {}, noLabels, &mOceanSwitch,
                               &mOceanControls);
    // addSection hands the control panel back through its last argument; without one there is no
    // parent for the rows and the section stays without them.
    if (mOceanControls) {
        mSeaLevelLabel = mMenu.addLabel(mOceanControls.get(), "Planet Sea Level");
        mMenu.addChoices(mOceanControls.get(), {CommandSeaLevelNormal, CommandSeaLevelDownMetre, CommandSeaLevelUpMetre,
                                                CommandSeaLevelDownPercent, CommandSeaLevelUpPercent});
        mMenu.setMark(CommandSeaLevelNormal, true);
        // The order of the three calls that fill mOceanLabels matters: deep colour takes labels 0
        // to 2, shallow colour 3 to 5 and the remaining rows 6 to 9, matching readOcean.
        EditorRows::addColourAdjusterRow(mMenu, mOceanControls.get(), "Deep Colour : ", DecrementOceanDeepColourRed,
                                         IncrementOceanDeepColourRed, mOceanLabels);
        EditorRows::addColourAdjusterRow(mMenu, mOceanControls.get(),
                                         "Shallow Colour : ", DecrementOceanShallowColourRed,
                                         IncrementOceanShallowColourRed, mOceanLabels);
        EditorRows::addAdjusterRows(mMenu, mOceanControls.get(),
                                    {{"Opacity : ", DecrementOceanOpacity, IncrementOceanOpacity},
                                     {"Wave Amplitude : ", DecrementOceanWaveAmplitude, IncrementOceanWaveAmplitude},
                                     {"Wave Amplitude Distribution : ", DecrementOceanWaveAmplitudeDistribution,
                                      IncrementOceanWaveAmplitudeDistribution},
                                     {"Wave Length : ", DecrementOceanWaveLength, IncrementOceanWaveLength}},
                                    mOceanLabels);
    }
}

ZUtils::Result PlanetEditor::oceanSwitchCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (!mEditedOcean)
        return ZUtils::kSuccess;
    // The new state comes from the renderer and not from a button, so the command toggles
    // correctly whichever of the two switches sent it. The refresh afterwards brings the section's
    // switch and controls into line.
    mEditedOcean->setEnabled(!mEditedOcean->isEnabled());
    refreshLabels();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::oceanCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // Each row holds the down command, the up command, the value's index in readOcean's vector,
    // the step, and the lower and upper bounds. Opacity steps by 0.0001, so crossing its range
    // from 0 to 1 takes 10,000 steps.
    if (stepEdited(
            mEditedOcean.get(), symbol, readOcean, writeOcean,
            {{DecrementOceanDeepColourRed, IncrementOceanDeepColourRed, 0, 1.0f, 0.0f, 255.0f},
             {DecrementOceanDeepColourGreen, IncrementOceanDeepColourGreen, 1, 1.0f, 0.0f, 255.0f},
             {DecrementOceanDeepColourBlue, IncrementOceanDeepColourBlue, 2, 1.0f, 0.0f, 255.0f},
             {DecrementOceanShallowColourRed, IncrementOceanShallowColourRed, 3, 1.0f, 0.0f, 255.0f},
             {DecrementOceanShallowColourGreen, IncrementOceanShallowColourGreen, 4, 1.0f, 0.0f, 255.0f},
             {DecrementOceanShallowColourBlue, IncrementOceanShallowColourBlue, 5, 1.0f, 0.0f, 255.0f},
             {DecrementOceanOpacity, IncrementOceanOpacity, 6, 0.0001f, 0.0f, 1.0f},
             {DecrementOceanWaveAmplitude, IncrementOceanWaveAmplitude, 7, 1.0f, 0.0f, 1000.0f},
             {DecrementOceanWaveAmplitudeDistribution, IncrementOceanWaveAmplitudeDistribution, 8, 0.01f, 0.0f, 0.3f},
             {DecrementOceanWaveLength, IncrementOceanWaveLength, 9, 10.0f, 1.0f, 2000.0f}})) {
        refreshLabels();
        // A new value can be longer or shorter as text, such as 9 becoming 10, so a layout is
        // requested once the labels are written.
        mMenu.requestLayout();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::jovianCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // The indices follow readJovian. Frequency and octaves have a lower bound of 1, while
    // amplitude and speed may go down to 0.
    if (stepEdited(mEditedJovian.get(), symbol, readJovian, writeJovian,
                   {{DecrementJovianNoiseFrequency, IncrementJovianNoiseFrequency, 0, 1.0f, 1.0f, 1000.0f},
                    {DecrementJovianNoiseAmplitude, IncrementJovianNoiseAmplitude, 1, 1.0f, 0.0f, 1000.0f},
                    {DecrementJovianNoiseSpeed, IncrementJovianNoiseSpeed, 2, 0.1f, 0.0f, 10.0f},
                    {DecrementJovianNoiseOctaves, IncrementJovianNoiseOctaves, 3, 1.0f, 1.0f, 10.0f}})) {
        refreshLabels();
        mMenu.requestLayout();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::cloudsCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // The layer stays inside the atmosphere when the planet has one.
    float highest = 100000.0f, heightStep = 1000.0f;
    // Both objects are needed, the radius from one and the size scale from the other. Otherwise
    // the fixed limit of 100000 with steps of 1000 applies.
    if (mEditedAtmosphere && mEditedPlanet) {
        // The size scale is used as a multiple of the planet's radius, so the part above 1 is the
        // atmosphere's thickness. With a radius of 6,000,000 and a scale of 1.025 the limit is
        // 150,000 and the step 1,500. It is worked out anew on every command, so it follows
        // changes to the atmosphere.
        highest = mEditedPlanet->getRadius() * (mEditedAtmosphere->getAtmosphereSizeScale() - 1.0f);
        heightStep = highest / 100.0f;
    }
    // Only the height row uses the computed limit and step; the other ranges are fixed. The noise
    // minimum is the one value here that may be negative.
    if (stepEdited(mEditedClouds.get(), symbol, readClouds, writeClouds,
                   {{DecrementCloudsHeight, IncrementCloudsHeight, 0, heightStep, 100.0f, highest},
                    {DecrementCloudsDepth, IncrementCloudsDepth, 1, 1000.0f, 1000.0f, 100000.0f},
                    {DecrementCloudsNoiseMinimum, IncrementCloudsNoiseMinimum, 2, 0.05f, -1.0f, 0.9f},
                    {DecrementCloudsNoiseFrequency, IncrementCloudsNoiseFrequency, 3, 0.5f, 0.5f, 1000.0f},
                    {DecrementCloudsNoiseAmplitude, IncrementCloudsNoiseAmplitude, 4, 1.0f, 0.0f, 1000.0f},
                    {DecrementCloudsNoiseSpeed, IncrementCloudsNoiseSpeed, 5, 0.01f, 0.0f, 10.0f},
                    {DecrementCloudsNoiseOctaves, IncrementCloudsNoiseOctaves, 6, 1.0f, 1.0f, 10.0f},
                    {DecrementCloudsColourRed, IncrementCloudsColourRed, 7, 1.0f, 0.0f, 255.0f},
                    {DecrementCloudsColourGreen, IncrementCloudsColourGreen, 8, 1.0f, 0.0f, 255.0f},
                    {DecrementCloudsColourBlue, IncrementCloudsColourBlue, 9, 1.0f, 0.0f, 255.0f}})) {
        refreshLabels();
        mMenu.requestLayout();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetEditor::rebuildCloudMapsCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    // The rebuild runs only on this command; cloudsCommand changes the values without calling it.
    if (mEditedClouds)
        mEditedClouds->rebuildCloudMaps();
    return ZUtils::kSuccess;
}

void PlanetEditor::refreshLayerLabels()
{
    // The three layers are handled independently, and the labels of an absent one are left
    // untouched.
    if (mEditedOcean) {
        // Each Shown entry formats the value at the same position, so this list has to keep
        // readOcean's order and length.
        showValues(mOceanLabels, readOcean(mEditedOcean.get()),
                   {Shown::Red, Shown::Green, Shown::Blue, Shown::Red, Shown::Green, Shown::Blue, Shown::Real,
                    Shown::Real, Shown::Real, Shown::Real},
                   true);
        showSwitch(mOceanSwitch.get(), mOceanControls.get(), mEditedOcean->isEnabled(), "Enable Ocean",
                   "Disable Ocean");
        float minimum = 0.0f, maximum = 0.0f;
        // The difference between the current and initial base radius is treated as a fraction of
        // the displacement span. With a range of -2000 to 8000 the span is 10000, so a difference
        // of 0.01 shows as 100 metres, and a level below the default comes out negative. If the
        // range cannot be obtained, the readout keeps its previous text.
        if (mEditedPlanet && ZUtils::succeeded(mEditedPlanet->getDisplacementRange(&minimum, &maximum)))
            showSeaLevel((maximum - minimum) *
                         (mEditedPlanet->getBaseRadius() - mEditedPlanet->getInitialBaseRadius()));
    }
    if (mEditedJovian)
        showValues(mJovianLabels, readJovian(mEditedJovian.get()),
                   {Shown::Real, Shown::Real, Shown::Real, Shown::Whole});
    if (mEditedClouds)
        showValues(mCloudsLabels, readClouds(mEditedClouds.get()),
                   {Shown::Real, Shown::Real, Shown::Real, Shown::Real, Shown::Real, Shown::Real, Shown::Whole,
                    Shown::Red, Shown::Green, Shown::Blue},
                   true);
}

} // namespace HV
