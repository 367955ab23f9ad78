// The developer page: the planet manager's level-of-detail values as sliders with
// readouts, its debugging switches as toggle buttons, the frame-rate clamp and the
// height extrapolation; shown only in developer mode.
#include <cstdio>

#include "HalvoranUIImpl.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UISlider.h"

namespace HV {

namespace {

// A slider of the page: its command, its readout label's command, its range, notch
// step and snap distance, and the planet manager value it shows and sets.
struct LodSlider {
    uint32_t symbol, readout;
    float minimum, maximum, step, snap;
    const char* format;
    float (*get)(PlanetManager*);
    ZUtils::Result (*set)(PlanetManager*, float);
};

const LodSlider kLodSliders[] = {
    {SliderLodTessellation, ReadoutLodTessellation, 32, 128, 1, 1, "Tessellation = %d",
     [](PlanetManager* p) { return float(p->getTessellation()); },
     [](PlanetManager* p, float v) { return p->setTessellation(int32_t(v)); }},
    {SliderMinimumDistance, ReadoutMinimumDistance, 0, 10, 1, 0.5f, "MinimumDistance = %2.1f",
     [](PlanetManager* p) { return p->getMinimumDistance(); },
     [](PlanetManager* p, float v) { return p->setMinimumDistance(v); }},
    {SliderMaxTessellation, ReadoutMaxTessellation, 10, 21, 1, 1, "Max Tessellation = %2.1f",
     [](PlanetManager* p) { return p->getMaxTessellation(); },
     [](PlanetManager* p, float v) { return p->setMaxTessellation(v); }},
    {SliderLowLodGradient, ReadoutLowLodGradient, 0, 1, 10, 0.1f, "Low LOD Gradient = %2.1f",
     [](PlanetManager* p) { return p->getLowLodGradient(); },
     [](PlanetManager* p, float v) { return p->setLowLodGradient(v); }},
    {SliderLowLodInflection, ReadoutLowLodInflection, 0, 20, 10, 2, "Low LOD Inflection = %2.1f",
     [](PlanetManager* p) { return p->getLowLodInflection(); },
     [](PlanetManager* p, float v) { return p->setLowLodInflection(v); }},
};

// A switch of the planet manager that a toggle button flips.
struct PlanetSwitch {
    uint32_t symbol;
    bool (*get)(PlanetManager*);
    ZUtils::Result (*set)(PlanetManager*, bool);
};

const PlanetSwitch kPlanetSwitches[] = {
    {CommandWireframe, [](PlanetManager* p) { return p->getWireframe(); },
     [](PlanetManager* p, bool v) { return p->setWireframe(v); }},
    {CommandExtrudeChunkEdges, [](PlanetManager* p) { return p->getExtrudeChunkEdges(); },
     [](PlanetManager* p, bool v) { return p->setExtrudeChunkEdges(v); }},
    {CommandDetailRender, [](PlanetManager* p) { return p->getDetailRender(); },
     [](PlanetManager* p, bool v) { return p->setDetailRender(v); }},
    {CommandUpscaleHeightSampleNeighbours, [](PlanetManager* p) { return p->getUpscaleHeightSampleNeighbours(); },
     [](PlanetManager* p, bool v) { return p->setUpscaleHeightSampleNeighbours(v); }},
    {CommandApplyNoise, [](PlanetManager* p) { return p->getApplyNoise(); },
     [](PlanetManager* p, bool v) { return p->setApplyNoise(v); }},
    {CommandLodClampEnable, [](PlanetManager* p) { return p->getLodClampEnabled(); },
     [](PlanetManager* p, bool v) { return p->setLodClampEnabled(v); }},
};

} // namespace

void HalvoranUIImpl::buildDeveloperPage()
{
    constexpr int32_t kRemote = UIButton::RemoteDriven;
    ZUtils::Ptr<UIPanel> page =
        makePage(PageDeveloperSettings, "< Developer Settings", PageSettings, false, ZMath::Vec2<float>(400, 400));
    if (!page)
        return;
    auto group = [this](UIControlContainer* container, bool vertical) {
        ZUtils::Ptr<UIControlContainer> row = makeControl<UIControlContainer>(kUIGroupClass, container);
        if (row) {
            ZUtils::Ptr<UILayout> layout(vertical ? kVerticalLayoutClass : kHorizontalLayoutClass);
            row->setLayout(layout.get());
        }
        return row;
    };
    addLabel(page.get(), "Frame Rate Clamp");
    for (uint32_t symbol : {CommandFrameRate30, CommandFrameRate60, CommandFrameRate0})
        addButton(page.get(), symbol, kRemote);
    makeControl<UIControl>(kUISpacerClass, page.get());
    addLabel(page.get(), "Landscape LOD");
    for (const LodSlider& slider : kLodSliders) {
        ZUtils::Ptr<UIControlContainer> row = group(page.get(), false);
        if (!row)
            continue;
        if (ZUtils::Ptr<UILabel> readout = makeControl<UILabel>(kUILabelClass, row.get()))
            readout->setCommand(slider.readout);
        addSlider(row.get(), slider.symbol, slider.minimum, slider.maximum, slider.step, slider.snap);
    }
    if (ZUtils::Ptr<UIControlContainer> row = group(page.get(), false)) {
        addLabel(row.get(), "Function");
        addButton(row.get(), CommandFunctionFirst, kRemote);
        addButton(row.get(), CommandFunctionSecond, kRemote);
    }
    if (ZUtils::Ptr<UIControlContainer> row = group(page.get(), false)) {
        addLabel(row.get(), "Extrapolation");
        addButton(row.get(), CommandFilterBilinear, kRemote);
        addButton(row.get(), CommandFilterBicubic, kRemote);
    }
    addButton(page.get(), CommandApplyNoise, kRemote);
    if (ZUtils::Ptr<UIControlContainer> clamp = group(page.get(), true)) {
        addLabel(clamp.get(), "LOD Clamp");
        addButton(clamp.get(), CommandLodClampEnable, kRemote);
        addSlider(clamp.get(), SliderLodClamp, 1, 16, 1, 1);
    }
    for (uint32_t symbol : {uint32_t(SwitchFreezeOcean), uint32_t(CommandWireframe), uint32_t(SwitchCompressedMaps)})
        addButton(page.get(), symbol, kRemote);
    for (uint32_t symbol : {CommandDetailRender, CommandUpscaleHeightSampleNeighbours, CommandExtrudeChunkEdges}) {
        ZUtils::Ptr<UIButton> button = addButton(page.get(), symbol, kRemote);
        for (const PlanetSwitch& planetSwitch : kPlanetSwitches)
            if (button && mPlanets && planetSwitch.symbol == symbol)
                button->setValue(planetSwitch.get(mPlanets.get()));
    }
    addButton(page.get(), SwitchDebugChunks, kRemote);
    for (uint32_t symbol : {CommandDisplayDetailNoiseGradient, CommandDisplayDetailNoise})
        if (ZUtils::Ptr<UIButton> button = addButton(page.get(), symbol, kRemote))
            button->setValue(false);
}

void HalvoranUIImpl::addSlider(UIControlContainer* container, uint32_t symbol, float minimum, float maximum, float step,
                               float snap)
{
    ZUtils::Ptr<UISlider> slider = makeControl<UISlider>(kUISliderClass, container);
    if (!slider)
        return;
    slider->setCommand(symbol);
    setUIUInt(slider.get(), UIAttrAction, symbol);
    setUIVec2f(slider.get(), UIAttrRange, ZMath::Vec2<float>(minimum, maximum));
    for (float notch = minimum; step != 0.0f && notch < maximum; notch += step)
        slider->addNotch(notch, snap);
    slider->addEventHandler(UIEventValueChanged, this);
}

ZUtils::Result HalvoranUIImpl::planetSwitchCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mPlanets)
        return ZUtils::kSuccess;
    for (const PlanetSwitch& planetSwitch : kPlanetSwitches) {
        if (planetSwitch.symbol != symbol)
            continue;
        const bool value = !planetSwitch.get(mPlanets.get());
        planetSwitch.set(mPlanets.get(), value);
        setMark(symbol, value);
    }
    refreshDeveloperReadouts();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::detailNoiseCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mPlanets)
        return ZUtils::kSuccess;
    bool gradient = mPlanets->getDisplayDetailNoiseGradient();
    bool noise = mPlanets->getDisplayDetailNoise();
    // The two displays exclude each other: turning one on turns the other off.
    if (symbol == CommandDisplayDetailNoiseGradient) {
        gradient = !gradient;
        noise = gradient ? false : noise;
    } else {
        noise = !noise;
        gradient = noise ? false : gradient;
    }
    mPlanets->setDisplayDetailNoiseGradient(gradient);
    mPlanets->setDisplayDetailNoise(noise);
    setMark(CommandDisplayDetailNoiseGradient, gradient);
    setMark(CommandDisplayDetailNoise, noise);
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::lodSliderCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event*)
{
    // Writing the sliders from the readouts fires their events again: those are not
    // changes of the user's.
    if (!mPlanets || !clicked || mRefreshingReadouts)
        return ZUtils::kSuccess;
    const float value = getUIFloat(clicked, UIAttrValue, 0.0f);
    if (symbol == SliderLodClamp)
        mPlanets->setLodClamp(int32_t(value));
    for (const LodSlider& slider : kLodSliders)
        if (slider.symbol == symbol)
            slider.set(mPlanets.get(), value);
    refreshLandscapeMarks();
    refreshDeveloperReadouts();
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::refreshDeveloperReadouts()
{
    if (!mPlanets || !mRoot || !mDeveloperMode)
        return;
    mRefreshingReadouts = true;
    auto find = [this](uint32_t symbol) {
        ZUtils::Ptr<UIControl> control;
        if (ZUtils::failed(mRoot->findControl(symbol, control.put())))
            control = nullptr;
        return control;
    };
    char text[64];
    for (const LodSlider& slider : kLodSliders) {
        const float value = slider.get(mPlanets.get());
        if (slider.symbol == SliderLodTessellation)
            std::snprintf(text, sizeof(text), slider.format, int(value));
        else
            std::snprintf(text, sizeof(text), slider.format, double(value));
        ZUtils::Ptr<UILabel> readout;
        if (ZUtils::Ptr<UIControl> control = find(slider.readout);
            control && ZUtils::succeeded(readout.query(control.get())))
            readout->setText(text);
        if (ZUtils::Ptr<UIControl> control = find(slider.symbol))
            setUIFloat(control.get(), UIAttrValue, value);
    }
    const bool clamp = mPlanets->getLodClampEnabled();
    if (ZUtils::Ptr<UIButton> item = findItem(CommandLodClampEnable)) {
        item->setLabel(clamp ? "LOD clamp enabled" : "LOD clamp disabled");
        item->setValue(clamp);
    }
    if (ZUtils::Ptr<UIControl> control = find(SliderLodClamp))
        setUIFloat(control.get(), UIAttrValue, float(mPlanets->getLodClamp()));
    const bool noise = mPlanets->getApplyNoise();
    if (ZUtils::Ptr<UIButton> item = findItem(CommandApplyNoise)) {
        item->setLabel(noise ? "Apply Noise enabled" : "Apply Noise disabled");
        item->setValue(noise);
    }
    mRefreshingReadouts = false;
}

} // namespace HV
