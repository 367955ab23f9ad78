// The planet editor: the planet of the navigator's current clickable, and its fractal
// height values stepped by the "-" and "+" commands within their bounds.
#include <stdio.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "HalvoranUIImpl.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "planet/Planet.h"
#include "uihelp/UIAttributeAccess.h"

namespace HV {

namespace {

// The fractal height section's values, in the order of its rows.
struct FractalValues {
    float frequency, amplitude, heightRange, minimum, maximum, iterations;
};

FractalValues readFractal(Planet* planet)
{
    FractalValues values{};
    values.frequency = planet->getFractalBaseNoiseFrequency();
    values.amplitude = planet->getFractalBaseNoiseAmplitude();
    values.heightRange = planet->getFractalBaseNoiseHeightRange();
    planet->getDisplacementRange(&values.minimum, &values.maximum);
    values.iterations = float(planet->getFractalIterations());
    return values;
}

void writeFractal(Planet* planet, const FractalValues& values)
{
    planet->setFractalBaseNoiseFrequency(values.frequency);
    planet->setFractalBaseNoiseAmplitude(values.amplitude);
    planet->setFractalBaseNoiseHeightRange(values.heightRange);
    planet->setDisplacementRange(values.minimum, values.maximum);
    planet->setFractalIterations(uint32_t(values.iterations));
}

// Steps the value of the command down to its lower or up to its upper bound.
void stepFractal(FractalValues& values, uint32_t symbol)
{
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    const struct {
        uint32_t plus;
        float FractalValues::*value;
        float step, lower, upper;
    } rows[] = {
        {IncrementFractalNoiseFrequency, &FractalValues::frequency, 0.1f, 0.0f, 10.0f},
        {IncrementFractalNoiseAmplitude, &FractalValues::amplitude, 0.1f, 0.0f, 10.0f},
        {IncrementFractalNoiseHeightRange, &FractalValues::heightRange, 1000.0f, 0.0f, 1000000.0f},
        {IncrementFractalMinimumHeight, &FractalValues::minimum, 1000.0f, 1000.0f, values.maximum - 1000.0f},
        {IncrementFractalMaximumHeight, &FractalValues::maximum, 1000.0f, values.minimum + 1000.0f, kUnbounded},
        {IncrementFractalIterations, &FractalValues::iterations, 100.0f, 100.0f, 10000.0f},
    };
    for (const auto& row : rows) {
        float& value = values.*row.value;
        if (symbol == row.plus)
            value = std::min(value + row.step, row.upper);
        else if (symbol == row.plus + 1)
            value = std::max(value - row.step, row.lower);
    }
}

} // namespace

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
    const bool fractal = mEditedPlanet->isFractalHeight();
    if (mFractalSection) {
        setUIBool(mFractalSection.get(), UIAttrVisible, fractal);
        setUIFloat(mFractalSection.get(), UIAttrAlpha, fractal ? 1.0f : 0.0f);
    }
    refreshFractalLabels();
    if (mManager)
        mManager->requestLayout();
}

ZUtils::Result HalvoranUIImpl::fractalCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mEditedPlanet)
        return ZUtils::kSuccess;
    FractalValues values = readFractal(mEditedPlanet.get());
    stepFractal(values, symbol);
    writeFractal(mEditedPlanet.get(), values);
    refreshFractalLabels();
    if (mManager)
        mManager->requestLayout();
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::refreshFractalLabels()
{
    if (!mEditedPlanet)
        return;
    const FractalValues values = readFractal(mEditedPlanet.get());
    const float shown[] = {values.frequency, values.amplitude, values.heightRange,
                           values.minimum,   values.maximum,   values.iterations};
    for (size_t i = 0; i < mFractalLabels.size() && i < std::size(shown); ++i) {
        char text[64];
        snprintf(text, sizeof text, "%g", double(shown[i]));
        if (mFractalLabels[i])
            mFractalLabels[i]->setText(text);
    }
}

} // namespace HV
