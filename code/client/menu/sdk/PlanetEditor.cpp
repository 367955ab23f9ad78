// The planet editor: the planet of the navigator's current clickable, and its height
// detail and fractal height values stepped by the "-" and "+" commands within their
// bounds.
#include <stdio.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "HalvoranUIImpl.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "planet/Planet.h"
#include "uihelp/UIAttributeAccess.h"
#include "zutils/Random.h"

namespace HV {

namespace {

// One adjustable value of a section: its "-" and "+" commands, its index among the
// section's values, its step and its bounds.
struct Adjuster {
    uint32_t minus, plus;
    size_t index;
    float step, lower, upper;
};

// Steps the value of the command down to its lower or up to its upper bound.
void stepValue(std::vector<float>& values, uint32_t symbol, std::initializer_list<Adjuster> adjusters)
{
    for (const Adjuster& adjuster : adjusters) {
        float& value = values[adjuster.index];
        if (symbol == adjuster.plus)
            value = std::min(value + adjuster.step, adjuster.upper);
        else if (symbol == adjuster.minus)
            value = std::max(value - adjuster.step, adjuster.lower);
    }
}

// Height detail: noise frequency, amplitude and range.
std::vector<float> readHeightDetail(Planet* planet)
{
    return {planet->getHeightDetailNoiseFrequency(), planet->getHeightDetailNoiseAmplitude(),
            planet->getNoiseHeightRange()};
}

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
    float minimum = 0.0f, maximum = 0.0f;
    planet->getDisplacementRange(&minimum, &maximum);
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
    planet->setDisplacementRange(values[3], values[4]);
    planet->setFractalIterations(uint32_t(values[5]));
}

void showValues(const std::vector<ZUtils::Ptr<UILabel>>& labels, const std::vector<float>& values)
{
    for (size_t i = 0; i < labels.size() && i < values.size(); ++i) {
        char text[64];
        snprintf(text, sizeof text, "%g", double(values[i]));
        if (labels[i])
            labels[i]->setText(text);
    }
}

void showSection(UIPanel* section, bool shown)
{
    if (!section)
        return;
    setUIBool(section, UIAttrVisible, shown);
    setUIFloat(section, UIAttrAlpha, shown ? 1.0f : 0.0f);
}

} // namespace

ZUtils::Result HalvoranUIImpl::heightDetailSwitchCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (!mEditedPlanet)
        return ZUtils::kSuccess;
    mEditedPlanet->setApplyHeightDetailNoise(!mEditedPlanet->isApplyHeightDetailNoise());
    if (mPlanets)
        mPlanets->rebuildPlanet(mEditedPlanet.get());
    refreshEditorLabels();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::rebuildPlanetCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (mEditedPlanet && mPlanets)
        mPlanets->rebuildPlanet(mEditedPlanet.get());
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::rebuildFractalCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (mEditedPlanet && ZUtils::succeeded(mEditedPlanet->resetFractalHeight()) && mPlanets)
        mPlanets->rebuildPlanet(mEditedPlanet.get());
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::regenerateSeedCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (mEditedPlanet)
        mEditedPlanet->setFractalSeed(ZUtils::random32());
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::editPlanetCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (mPlanetEditor)
        setUIFloat(mPlanetEditor.get(), UIAttrAlpha, 1.0f);
    ZUtils::Ptr<Clickable> current;
    if (mNavigator)
        mNavigator->getCurrentClickable(current.put());
    openPlanetEditor(current.get());
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::openPlanetEditor(Clickable* clickable)
{
    mEditedPlanet = nullptr;
    mRelayoutPending = true;
    if (!mPlanetEditor)
        return;
    ZUtils::Ptr<ZScene::Node> node;
    if (clickable)
        clickable->getNode(node.put());
    if (!node || ZUtils::failed(mEditedPlanet.query(node.get()))) {
        setUIFloat(mPlanetEditor.get(), UIAttrAlpha, 0.0f);
        return;
    }
    mPlanetEditor->setTitle((std::string("Edit Planet ") + clickable->getName()).c_str());
    showSection(mHeightSection.get(), mEditedPlanet->hasHeight());
    showSection(mFractalSection.get(), mEditedPlanet->isFractalHeight());
    refreshEditorLabels();
    if (mManager)
        mManager->requestLayout();
}

ZUtils::Result HalvoranUIImpl::heightDetailCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mEditedPlanet)
        return ZUtils::kSuccess;
    std::vector<float> values = readHeightDetail(mEditedPlanet.get());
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
    const float minimum = values[3], maximum = values[4];
    constexpr float kUnbounded = std::numeric_limits<float>::max();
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

void HalvoranUIImpl::refreshEditorLabels()
{
    if (!mEditedPlanet)
        return;
    showValues(mHeightLabels, readHeightDetail(mEditedPlanet.get()));
    showValues(mFractalLabels, readFractal(mEditedPlanet.get()));
    if (mHeightDetailSwitch)
        mHeightDetailSwitch->setLabel(mEditedPlanet->isApplyHeightDetailNoise() ? "Disable Height Detail"
                                                                                : "Enable Height Detail");
}

} // namespace HV
