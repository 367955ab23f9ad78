// The settings: the saved values of section "Halvoran2" applied at start, the commands
// of the settings pages, and the check marks brought in line with the engine's state.
#include <string>

#include "SettingsPages.h"
#include "menu/MenuSymbols.h"
#include "misc/HVRenderHelper.h"
#include "misc/PPParameterSetter.h"
#include "navigator/AttractShots.h"
#include "planet/ShadowCastSets.h"
#include "stars/StarField.h"
#include "uihelp/UITriangularSlider.h"
#include "zdraw/Renderer.h"
#include "zdraw/TextureFormats.h"
#include "zimagetools/ImageTools.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// A landscape detail preset: minimum distance, maximum tessellation, low level-of-detail
// gradient and inflection.
struct LandscapePreset {
    // The order of the four floats matters: the table below fills them by position, and
    // applyPreset and refreshLandscapeMarks pair each with the engine value of the same name.
    float minimumDistance, maxTessellation, lowLodGradient, lowLodInflection;
};

// The index does three jobs: it is the number saved as "LanscapeDetail", the offset from
// CommandLandscapeLow and the row applied. Reordering the rows would change what an already saved
// number means.
constexpr LandscapePreset kLandscapePresets[3] = {
    {0.75f, 18.0f, 0.6f, 4.0f},
    {1.5f, 20.0f, 0.7f, 4.0f},
    {3.0f, 21.0f, 0.5f, 5.0f},
};

// Indexed by the symbol's offset from CommandTessellationLow, so Low gives 40 and High gives 80.
constexpr int32_t kTessellations[2] = {40, 80};
// The setter's downsample level of each high dynamic range level Off, Low, Medium, High.
constexpr int32_t kHdrLevels[4] = {0, 3, 2, 1};
// The star field's batch levels of "Off", "Low" and "High".
constexpr int32_t kStarLevels[3] = {0, 2, 4};
// The saved flag of each supersampling choice, and the one in force when none is saved.
constexpr const char* kSupersamplingKeys[4] = {"SS0", "SS1", "SS2", "SS3"};
// The index follows the button order "0.5x0.5", "None", "2x2", "3x3", so with nothing saved "None"
// is the one in force.
constexpr int32_t kSupersamplingDefaults[4] = {0, 1, 0, 0};
// The render switches: variables of the main shader profile that a button flips.
constexpr uint32_t kRenderSwitches[4] = {SwitchAtmosphere, SwitchFreezeOcean, SwitchCompressedMaps, SwitchDebugChunks};

void applyPreset(PlanetManager* planets, const LandscapePreset& preset)
{
    planets->setMinimumDistance(preset.minimumDistance);
    planets->setMaxTessellation(preset.maxTessellation);
    planets->setLowLodGradient(preset.lowLodGradient);
    planets->setLowLodInflection(preset.lowLodInflection);
}

// Looked up by name on each use and not kept, so callers test the result for null before they use
// it.
ZUtils::Ptr<PPParameterSetter> hdrSetter()
{
    return ZStore::findNamedObject<PPParameterSetter>("PPParameterSetter");
}

ZUtils::Ptr<StarField> starField()
{
    return ZStore::findNamedObject<StarField>("StarField");
}

ZUtils::Ptr<AttractShotSelector> attractSelector()
{
    return ZUtils::Ptr<AttractShotSelector>(kAttractShotSelectorClass);
}

} // namespace

// Binds each button symbol to its handler. The handlers get the symbol back and derive a level or
// table index from its offset to the first symbol of its group, so each group's symbols must stay
// consecutive and in the order of its table.
SettingsPages::SettingsPages(MenuContext& menu, DeveloperPage& developer) : mMenu(menu), mDeveloper(developer)
{
    struct Row {
        const char* label;
        uint32_t symbol;
        ZUtils::Result (SettingsPages::*handler)(uint32_t, UIControl*, ZShellExt::Event*);
    };
    const Row rows[] = {
        {"Low", CommandLandscapeLow, &SettingsPages::landscapeDetailCommand},
        {"Medium", CommandLandscapeMedium, &SettingsPages::landscapeDetailCommand},
        {"High", CommandLandscapeHigh, &SettingsPages::landscapeDetailCommand},
        {"Atmosphere", SwitchAtmosphere, &SettingsPages::renderSwitchCommand},
        {"Freeze ocean", SwitchFreezeOcean, &SettingsPages::renderSwitchCommand},
        {"DXT5 Compressed Maps", SwitchCompressedMaps, &SettingsPages::renderSwitchCommand},
        {"Debug Chunks", SwitchDebugChunks, &SettingsPages::renderSwitchCommand},
        {"Low", CommandTessellationLow, &SettingsPages::tessellationCommand},
        {"High", CommandTessellationHigh, &SettingsPages::tessellationCommand},
        {"Attract Mode Proportions", CommandAttractProportions, &SettingsPages::attractProportionsCommand},
        {"Showcase Mode", CommandShowcaseMode, &SettingsPages::showcaseCommand},
        {"Off", CommandStarsOff, &SettingsPages::starsCommand},
        {"Low", CommandStarsLow, &SettingsPages::starsCommand},
        {"High", CommandStarsHigh, &SettingsPages::starsCommand},
    };
    for (const Row& row : rows)
        mMenu.addCommand(row.label, row.symbol, this, row.handler);
    // One pass registers both groups, since shadows and high dynamic range share the same four
    // level names; offset 2 is "Medium" in either.
    const char* const levels[4] = {"Off", "Low", "Medium", "High"};
    for (uint32_t i = 0; i < 4; ++i) {
        mMenu.addCommand(levels[i], CommandShadowsOff + i, this, &SettingsPages::shadowCommand);
        mMenu.addCommand(levels[i], CommandHdrOff + i, this, &SettingsPages::hdrCommand);
    }
    const char* const supersampling[4] = {"0.5x0.5", "None", "2x2", "3x3"};
    for (uint32_t i = 0; i < 4; ++i)
        mMenu.addCommand(supersampling[i], CommandSupersamplingHalf + i, this, &SettingsPages::supersamplingCommand);
}

// Fetches the main shader profile, or with dataCreators the one the data creators use. The result
// is null when the helper cannot be made or refuses, and callers then leave the switches alone.
ZUtils::Ptr<ZRender::ShaderProfile> SettingsPages::switchSet(bool dataCreators)
{
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    ZUtils::Ptr<ZRender::ShaderProfile> switches;
    if (!helper || ZUtils::failed(dataCreators ? helper->getDataCreatorsProfile(switches.put())
                                               : helper->getMainProfile(switches.put())))
        return nullptr;
    return switches;
}

// Pushes the saved values into the engine first and sets the marks afterwards, because most
// refresh methods read the engine's state and not the settings. It returns early while a saved
// shadow level has no navigator to go with it, so it has to run again once there is one.
void SettingsPages::apply()
{
    // A saved 0, 1 or 2 applies its preset. A missing or out-of-range number is replaced in the
    // settings by 0, while the engine keeps the landscape values it has.
    int32_t detail = 0;
    if (mMenu.settings && mMenu.settings->getInt("LanscapeDetail", &detail, kAppSection) && detail >= 0 && detail < 3) {
        if (mMenu.planets)
            applyPreset(mMenu.planets.get(), kLandscapePresets[detail]);
    } else if (mMenu.settings) {
        mMenu.settings->setInt("LanscapeDetail", 0, kAppSection);
    }
    // Comes after the preset and before the marks, so that the marks describe the values left once
    // the developer page has had its turn.
    if (mMenu.developerMode)
        mDeveloper.apply();
    refreshLandscapeMarks();
    refreshTessellationMarks();
    refreshResolutionMarks();
    refreshAttractMarks();
    refreshStarMarks();

    if (ZUtils::Ptr<ZRender::ShaderProfile> switches = switchSet(false)) {
        for (uint32_t symbol : kRenderSwitches) {
            bool value = false;
            {
                // A switch the loaded profile does not declare stays off.
                ZUtils::ErrorSuppression undeclared(ZUtils::kInvalidData);
                switches->getVariable(symbol, value);
            }
            // A switch without a button is passed over entirely; for the atmosphere this means the
            // saved value is not written to the profile either.
            if (!mMenu.findItem(symbol))
                continue;
            // The atmosphere takes its value from the settings, on when none is saved. The other
            // switches keep what the profile holds, and just their marks are set from it.
            if (symbol == SwitchAtmosphere) {
                value = mMenu.savedSetting("Atmosphere", 1) != 0;
                switches->setVariable(symbol, value);
            }
            mMenu.setMark(symbol, value);
        }
        // Each choice has its own saved flag and is read independently. With nothing saved the
        // flags come out as 0, 1, 0, 0, which selects "None".
        for (uint32_t choice = 0; choice < 4; ++choice) {
            const uint32_t symbol = CommandSupersamplingHalf + choice;
            const bool value = mMenu.savedSetting(kSupersamplingKeys[choice], kSupersamplingDefaults[choice]) != 0;
            switches->setVariable(symbol, value);
            mMenu.setMark(symbol, value);
        }
    }

    // Shadows need the navigator: a saved level waits for it.
    const int32_t shadows = mMenu.savedSetting("Shadows", 0);
    // This return also skips the shadow marks and the high dynamic range part below, which are
    // reached on a later call with a navigator present.
    if (shadows != 0 && !mMenu.navigator)
        return;
    // A saved 0 switches nothing off here: the engine keeps its own shadow state and the marks
    // report it. A negative number turns into a very large unsigned level, which applyShadowLevel
    // treats like High.
    if (shadows != 0)
        applyShadowLevel(uint32_t(shadows));
    refreshShadowMarks();

    if (ZUtils::Ptr<PPParameterSetter> setter = hdrSetter()) {
        int32_t hdr = 0;
        if (mMenu.settings && mMenu.settings->getInt("HDR", &hdr, kAppSection)) {
            // Numbers outside 0 to 3 count as High: a saved 7 becomes index 3, which is downsample
            // level 1.
            setter->setBlurDownsample(kHdrLevels[hdr < 0 || hdr > 3 ? 3 : hdr]);
        } else {
            // With nothing saved, Medium is both stored and applied: index 2, downsample level 2.
            if (mMenu.settings)
                mMenu.settings->setInt("HDR", 2, kAppSection);
            setter->setBlurDownsample(kHdrLevels[2]);
        }
        refreshHdrMarks();
    }
}

// Shared by the button, which saves, and by the reapply and restore methods, which pass save as
// false because their number has just come from the settings.
void SettingsPages::setLandscapeDetail(uint32_t symbol, bool save)
{
    // The subtraction is unsigned, so a symbol below CommandLandscapeLow wraps to a huge number
    // and the single upper test rejects it too.
    const uint32_t preset = symbol - CommandLandscapeLow;
    if (preset >= 3)
        return;
    if (mMenu.planets)
        applyPreset(mMenu.planets.get(), kLandscapePresets[preset]);
    // The setting is written when it is absent or holds another number, so choosing the same
    // preset again causes no write.
    int32_t saved = -1;
    if (save && mMenu.settings &&
        !(mMenu.settings->getInt("LanscapeDetail", &saved, kAppSection) && saved == int32_t(preset)))
        mMenu.settings->setInt("LanscapeDetail", int32_t(preset), kAppSection);
    refreshLandscapeMarks();
    mDeveloper.refreshReadouts();
}

// Acts on a saved Medium or High; a saved Low leaves the engine's present values untouched, unlike
// restoreLandscapeDetail.
void SettingsPages::reapplyLandscapeDetail()
{
    int32_t saved = 0;
    if (mMenu.settings && mMenu.settings->getInt("LanscapeDetail", &saved, kAppSection) && (saved == 1 || saved == 2))
        setLandscapeDetail(CommandLandscapeLow + uint32_t(saved), false);
}

// Puts back whichever preset is saved, Low included, so it also undoes values changed since then.
// With no valid number saved it does nothing.
void SettingsPages::restoreLandscapeDetail()
{
    int32_t saved = 0;
    if (mMenu.settings && mMenu.settings->getInt("LanscapeDetail", &saved, kAppSection) && saved >= 0 && saved < 3)
        setLandscapeDetail(CommandLandscapeLow + uint32_t(saved), false);
}

ZUtils::Result SettingsPages::landscapeDetailCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    setLandscapeDetail(symbol, true);
    return ZUtils::kSuccess;
}

ZUtils::Result SettingsPages::tessellationCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // The constructor registers this handler for the Low and High symbols, which keeps the index
    // at 0 or 1. The choice goes to the planet manager and is not saved.
    if (mMenu.planets)
        mMenu.planets->setTessellation(kTessellations[symbol - CommandTessellationLow]);
    refreshTessellationMarks();
    return ZUtils::kSuccess;
}

// Level 0 just disables the shadows. The others set cascades and mode: level 1 gives 6 and mode 0,
// level 2 gives 8 and mode 1, level 3 and above give 8 and mode 2. refreshShadowMarks relies on
// mode being level minus 1.
void SettingsPages::applyShadowLevel(uint32_t level)
{
    ZUtils::Ptr<ShadowCastSetManager> shadows;
    if (!mMenu.planets || ZUtils::failed(mMenu.planets->getShadowCastSetManager(shadows.put())) || !shadows)
        return;
    if (level == 0) {
        shadows->setEnabled(false);
        return;
    }
    shadows->setEnabled(true);
    shadows->setMaxCascades(level == 1 ? 6 : 8);
    shadows->setMode(level >= 3 ? 2 : int32_t(level) - 1);
    // Switched off and on again so that the shadow maps are made anew.
    shadows->setEnabled(false);
    shadows->setEnabled(true);
}

ZUtils::Result SettingsPages::shadowCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    const uint32_t level = symbol - CommandShadowsOff;
    if (mMenu.navigator)
        applyShadowLevel(level);
    // Saved even without a navigator, when nothing could be applied: apply() then picks the level
    // up once the navigator exists.
    mMenu.saveIfStoredDiffers("Shadows", int32_t(level));
    refreshShadowMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result SettingsPages::hdrCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<PPParameterSetter> setter = hdrSetter();
    // Without the setter the choice is dropped altogether: it is neither applied nor saved.
    if (!setter)
        return ZUtils::kSuccess;
    const uint32_t level = symbol - CommandHdrOff;
    setter->setBlurDownsample(kHdrLevels[level]);
    mMenu.saveIfStoredDiffers("HDR", int32_t(level));
    refreshHdrMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result SettingsPages::starsCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<StarField> field = starField();
    if (!field)
        return ZUtils::kSuccess;
    const uint32_t choice = symbol - CommandStarsOff;
    // An offset past the table falls back to "Low", batch level 2. The choice is not written to
    // the settings.
    field->setBatchLevel(choice < 3 ? kStarLevels[choice] : kStarLevels[1]);
    refreshStarMarks();
    return ZUtils::kSuccess;
}

namespace {

// Whether the screen's draw device keeps DXT5 textures as they are: compressed maps
// are switched on only then.
bool screenCanUseCompressedMaps()
{
    ZUtils::Ptr<ZScene::Screen> screen(ZScene::CScreen::kCLSID);
    ZUtils::Ptr<ZDraw::Renderer> device;
    ZUtils::Ptr<ZDraw::TextureFormatSupport> support;
    ZUtils::Ptr<ZDraw::PixelFormat> dxt5(ZImageTools::kFormatDXT5);
    // The tests run left to right and each needs the object obtained by the one before it; if one
    // fails, the answer is no.
    return screen && ZUtils::succeeded(screen->getRenderer(device.put())) && device &&
           ZUtils::succeeded(support.query(device.get())) && dxt5 && support->canUseFormat(dxt5.get());
}

} // namespace

// Flips one variable of the main profile, together with its "-off" partner where there is one, and
// then marks the button with the new value. All reasons to refuse are tested before the first
// write, so a refused click changes nothing.
ZUtils::Result SettingsPages::renderSwitchCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<ZRender::ShaderProfile> switches = switchSet(false);
    bool value = false;
    if (!switches || ZUtils::failed(switches->getVariable(symbol, value)))
        return ZUtils::kSuccess;
    // The switch named like this one with "-off" added, when the set lists it, always
    // holds the opposite value.
    ZUtils::CSymbolManager symbols;
    // A partner of 0 means there is none, and the writes further down test for it.
    uint32_t partner = symbols ? symbols->lookup((std::string(symbols->name(symbol)) + "-off").c_str()) : 0;
    bool partnerValue = false;
    // A partner whose name is known but which the profile does not hold is treated as absent.
    if (partner != 0 && ZUtils::failed(switches->getVariable(partner, partnerValue)))
        partner = 0;
    // Tested before the flip and for both directions: on a device without the format the variable
    // and the mark stay as they are.
    if (symbol == SwitchCompressedMaps && !screenCanUseCompressedMaps())
        return ZUtils::kSuccess;

    value = !value;
    switches->setVariable(symbol, value);
    // The one render switch whose value is saved here; apply() reads it back at start.
    if (symbol == SwitchAtmosphere && mMenu.settings)
        mMenu.settings->setInt("Atmosphere", value ? 1 : 0, kAppSection);
    // The compressed-maps value must agree in three places: the main profile, the planet manager
    // and the data creators' profile, whose partner is kept opposite as well.
    if (symbol == SwitchCompressedMaps) {
        if (mMenu.planets)
            mMenu.planets->setCompressMaps(value);
        if (ZUtils::Ptr<ZRender::ShaderProfile> dataCreators = switchSet(true)) {
            dataCreators->setVariable(symbol, value);
            if (partner != 0)
                dataCreators->setVariable(partner, !value);
        }
    }
    if (partner != 0)
        switches->setVariable(partner, !value);
    mMenu.setMark(symbol, value);
    return ZUtils::kSuccess;
}

ZUtils::Result SettingsPages::supersamplingCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<ZRender::ShaderProfile> switches = switchSet(false);
    if (!switches)
        return ZUtils::kSuccess;
    // All four flags are rewritten on each click, which makes the choices exclusive. Clicking
    // "2x2" stores 0, 0, 1, 0 and clears the mark of the former choice.
    for (uint32_t i = 0; i < 4; ++i) {
        const bool chosen = CommandSupersamplingHalf + i == symbol;
        switches->setVariable(CommandSupersamplingHalf + i, chosen);
        if (mMenu.settings)
            mMenu.settings->setInt(kSupersamplingKeys[i], chosen ? 1 : 0, kAppSection);
        mMenu.setMark(CommandSupersamplingHalf + i, chosen);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SettingsPages::attractProportionsCommand(uint32_t, UIControl* clicked, ZShellExt::Event*)
{
    ZUtils::Ptr<UITriangularSlider> slider;
    ZUtils::Ptr<AttractShotSelector> selector = attractSelector();
    float earth = 0.0f, solarSystem = 0.0f;
    if (selector && clicked && ZUtils::succeeded(slider.query(clicked)) &&
        ZUtils::succeeded(slider->getWeights(&earth, &solarSystem)))
        selector->setProportions(earth, solarSystem);
    // Runs even when the weights could not be read, so the slider goes back to the proportions the
    // selector really holds.
    refreshAttractMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result SettingsPages::showcaseCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<AttractShotSelector> selector = attractSelector();
    ZUtils::Ptr<UIButton> item = mMenu.findItem(symbol);
    // The new mode is the opposite of what the button shows, and the refresh then sets the mark
    // from the selector's answer.
    if (selector && item)
        selector->setShowcaseMode(!item->getValue());
    refreshAttractMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result SettingsPages::resolutionCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mMenu.resolutions)
        return ZUtils::kSuccess;
    // A count of 0 passes the test below, and the loop then finds nothing to select.
    const uint32_t count = mMenu.resolutions->getModeCount();
    // A list that no longer matches the display's modes is not trusted.
    if (count != 0 && count != mMenu.resolutions->getEnumeratedModeCount())
        return ZUtils::kSuccess;
    // The index is found by making each mode's symbol and comparing, rather than by subtracting a
    // first symbol as the fixed command groups do.
    for (uint32_t i = 0; i < count; ++i) {
        if (resolutionSymbol(i) == symbol) {
            mMenu.resolutions->selectMode(int32_t(i));
            mMenu.togglePage(MenuCloseAll);
            break;
        }
    }
    return ZUtils::kSuccess;
}

// The command handler and refreshResolutionMarks both get their symbols here, which keeps a mode's
// button and its mark on the same index.
uint32_t SettingsPages::resolutionSymbol(uint32_t index)
{
    return MenuContext::indexedSymbol("Resolution", index, true);
}

void SettingsPages::refreshLandscapeMarks()
{
    if (!mMenu.planets)
        return;
    for (uint32_t i = 0; i < 3; ++i) {
        const LandscapePreset& preset = kLandscapePresets[i];
        // The four values are compared exactly, so a preset is marked just when all of them equal
        // its row. After a single value is changed, for example minimum distance 0.75 to 0.8, no
        // preset carries a mark.
        mMenu.setMark(CommandLandscapeLow + i, mMenu.planets->getMinimumDistance() == preset.minimumDistance &&
                                                   mMenu.planets->getMaxTessellation() == preset.maxTessellation &&
                                                   mMenu.planets->getLowLodGradient() == preset.lowLodGradient &&
                                                   mMenu.planets->getLowLodInflection() == preset.lowLodInflection);
    }
}

void SettingsPages::refreshTessellationMarks()
{
    if (!mMenu.planets)
        return;
    for (uint32_t i = 0; i < 2; ++i)
        mMenu.setMark(CommandTessellationLow + i, mMenu.planets->getTessellation() == kTessellations[i]);
}

void SettingsPages::refreshShadowMarks()
{
    ZUtils::Ptr<ShadowCastSetManager> shadows;
    // Without a navigator the marks stay as they were, in step with shadowCommand, which applies
    // nothing then.
    if (!mMenu.navigator || !mMenu.planets || ZUtils::failed(mMenu.planets->getShadowCastSetManager(shadows.put())) ||
        !shadows)
        return;
    mMenu.setMark(CommandShadowsOff, !shadows->isEnabled());
    // Inverts the mapping of applyShadowLevel: mode 1 marks button 2, Medium. Cascades are not
    // compared.
    for (uint32_t i = 1; i < 4; ++i)
        mMenu.setMark(CommandShadowsOff + i, shadows->isEnabled() && shadows->getMode() == int32_t(i) - 1);
}

void SettingsPages::refreshHdrMarks()
{
    ZUtils::Ptr<PPParameterSetter> setter = hdrSetter();
    if (!setter)
        return;
    // The four downsample levels differ, so at most one button is marked, and none when the setter
    // holds a value outside the table.
    for (uint32_t i = 0; i < 4; ++i)
        mMenu.setMark(CommandHdrOff + i, setter->getBlurDownsample() == kHdrLevels[i]);
}

void SettingsPages::refreshStarMarks()
{
    ZUtils::Ptr<StarField> field = starField();
    if (!field)
        return;
    for (uint32_t i = 0; i < 3; ++i)
        mMenu.setMark(CommandStarsOff + i, field->getBatchLevel() == kStarLevels[i]);
}

void SettingsPages::refreshResolutionMarks()
{
    if (!mMenu.resolutions)
        return;
    const int32_t selected = mMenu.resolutions->getSelectedMode();
    // The selected mode is signed, so a negative one matches no index and clears the marks.
    for (uint32_t i = 0; i < mMenu.resolutions->getModeCount(); ++i)
        mMenu.setMark(resolutionSymbol(i), int32_t(i) == selected);
}

void SettingsPages::refreshAttractMarks()
{
    ZUtils::Ptr<AttractShotSelector> selector = attractSelector();
    if (!selector || !mMenu.root)
        return;
    ZUtils::Ptr<UIControl> control;
    ZUtils::Ptr<UITriangularSlider> slider;
    float earth = 0.0f, solarSystem = 0.0f;
    // The order matters: the control must be found before it can be queried as a slider, and the
    // proportions must be read before they are shown. If a step fails, the slider keeps its
    // weights.
    if (ZUtils::succeeded(mMenu.root->findControl(CommandAttractProportions, control.put())) &&
        ZUtils::succeeded(slider.query(control.get())) &&
        ZUtils::succeeded(selector->getProportions(earth, solarSystem)))
        slider->setWeights(earth, solarSystem);
    // Stands outside the condition, so the showcase mark is refreshed even when the slider is not
    // in the control tree.
    mMenu.setMark(CommandShowcaseMode, selector->getShowcaseMode());
}

} // namespace HV
