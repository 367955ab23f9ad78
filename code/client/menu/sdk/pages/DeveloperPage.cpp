// The developer page: the planet manager's level-of-detail values as sliders with
// readouts, its debugging switches as toggle buttons, the frame-rate clamp and the
// height extrapolation, and the two functions: the planets rebuilt, and the saved
// landscape detail restored after the sliders moved it; shown only in developer mode.
#include <cstdio>

#include "DeveloperPage.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UISlider.h"

namespace HV {

namespace {

// Indexed by a command's distance from CommandFrameRate30, so the order here must match the order
// of the three frame-rate symbols.
constexpr float kFrameRates[3] = {30.0f, 60.0f, 0.0f};

// A slider of the page: its command, its readout label's command, its range, notch
// step and snap distance, and the planet manager value it shows and sets.
struct LodSlider {
    // The symbols are also the keys by which refreshReadouts finds the slider and its label again,
    // since the page keeps no pointers to them.
    uint32_t symbol, readout;
    float minimum, maximum, step, snap;
    // The conversion must match the argument refreshReadouts passes: an int for
    // SliderLodTessellation, a double for the other rows. Another row with "%d" would need that
    // branch extended too.
    const char* format;
    // Plain function pointers suffice because the lambdas in the table capture nothing; the planet
    // manager is handed in at each call.
    float (*get)(PlanetManager*);
    ZUtils::Result (*set)(PlanetManager*, float);
};

// The order of the rows is their order on the page. Tessellation is a whole number in the planet
// manager, so its setter cuts the slider's fraction off: 47.6 is set as 47.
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

// Read by planetSwitchCommand to flip a value and by build to give some buttons their first state.
// A new switch needs a row here and a command row in the constructor.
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

// Either callback may be empty; both are tested before they are called.
DeveloperPage::DeveloperPage(MenuContext& menu, std::function<void()> landscapeChanged,
                             std::function<void()> restoreLandscape)
    : mMenu(menu), mLandscapeChanged(std::move(landscapeChanged)), mRestoreLandscape(std::move(restoreLandscape))
{
    // Several symbols share one handler, which tells them apart by the symbol it is given. A
    // slider has its row here as well, because its value changes arrive as commands just as the
    // clicks of a button do.
    const struct {
        const char* label;
        uint32_t symbol;
        ZUtils::Result (DeveloperPage::*handler)(uint32_t, UIControl*, ZShellExt::Event*);
    } rows[] = {
        {"Wireframe", CommandWireframe, &DeveloperPage::planetSwitchCommand},
        {"Extrude Chunk Edges", CommandExtrudeChunkEdges, &DeveloperPage::planetSwitchCommand},
        {"DetailRender", CommandDetailRender, &DeveloperPage::planetSwitchCommand},
        {"UpscaleHeightSampleNeighbours", CommandUpscaleHeightSampleNeighbours, &DeveloperPage::planetSwitchCommand},
        {"PlanetApplyNoise", CommandApplyNoise, &DeveloperPage::planetSwitchCommand},
        {"LODClampEnable", CommandLodClampEnable, &DeveloperPage::planetSwitchCommand},
        {"Display Detail Noise Gradient", CommandDisplayDetailNoiseGradient, &DeveloperPage::detailNoiseCommand},
        {"Display Detail Noise", CommandDisplayDetailNoise, &DeveloperPage::detailNoiseCommand},
        {"Tessellation:", SliderLodTessellation, &DeveloperPage::lodSliderCommand},
        {"Minimum Dstance:", SliderMinimumDistance, &DeveloperPage::lodSliderCommand},
        {"Scale:", SliderMaxTessellation, &DeveloperPage::lodSliderCommand},
        {"low LOD response:", SliderLowLodGradient, &DeveloperPage::lodSliderCommand},
        {"low LOD boundary:", SliderLowLodInflection, &DeveloperPage::lodSliderCommand},
        {"LODClamp", SliderLodClamp, &DeveloperPage::lodSliderCommand},
        {"Bilinear", CommandFilterBilinear, &DeveloperPage::filterCommand},
        {"Bicubic", CommandFilterBicubic, &DeveloperPage::filterCommand},
        {"Frame Rate 30", CommandFrameRate30, &DeveloperPage::frameRateCommand},
        {"Frame Rate 60", CommandFrameRate60, &DeveloperPage::frameRateCommand},
        {"Frame Rate 0 (no vsync)", CommandFrameRate0, &DeveloperPage::frameRateCommand},
        {"Rebuild Planets", CommandFunctionFirst, &DeveloperPage::functionCommand},
        {"Restore Detail", CommandFunctionSecond, &DeveloperPage::functionCommand},
    };
    for (const auto& row : rows)
        mMenu.addCommand(row.label, row.symbol, this, row.handler);
}

// Brings the controls in line with the values held by the planet manager and the navigator, and
// sets none of those values itself. The readouts are left alone outside developer mode, while the
// marks are refreshed in either case.
void DeveloperPage::apply()
{
    refreshReadouts();
    refreshFilterMarks();
    refreshFrameRateMarks();
    mMenu.setMark(SwitchDebugChunks, false);
}

ZUtils::Result DeveloperPage::functionCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // Both leave the buttons unchecked: they act once, they switch nothing.
    mMenu.setMark(symbol, false);
    // Rebuilding changes no value shown on the page, so its result is returned at once without a
    // refresh. Without a planet manager the command counts as done.
    if (symbol == CommandFunctionFirst)
        return mMenu.planets ? mMenu.planets->rebuildPlanets() : ZUtils::kSuccess;
    if (mRestoreLandscape)
        mRestoreLandscape();
    // Has to follow the restore, so that sliders and readouts show the restored values and not the
    // ones the user had moved them to.
    refreshReadouts();
    return ZUtils::kSuccess;
}

// Creates the controls in the order they stand on the page. Readouts and sliders get their symbols
// here but no values; refreshReadouts fills them in later, finding them by symbol. A control or
// group that can't be made is left out and the rest of the page is still built.
void DeveloperPage::build()
{
    constexpr int32_t kRemote = UIButton::RemoteDriven;
    ZUtils::Ptr<UIPanel> page = mMenu.makePage(PageDeveloperSettings, "< Developer Settings", PageSettings, false,
                                               ZMath::Vec2<float>(400, 400));
    if (!page)
        return;
    mMenu.addLabel(page.get(), "Frame Rate Clamp");
    for (uint32_t symbol : {CommandFrameRate30, CommandFrameRate60, CommandFrameRate0})
        mMenu.addButton(page.get(), symbol, kRemote);
    mMenu.addSpacer(page.get());
    mMenu.addLabel(page.get(), "Landscape LOD");
    for (const LodSlider& slider : kLodSliders) {
        ZUtils::Ptr<UIControlContainer> row = mMenu.addGroup(page.get(), false);
        if (!row)
            continue;
        // The label stays without text until refreshReadouts looks it up by this symbol and prints
        // the value.
        if (ZUtils::Ptr<UILabel> readout = mMenu.makeControl<UILabel>(kUILabelClass, row.get()))
            readout->setCommand(slider.readout);
        addSlider(row.get(), slider.symbol, slider.minimum, slider.maximum, slider.step, slider.snap);
    }
    if (ZUtils::Ptr<UIControlContainer> row = mMenu.addGroup(page.get(), false)) {
        mMenu.addLabel(row.get(), "Function");
        mMenu.addButton(row.get(), CommandFunctionFirst, kRemote);
        mMenu.addButton(row.get(), CommandFunctionSecond, kRemote);
    }
    if (ZUtils::Ptr<UIControlContainer> row = mMenu.addGroup(page.get(), false)) {
        mMenu.addLabel(row.get(), "Extrapolation");
        mMenu.addButton(row.get(), CommandFilterBilinear, kRemote);
        mMenu.addButton(row.get(), CommandFilterBicubic, kRemote);
    }
    mMenu.addButton(page.get(), CommandApplyNoise, kRemote);
    if (ZUtils::Ptr<UIControlContainer> clamp = mMenu.addGroup(page.get(), true)) {
        mMenu.addLabel(clamp.get(), "LOD Clamp");
        mMenu.addButton(clamp.get(), CommandLodClampEnable, kRemote);
        // This slider has no readout label and no row in kLodSliders, so lodSliderCommand and
        // refreshReadouts each handle it in a branch of its own.
        addSlider(clamp.get(), SliderLodClamp, 1, 16, 1, 1);
    }
    // A braced list in a range-based for needs one element type, which the casts provide.
    for (uint32_t symbol : {uint32_t(SwitchFreezeOcean), uint32_t(CommandWireframe), uint32_t(SwitchCompressedMaps)})
        mMenu.addButton(page.get(), symbol, kRemote);
    // These three buttons take their first state from the planet manager through the getter in the
    // matching row of kPlanetSwitches; without a planet manager they keep the state they were made
    // with. The noise and clamp buttons get theirs from refreshReadouts instead.
    for (uint32_t symbol : {CommandDetailRender, CommandUpscaleHeightSampleNeighbours, CommandExtrudeChunkEdges}) {
        ZUtils::Ptr<UIButton> button = mMenu.addButton(page.get(), symbol, kRemote);
        for (const PlanetSwitch& planetSwitch : kPlanetSwitches)
            if (button && mMenu.planets && planetSwitch.symbol == symbol)
                button->setValue(planetSwitch.get(mMenu.planets.get()));
    }
    mMenu.addButton(page.get(), SwitchDebugChunks, kRemote);
    for (uint32_t symbol : {CommandDisplayDetailNoiseGradient, CommandDisplayDetailNoise})
        if (ZUtils::Ptr<UIButton> button = mMenu.addButton(page.get(), symbol, kRemote))
            button->setValue(false);
}

// Makes the slider without an initial value, which refreshReadouts writes later. The symbol has to
// be one the constructor registered, or moving the slider reaches no handler of this page.
void DeveloperPage::addSlider(UIControlContainer* container, uint32_t symbol, float minimum, float maximum, float step,
                              float snap)
{
    ZUtils::Ptr<UISlider> slider = mMenu.makeControl<UISlider>(kUISliderClass, container);
    if (!slider)
        return;
    slider->setCommand(symbol);
    setUIUInt(slider.get(), UIAttrAction, symbol);
    setUIVec2f(slider.get(), UIAttrRange, ZMath::Vec2<float>(minimum, maximum));
    // A step of zero means no notches; without that test the loop would never end. The maximum
    // itself gets no notch: 1 to 16 in steps of 1 gives notches at 1 to 15.
    for (float notch = minimum; step != 0.0f && notch < maximum; notch += step)
        slider->addNotch(notch, snap);
    // A slider is followed by its value and not by clicks, so it has to be subscribed to this
    // event for lodSliderCommand to hear of a move.
    slider->addEventHandler(UIEventValueChanged, mMenu.clicks());
}

// Serves the six symbols of kPlanetSwitches, finding the getter and setter by the symbol.
ZUtils::Result DeveloperPage::planetSwitchCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mMenu.planets)
        return ZUtils::kSuccess;
    for (const PlanetSwitch& planetSwitch : kPlanetSwitches) {
        if (planetSwitch.symbol != symbol)
            continue;
        // The new state is the opposite of what the planet manager holds, not of what the button
        // shows, so a mark that has fallen out of step corrects itself on the next click.
        const bool value = !planetSwitch.get(mMenu.planets.get());
        planetSwitch.set(mMenu.planets.get(), value);
        mMenu.setMark(symbol, value);
    }
    // The noise and LOD clamp buttons also carry their state in their label, which setMark is not
    // given; the refresh rewrites it.
    refreshReadouts();
    return ZUtils::kSuccess;
}

ZUtils::Result DeveloperPage::detailNoiseCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mMenu.planets)
        return ZUtils::kSuccess;
    bool gradient = mMenu.planets->getDisplayDetailNoiseGradient();
    bool noise = mMenu.planets->getDisplayDetailNoise();
    // The two displays exclude each other: turning one on turns the other off.
    if (symbol == CommandDisplayDetailNoiseGradient) {
        gradient = !gradient;
        // With the noise display on and the gradient off, a click on the gradient gives gradient
        // true and noise false. A click that turns the gradient off leaves the noise display as it
        // was.
        noise = gradient ? false : noise;
    } else {
        noise = !noise;
        gradient = noise ? false : gradient;
    }
    // Both values are written and both marks set, whichever button was clicked, because one click
    // can change the two of them.
    mMenu.planets->setDisplayDetailNoiseGradient(gradient);
    mMenu.planets->setDisplayDetailNoise(noise);
    mMenu.setMark(CommandDisplayDetailNoiseGradient, gradient);
    mMenu.setMark(CommandDisplayDetailNoise, noise);
    return ZUtils::kSuccess;
}

ZUtils::Result DeveloperPage::lodSliderCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event*)
{
    // Writing the sliders from the readouts fires their events again: those are not
    // changes of the user's.
    if (!mMenu.planets || !clicked || mRefreshingReadouts)
        return ZUtils::kSuccess;
    const float value = getUIFloat(clicked, UIAttrValue, 0.0f);
    // The clamp is a whole number, so a slider at 7.9 sets 7.
    if (symbol == SliderLodClamp)
        mMenu.planets->setLodClamp(int32_t(value));
    for (const LodSlider& slider : kLodSliders)
        if (slider.symbol == symbol)
            slider.set(mMenu.planets.get(), value);
    // Runs after the value is set, so the callback finds the planet manager already changed. It
    // runs for the clamp slider as well as for the table's sliders.
    if (mLandscapeChanged)
        mLandscapeChanged();
    // Reads the value back, so that the readout and the slider show what the planet manager now
    // holds and not the raw slider position.
    refreshReadouts();
    return ZUtils::kSuccess;
}

// The one place where planet manager values are copied to the readouts and sliders. It can be
// called at any time: without a planet manager, a root or developer mode it does nothing, and a
// control that isn't found is skipped.
void DeveloperPage::refreshReadouts()
{
    if (!mMenu.planets || !mMenu.root || !mMenu.developerMode)
        return;
    // Raised while the sliders are written, because lodSliderCommand would otherwise take each
    // write for a move by the user, set the value again and call back into this method. A return
    // added before the flag is lowered at the end would leave the sliders dead.
    mRefreshingReadouts = true;
    auto find = [this](uint32_t symbol) { return mMenu.findControl(symbol); };
    char text[64];
    for (const LodSlider& slider : kLodSliders) {
        const float value = slider.get(mMenu.planets.get());
        // The arguments of snprintf are not converted to suit the format, so the type is chosen
        // here: a tessellation of 64 prints "Tessellation = 64", a minimum distance of 2.5 prints
        // "MinimumDistance = 2.5".
        if (slider.symbol == SliderLodTessellation)
            std::snprintf(text, sizeof(text), slider.format, int(value));
        else
            std::snprintf(text, sizeof(text), slider.format, double(value));
        // The lookup yields a plain control; the query turns it into a label and fails for a
        // control of another kind, which is then left untouched.
        ZUtils::Ptr<UILabel> readout;
        if (ZUtils::Ptr<UIControl> control = find(slider.readout);
            control && ZUtils::succeeded(readout.query(control.get())))
            readout->setText(text);
        // Written even when the slider itself caused the refresh, which moves it onto the value in
        // force.
        if (ZUtils::Ptr<UIControl> control = find(slider.symbol))
            setUIFloat(control.get(), UIAttrValue, value);
    }
    const bool clamp = mMenu.planets->getLodClampEnabled();
    // Label and value are set together, so the wording and the checked state of the button agree.
    if (ZUtils::Ptr<UIButton> item = mMenu.findItem(CommandLodClampEnable)) {
        item->setLabel(clamp ? "LOD clamp enabled" : "LOD clamp disabled");
        item->setValue(clamp);
    }
    if (ZUtils::Ptr<UIControl> control = find(SliderLodClamp))
        setUIFloat(control.get(), UIAttrValue, float(mMenu.planets->getLodClamp()));
    const bool noise = mMenu.planets->getApplyNoise();
    if (ZUtils::Ptr<UIButton> item = mMenu.findItem(CommandApplyNoise)) {
        item->setLabel(noise ? "Apply Noise enabled" : "Apply Noise disabled");
        item->setValue(noise);
    }
    mRefreshingReadouts = false;
}

ZUtils::Result DeveloperPage::filterCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // The filter number is the distance from CommandFilterBilinear, 0 for bilinear and 1 for
    // bicubic, which needs the bicubic symbol to come directly after it.
    if (mMenu.planets)
        mMenu.planets->setHeightFilter(int32_t(symbol - CommandFilterBilinear));
    // The marks come from the planet manager's value and not from the click, so a filter that was
    // not taken over is not marked.
    refreshFilterMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result DeveloperPage::frameRateCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mMenu.navigator)
        return ZUtils::kSuccess;
    // The symbol must be one of the three frame-rate commands, since the index is not checked: the
    // third one gives index 2 and so the rate 0.
    mMenu.navigator->setFrameRate(kFrameRates[symbol - CommandFrameRate30]);
    refreshFrameRateMarks();
    return ZUtils::kSuccess;
}

void DeveloperPage::refreshFilterMarks()
{
    if (!mMenu.planets)
        return;
    // Each button is set, marked or not, so the earlier choice loses its mark. A filter other than
    // 0 or 1 leaves both unmarked.
    for (uint32_t i = 0; i < 2; ++i)
        mMenu.setMark(CommandFilterBilinear + i, mMenu.planets->getHeightFilter() == int32_t(i));
}

void DeveloperPage::refreshFrameRateMarks()
{
    if (!mMenu.navigator)
        return;
    // Comparing floats exactly works here because 30, 60 and 0 have exact float values and the
    // rates this page sets come from the same table. A rate set elsewhere, such as 50, leaves the
    // three buttons unmarked.
    for (uint32_t i = 0; i < 3; ++i)
        mMenu.setMark(CommandFrameRate30 + i, mMenu.navigator->getFrameRate() == kFrameRates[i]);
}

} // namespace HV
