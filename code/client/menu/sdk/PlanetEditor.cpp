// The planet and star editors: the planet of the navigator's current clickable with
// its height detail, atmosphere and fractal height values (its ocean, gas giant and
// clouds in their own file), and the star's surface values, each stepped by the "-"
// and "+" commands within its bounds.
#include <stdio.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "EditorValues.h"
#include "HalvoranUIImpl.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "planet/Atmosphere.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "uihelp/UIAttributeAccess.h"
#include "zutils/Random.h"

namespace HV {

namespace {

using namespace EditorValues;

// Height detail: noise frequency, amplitude and range.
std::vector<float> readHeightDetail(Planet* planet)
{
    // The positions here are a contract: writeHeightDetail, the index column in
    // heightDetailCommand and the label list in refreshEditorLabels use the same order, so a value
    // inserted in the middle has to be moved in all of them.
    return {planet->getHeightDetailNoiseFrequency(), planet->getHeightDetailNoiseAmplitude(),
            planet->getNoiseHeightRange()};
}

// Expects the three values in the order readHeightDetail returns them; the indexing is unchecked,
// so a shorter vector would be read out of bounds.
void writeHeightDetail(Planet* planet, const std::vector<float>& values)
{
    planet->setHeightDetailNoiseFrequency(values[0]);
    planet->setHeightDetailNoiseAmplitude(values[1]);
    planet->setNoiseHeightRange(values[2]);
}

// Fractal height: base noise frequency, amplitude and height range, the displacement
// range's minimum and maximum, the iterations.
std::vector<float> readFractal(Planet* planet)
{
    // Both start at zero so that the vector below holds defined numbers even if the getter leaves
    // them untouched.
    float minimum = 0.0f, maximum = 0.0f;
    planet->getDisplacementRange(&minimum, &maximum);
    return {planet->getFractalBaseNoiseFrequency(),
            planet->getFractalBaseNoiseAmplitude(),
            planet->getFractalBaseNoiseHeightRange(),
            minimum,
            maximum,
            float(planet->getFractalIterations())};
}

// Takes the six values of readFractal in their order. All six are written back even when a single
// one was stepped, so every setter runs on each press.
void writeFractal(Planet* planet, const std::vector<float>& values)
{
    planet->setFractalBaseNoiseFrequency(values[0]);
    planet->setFractalBaseNoiseAmplitude(values[1]);
    planet->setFractalBaseNoiseHeightRange(values[2]);
    // Minimum and maximum go in together as a pair, which is why a step to either one needs both
    // values read beforehand.
    planet->setDisplacementRange(values[3], values[4]);
    // The iteration count travels as a float so that it fits the shared vector. Counts up to the
    // command's limit of 10000 are exact in a float, so the cast back loses nothing: 300 stepped
    // up by 100 returns as 400. The lower bound of 100 also keeps a negative value from reaching
    // this unsigned cast.
    planet->setFractalIterations(uint32_t(values[5]));
}

// The atmosphere: Mie scattering, Mie phase, Rayleigh scattering, the colour's red,
// green and blue on a 0-255 scale, size scale, sun illumination, falloff.
std::vector<float> readAtmosphere(Atmosphere* atmosphere)
{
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

// Inverse of readAtmosphere, with the nine values in the same order; the colour is scaled back
// from 0-255 to the unit range on the way.
void writeAtmosphere(Atmosphere* atmosphere, const std::vector<float>& values)
{
    // This is 1/255. A red of 0.2 is read as 51, stepped to 52 and stored as about 0.2039.
    constexpr float kToUnit = 0.003921569f;
    ZMath::Vec4f colour(0.0f, 0.0f, 0.0f, 0.0f);
    // The current colour is fetched again because the vector carries just x, y and z; w is taken
    // from here and passed through unchanged, otherwise each edit would overwrite it.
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

// The star's surface: brightness, noise scale, noise speed, noise multiplier.
std::vector<float> readStar(Star* star)
{
    return {star->getSurfaceBrightness(), star->getNoiseScale(), star->getNoiseSpeed(), star->getNoiseMultiplier()};
}

// Expects the four values in the order of readStar, which is also the index order of the table in
// starCommand.
void writeStar(Star* star, const std::vector<float>& values)
{
    star->setSurfaceBrightness(values[0]);
    star->setNoiseScale(values[1]);
    star->setNoiseSpeed(values[2]);
    star->setNoiseMultiplier(values[3]);
}

} // namespace

ZUtils::Result HalvoranUIImpl::heightDetailSwitchCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (!mEditedPlanet)
        return ZUtils::kSuccess;
    // The planet itself holds the on/off state, so the toggle inverts what it reports and the
    // editor keeps no copy that could drift from it.
    mEditedPlanet->setApplyHeightDetailNoise(!mEditedPlanet->isApplyHeightDetailNoise());
    // Unlike the value steps in heightDetailCommand, the switch asks for a rebuild straight away.
    if (mPlanets)
        mPlanets->rebuildPlanet(mEditedPlanet.get());
    refreshEditorLabels();
    return ZUtils::kSuccess;
}

// Rebuilds the edited planet on request. heightDetailCommand and fractalCommand store new values
// without calling rebuildPlanet, so a user can make several steps and then pay for one rebuild.
ZUtils::Result HalvoranUIImpl::rebuildPlanetCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (mEditedPlanet && mPlanets)
        mPlanets->rebuildPlanet(mEditedPlanet.get());
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::rebuildFractalCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    // The order of the conditions matters: the fractal height is reset first, and a failed reset
    // skips the rebuild. The reset still takes place when mPlanets is null.
    if (mEditedPlanet && ZUtils::succeeded(mEditedPlanet->resetFractalHeight()) && mPlanets)
        mPlanets->rebuildPlanet(mEditedPlanet.get());
    return ZUtils::kSuccess;
}

// Stores a new random seed and nothing more; resetting the fractal height and rebuilding the
// planet are left to rebuildFractalCommand.
ZUtils::Result HalvoranUIImpl::regenerateSeedCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (mEditedPlanet)
        mEditedPlanet->setFractalSeed(ZUtils::random32());
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::editPlanetCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    // The editor is made visible before its target is known; openPlanetEditor sets the alpha back
    // to zero if the current clickable yields no planet.
    if (mPlanetEditor)
        setUIFloat(mPlanetEditor.get(), UIAttrAlpha, 1.0f);
    ZUtils::Ptr<Clickable> current;
    if (mNavigator)
        mNavigator->getCurrentClickable(current.put());
    openPlanetEditor(current.get());
    return ZUtils::kSuccess;
}

// Points the editor at the clickable's planet and shows the sections that apply to it. It can hide
// the editor but doesn't raise its alpha, which editPlanetCommand does beforehand.
void HalvoranUIImpl::openPlanetEditor(Clickable* clickable)
{
    // Every target is dropped before the early returns, so a failed open can't leave commands
    // acting on the previous planet. The commands here test these pointers and do nothing when
    // they are null.
    mEditedPlanet = nullptr;
    mEditedAtmosphere = nullptr;
    mEditedOcean = nullptr;
    mEditedClouds = nullptr;
    mEditedJovian = nullptr;
    mRelayoutPending = true;
    if (!mPlanetEditor)
        return;
    mEditedPlanet = planetOf(clickable);
    if (!mEditedPlanet) {
        setUIFloat(mPlanetEditor.get(), UIAttrAlpha, 0.0f);
        return;
    }
    mPlanetEditor->setTitle((std::string("Edit Planet ") + clickable->getName()).c_str());
    mEditedPlanet->getAtmosphere(mEditedAtmosphere.put());
    // Each section depends on what this planet has: one without an atmosphere, for instance,
    // leaves mEditedAtmosphere null, which hides that section and turns its commands into no-ops.
    showSection(mHeightSection.get(), mEditedPlanet->hasHeight());
    showSection(mAtmosphereSection.get(), bool(mEditedAtmosphere));
    showSection(mFractalSection.get(), mEditedPlanet->isFractalHeight());
    mEditedOcean = globalRenderer<OceanRenderer>(mEditedPlanet.get());
    showSection(mOceanSection.get(), bool(mEditedOcean));
    mEditedClouds = globalRenderer<CloudRenderer>(mEditedPlanet.get());
    showSection(mCloudsSection.get(), bool(mEditedClouds));
    mEditedJovian.query(mEditedPlanet.get());
    showSection(mJovianSection.get(), bool(mEditedJovian));
    // Called once all the targets above are settled, since the refresh reads from them to decide
    // which labels to fill.
    refreshEditorLabels();
    if (mManager)
        mManager->requestLayout();
}

ZUtils::Result HalvoranUIImpl::heightDetailCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mEditedPlanet)
        return ZUtils::kSuccess;
    // The values are read afresh from the planet on each press, so a step starts from its present
    // state and not from the label text.
    std::vector<float> values = readHeightDetail(mEditedPlanet.get());
    // Each row gives the "-" symbol, the "+" symbol, the index into values, the step, and the
    // lowest and highest value. A frequency of 5 goes to 6 or 4.
    stepValue(values, symbol,
              {{DecrementNoiseHeightDetailFrequency, IncrementNoiseHeightDetailFrequency, 0, 1.0f, 0.0f, 10000.0f},
               {DecrementNoiseHeightDetailAmplitude, IncrementNoiseHeightDetailAmplitude, 1, 0.1f, 0.0f, 100.0f},
               {DecrementNoiseHeightDetailRange, IncrementNoiseHeightDetailRange, 2, 100.0f, 0.0f, 10000.0f}});
    writeHeightDetail(mEditedPlanet.get(), values);
    refreshEditorLabels();
    if (mManager)
        mManager->requestLayout();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::fractalCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mEditedPlanet)
        return ZUtils::kSuccess;
    std::vector<float> values = readFractal(mEditedPlanet.get());
    // Copied before the step because each end of the displacement range limits the other.
    const float minimum = values[3], maximum = values[4];
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    // The height rows keep minimum and maximum at least one step of 1000 apart. With a range of
    // 5000 to 6000, the minimum's upper bound is 5000 and the maximum's lower bound is 6000, so
    // the two can't be stepped any closer, though either can still move outwards. The maximum has
    // no practical ceiling.
    stepValue(
        values, symbol,
        {{DecrementFractalNoiseFrequency, IncrementFractalNoiseFrequency, 0, 0.1f, 0.0f, 10.0f},
         {DecrementFractalNoiseAmplitude, IncrementFractalNoiseAmplitude, 1, 0.1f, 0.0f, 10.0f},
         {DecrementFractalNoiseHeightRange, IncrementFractalNoiseHeightRange, 2, 1000.0f, 0.0f, 1000000.0f},
         {DecrementFractalMinimumHeight, IncrementFractalMinimumHeight, 3, 1000.0f, 1000.0f, maximum - 1000.0f},
         {DecrementFractalMaximumHeight, IncrementFractalMaximumHeight, 4, 1000.0f, minimum + 1000.0f, kUnbounded},
         {DecrementFractalIterations, IncrementFractalIterations, 5, 100.0f, 100.0f, 10000.0f}});
    writeFractal(mEditedPlanet.get(), values);
    refreshEditorLabels();
    if (mManager)
        mManager->requestLayout();
    return ZUtils::kSuccess;
}

// Reads all shown values back from the planet and its atmosphere, so the labels display what the
// setters actually stored and not what was requested.
void HalvoranUIImpl::refreshEditorLabels()
{
    if (!mEditedPlanet)
        return;
    // The display kinds are matched to the values by position, so this list must grow together
    // with readHeightDetail; the same holds for the lists below.
    showValues(mHeightLabels, readHeightDetail(mEditedPlanet.get()), {Shown::Real, Shown::Real, Shown::Real});
    showValues(mFractalLabels, readFractal(mEditedPlanet.get()),
               {Shown::Real, Shown::Real, Shown::Real, Shown::Real, Shown::Real, Shown::Whole});
    showSwitch(mHeightDetailSwitch.get(), mHeightControls.get(), mEditedPlanet->isApplyHeightDetailNoise(),
               "Enable Height Detail", "Disable Height Detail");
    // The atmosphere is optional, and without this test readAtmosphere would be handed a null
    // pointer.
    if (mEditedAtmosphere) {
        showValues(mAtmosphereLabels, readAtmosphere(mEditedAtmosphere.get()),
                   {Shown::Real, Shown::Real, Shown::Real, Shown::Red, Shown::Green, Shown::Blue, Shown::Real,
                    Shown::Real, Shown::Real});
        showSwitch(mAtmosphereSwitch.get(), mAtmosphereControls.get(), mEditedAtmosphere->isEnabled(),
                   "Enable Atmosphere", "Disable Atmosphere");
    }
    refreshLayerLabels();
}

ZUtils::Result HalvoranUIImpl::atmosphereSwitchCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (!mEditedAtmosphere)
        return ZUtils::kSuccess;
    mEditedAtmosphere->setEnabled(!mEditedAtmosphere->isEnabled());
    refreshEditorLabels();
    return ZUtils::kSuccess;
}

// Steps one of the nine atmosphere values and writes the whole set back, following the same read,
// step, write and refresh sequence as the height commands.
ZUtils::Result HalvoranUIImpl::atmosphereCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mEditedAtmosphere)
        return ZUtils::kSuccess;
    std::vector<float> values = readAtmosphere(mEditedAtmosphere.get());
    // The colour rows work on the 0-255 scale, so one press is one unit of 255 rather than a
    // fraction. The steps differ widely to suit each range: the size scale needs 90 presses of
    // 0.001 to cross from 1.01 to 1.1.
    stepValue(
        values, symbol,
        {{DecrementAtmosphereMieScatteringConstant, IncrementAtmosphereMieScatteringConstant, 0, 0.000001f, 0.0f, 1.0f},
         {DecrementAtmosphereMiePhaseConstant, IncrementAtmosphereMiePhaseConstant, 1, 0.02f, -1.0f, 1.0f},
         {DecrementAtmosphereRayleighScatteringConstant, IncrementAtmosphereRayleighScatteringConstant, 2, 0.001f, 0.0f,
          1.0f},
         {DecrementAtmosphereColourRed, IncrementAtmosphereColourRed, 3, 1.0f, 0.0f, 255.0f},
         {DecrementAtmosphereColourGreen, IncrementAtmosphereColourGreen, 4, 1.0f, 0.0f, 255.0f},
         {DecrementAtmosphereColourBlue, IncrementAtmosphereColourBlue, 5, 1.0f, 0.0f, 255.0f},
         {DecrementAtmosphereSizeScale, IncrementAtmosphereSizeScale, 6, 0.001f, 1.01f, 1.1f},
         {DecrementAtmosphereSunIllumination, IncrementAtmosphereSunIllumination, 7, 1.0f, 0.0f, 50.0f},
         {DecrementAtmosphereFalloffConstant, IncrementAtmosphereFalloffConstant, 8, 1.0f, 0.0f, 50.0f}});
    writeAtmosphere(mEditedAtmosphere.get(), values);
    refreshEditorLabels();
    if (mManager)
        mManager->requestLayout();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::editStarCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    // This has to come before openStarEditor, which gives up without choosing a star while the
    // editor's alpha is zero.
    if (mStarEditor)
        setUIFloat(mStarEditor.get(), UIAttrAlpha, 1.0f);
    ZUtils::Ptr<Clickable> current;
    if (mNavigator)
        mNavigator->getCurrentClickable(current.put());
    openStarEditor(current.get());
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::openStarEditor(Clickable* clickable)
{
    // Cleared first so that each early return below leaves starCommand and refreshStarLabels
    // without a target.
    mEditedStar = nullptr;
    mRelayoutPending = true;
    if (!mStarEditor)
        return;
    if (!clickable)
        setUIFloat(mStarEditor.get(), UIAttrAlpha, 0.0f);
    // Covers two cases: an editor that was already hidden, and a null clickable, for which the
    // alpha was just set to zero. The code below dereferences clickable and relies on this return
    // to keep null away.
    if (getUIFloat(mStarEditor.get(), UIAttrAlpha, 0.0f) <= 0.0f)
        return;
    ZUtils::Ptr<ZScene::Node> body;
    // The tests run in order, so the query is made on a node that exists. A clickable whose node
    // isn't a star fails the query, and the editor is hidden again.
    if (ZUtils::failed(clickable->getNode(body.put())) || !body || ZUtils::failed(mEditedStar.query(body.get()))) {
        mEditedStar = nullptr;
        setUIFloat(mStarEditor.get(), UIAttrAlpha, 0.0f);
        return;
    }
    mStarEditor->setTitle((std::string("Edit Star ") + clickable->getName()).c_str());
    refreshStarLabels();
}

ZUtils::Result HalvoranUIImpl::starCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mEditedStar)
        return ZUtils::kSuccess;
    std::vector<float> values = readStar(mEditedStar.get());
    // The rows have the same layout as in heightDetailCommand. Brightness stops at 0.1 and not at
    // zero, while noise speed may go down to zero.
    stepValue(values, symbol,
              {{DecrementStarSurfaceBrightness, IncrementStarSurfaceBrightness, 0, 0.1f, 0.1f, 10.0f},
               {DecrementStarSurfaceNoiseScale, IncrementStarSurfaceNoiseScale, 1, 0.1f, 1.0f, 100.0f},
               {DecrementStarSurfaceNoiseSpeed, IncrementStarSurfaceNoiseSpeed, 2, 0.01f, 0.0f, 1.0f},
               {DecrementStarSurfaceNoiseMultiplier, IncrementStarSurfaceNoiseMultiplier, 3, 0.1f, 1.0f, 100.0f}});
    writeStar(mEditedStar.get(), values);
    refreshStarLabels();
    if (mManager)
        mManager->requestLayout();
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::refreshStarLabels()
{
    // Safe to call with no star chosen; the labels then keep their previous text.
    if (mEditedStar)
        showValues(mStarLabels, readStar(mEditedStar.get()), {Shown::Real, Shown::Real, Shown::Real, Shown::Real});
}

} // namespace HV
