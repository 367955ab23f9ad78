// The settings: the saved values of section "Halvoran2" applied at start, the commands
// of the settings pages, and the check marks brought in line with the engine's state.
#include <string>

#include "HalvoranUIImpl.h"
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
    float minimumDistance, maxTessellation, lowLodGradient, lowLodInflection;
};

// The index of a preset is both the number saved under "LanscapeDetail" and the offset of its
// command from CommandLandscapeLow, so the order must not change. refreshLandscapeMarks also
// recognises a preset by comparing with these numbers.
constexpr LandscapePreset kLandscapePresets[3] = {
    {0.75f, 18.0f, 0.6f, 4.0f},
    {1.5f, 20.0f, 0.7f, 4.0f},
    {3.0f, 21.0f, 0.5f, 5.0f},
};

// Indexed by the command's offset from CommandTessellationLow.
constexpr int32_t kTessellations[2] = {40, 80};
constexpr float kFrameRates[3] = {30.0f, 60.0f, 0.0f};
// The setter's downsample level of each high dynamic range level Off, Low, Medium, High.
constexpr int32_t kHdrLevels[4] = {0, 3, 2, 1};
// The star field's batch levels of "Off", "Low" and "High".
constexpr int32_t kStarLevels[3] = {0, 2, 4};
// The saved flag of each supersampling choice, and the one in force when none is saved.
constexpr const char* kSupersamplingKeys[4] = {"SS0", "SS1", "SS2", "SS3"};
// Only "SS1" is on by default, so with nothing saved the second choice is in force.
constexpr int32_t kSupersamplingDefaults[4] = {0, 1, 0, 0};

// The caller must have checked that the planet manager is there.
void applyPreset(PlanetManager* planets, const LandscapePreset& preset)
{
    planets->setMinimumDistance(preset.minimumDistance);
    planets->setMaxTessellation(preset.maxTessellation);
    planets->setLowLodGradient(preset.lowLodGradient);
    planets->setLowLodInflection(preset.lowLodInflection);
}

// Looked up by name at each call and not kept, so a setter that appears later is still found. Null
// when there is no database manager or no object of that name; each caller tests for it.
ZUtils::Ptr<PPParameterSetter> hdrSetter()
{
    ZUtils::Ptr<PPParameterSetter> setter;
    ZStore::CDatabaseManager databases;
    if (!databases ||
        ZUtils::failed(databases->getObjectByName("PPParameterSetter", PPParameterSetter::kIID, setter.putVoid())))
        setter = nullptr;
    return setter;
}

ZUtils::Ptr<StarField> starField()
{
    ZUtils::Ptr<StarField> field;
    ZStore::CDatabaseManager databases;
    if (!databases || ZUtils::failed(databases->getObjectByName("StarField", StarField::kIID, field.putVoid())))
        field = nullptr;
    return field;
}

ZUtils::Ptr<AttractShotSelector> attractSelector()
{
    return ZUtils::Ptr<AttractShotSelector>(kAttractShotSelectorClass);
}

} // namespace

// Null in three cases: there is no menu root, no control carries the symbol, or the control is not
// a button. Callers also use it to ask whether an item exists.
ZUtils::Ptr<UIButton> HalvoranUIImpl::findItem(uint32_t symbol)
{
    ZUtils::Ptr<UIControl> item;
    ZUtils::Ptr<UIButton> button;
    if (!mRoot || ZUtils::failed(mRoot->findControl(symbol, item.put())) || ZUtils::failed(button.query(item.get())))
        return nullptr;
    return button;
}

// A symbol without an item is ignored. The refresh methods can therefore run over a whole range of
// choices even when the page that holds them was not built. For the same reason, a mark set before
// its page exists is lost.
void HalvoranUIImpl::setMark(uint32_t symbol, bool checked)
{
    if (ZUtils::Ptr<UIButton> item = findItem(symbol))
        item->setValue(checked);
}

// A key that is missing is written with the fallback, so later reads find it and
// saveIfStoredDiffers has an entry to update. Without a settings store the fallback is simply
// returned.
int32_t HalvoranUIImpl::savedSetting(const char* key, int32_t fallback)
{
    int32_t value = fallback;
    if (mSettings && !mSettings->getInt(key, &value, kAppSection)) {
        value = fallback;
        mSettings->setInt(key, fallback, kAppSection);
    }
    return value;
}

// Updates an existing entry only: a key that was never stored stays absent. "Shadows" and "HDR"
// therefore depend on applySettings having written their first values.
void HalvoranUIImpl::saveIfStoredDiffers(const char* key, int32_t value)
{
    int32_t stored = 0;
    if (mSettings && mSettings->getInt(key, &stored, kAppSection) && stored != value)
        mSettings->setInt(key, value, kAppSection);
}

// Gives the main profile, or the data creators' profile when asked. Null when the helper or the
// profile can't be had, so the result must be tested before use.
ZUtils::Ptr<ZRender::ShaderProfile> HalvoranUIImpl::switchSet(bool dataCreators)
{
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    ZUtils::Ptr<ZRender::ShaderProfile> switches;
    if (!helper || ZUtils::failed(dataCreators ? helper->getDataCreatorsProfile(switches.put())
                                               : helper->getMainProfile(switches.put())))
        return nullptr;
    return switches;
}

// Run this after the pages are built: marks reach only existing items, and the saved atmosphere is
// applied only if its button is found. Landscape, render switches, shadows and HDR follow in that
// order, and the shadow step can end the method early.
void HalvoranUIImpl::applySettings()
{
    int32_t detail = 0;
    // The key is spelled the same way in setLandscapeDetail and in AccountDisplay; changing it in
    // one place would separate them from the saved value. The range check guards the table index,
    // since a stored number may be anything.
    if (mSettings && mSettings->getInt("LanscapeDetail", &detail, kAppSection) && detail >= 0 && detail < 3) {
        if (mPlanets)
            applyPreset(mPlanets.get(), kLandscapePresets[detail]);
    } else if (mSettings) {
        // Reached when the value is missing or out of range, for example 3 or -1. It stores 0 but
        // applies no preset, so the planet manager keeps the values it has.
        mSettings->setInt("LanscapeDetail", 0, kAppSection);
    }
    if (mDeveloperMode) {
        refreshDeveloperReadouts();
        refreshFilterMarks();
        refreshFrameRateMarks();
        setMark(SwitchDebugChunks, false);
    }
    refreshLandscapeMarks();
    refreshTessellationMarks();
    refreshResolutionMarks();
    refreshAttractMarks();
    refreshStarMarks();

    if (ZUtils::Ptr<ZRender::ShaderProfile> switches = switchSet(false)) {
        for (const auto& [symbol, command] : mCommands) {
            // The handler tells which commands are render switches, so a switch registered with
            // renderSwitchCommand is covered here without a second list.
            if (command.handler == &HalvoranUIImpl::renderSwitchCommand) {
                bool value = false;
                {
                    // A switch the loaded profile does not declare stays off.
                    ZUtils::ErrorSuppression undeclared(ZUtils::kInvalidData);
                    switches->getVariable(symbol, value);
                }
                // A switch without a menu item is passed over, and its value in the profile is
                // left alone.
                if (!findItem(symbol))
                    continue;
                // Of the render switches, only the atmosphere has a saved value that overrides the
                // profile, on by default. The others just have their marks set to what the profile
                // holds.
                if (symbol == SwitchAtmosphere) {
                    value = savedSetting("Atmosphere", 1) != 0;
                    switches->setVariable(symbol, value);
                }
                setMark(symbol, value);
            } else if (symbol >= CommandSupersamplingHalf && symbol <= CommandSupersampling3x3) {
                // The four symbols must be consecutive, as the offset picks the key. The flags are
                // read one by one; that just one is on is ensured by supersamplingCommand, which
                // writes all four together.
                const uint32_t choice = symbol - CommandSupersamplingHalf;
                const bool value = savedSetting(kSupersamplingKeys[choice], kSupersamplingDefaults[choice]) != 0;
                switches->setVariable(symbol, value);
                setMark(symbol, value);
            }
        }
    }

    // Shadows need the navigator: a saved level waits for it.
    const int32_t shadows = savedSetting("Shadows", 0);
    // This return also skips the HDR step below. With a saved shadow level, neither takes effect
    // until the method runs with a navigator; with level 0 it carries on without one.
    if (shadows != 0 && !mNavigator)
        return;
    // A saved 0 isn't applied: the shadow manager stays as it is, and the marks then show its real
    // state.
    if (shadows != 0)
        applyShadowLevel(uint32_t(shadows));
    refreshShadowMarks();

    if (ZUtils::Ptr<PPParameterSetter> setter = hdrSetter()) {
        int32_t hdr = 0;
        if (mSettings && mSettings->getInt("HDR", &hdr, kAppSection)) {
            // An index outside 0 to 3 is treated as High. A saved 1 gives downsample 3, while a
            // saved 7 becomes index 3 and gives downsample 1; the stored number itself is not
            // corrected.
            setter->setBlurDownsample(kHdrLevels[hdr < 0 || hdr > 3 ? 3 : hdr]);
        } else {
            // With no saved value the level is Medium. Writing it here creates the entry that
            // hdrCommand later updates through saveIfStoredDiffers.
            if (mSettings)
                mSettings->setInt("HDR", 2, kAppSection);
            setter->setBlurDownsample(kHdrLevels[2]);
        }
        refreshHdrMarks();
    }
}

// With save false the preset takes effect but the stored choice survives, so it can be applied
// again later.
void HalvoranUIImpl::setLandscapeDetail(uint32_t symbol, bool save)
{
    // The subtraction is unsigned: a symbol below CommandLandscapeLow wraps to a huge number, so
    // the single test rejects symbols on both sides of the range.
    const uint32_t preset = symbol - CommandLandscapeLow;
    if (preset >= 3)
        return;
    if (mPlanets)
        applyPreset(mPlanets.get(), kLandscapePresets[preset]);
    // Unlike saveIfStoredDiffers, this also creates a missing entry; an equal value is not written
    // again.
    int32_t saved = -1;
    if (save && mSettings && !(mSettings->getInt("LanscapeDetail", &saved, kAppSection) && saved == int32_t(preset)))
        mSettings->setInt("LanscapeDetail", int32_t(preset), kAppSection);
    refreshLandscapeMarks();
    refreshDeveloperReadouts();
}

ZUtils::Result HalvoranUIImpl::landscapeDetailCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    setLandscapeDetail(symbol, true);
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::tessellationCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // The offset is used as an index without a check, so this handler may be registered only for
    // the two tessellation symbols, which must be consecutive. The choice is not saved.
    if (mPlanets)
        mPlanets->setTessellation(kTessellations[symbol - CommandTessellationLow]);
    refreshTessellationMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::filterCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // The filter number is the command's offset, so bilinear is 0 and the next command is 1;
    // refreshFilterMarks relies on the same numbering.
    if (mPlanets)
        mPlanets->setHeightFilter(int32_t(symbol - CommandFilterBilinear));
    refreshFilterMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::frameRateCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mNavigator)
        return ZUtils::kSuccess;
    mNavigator->setFrameRate(kFrameRates[symbol - CommandFrameRate30]);
    refreshFrameRateMarks();
    return ZUtils::kSuccess;
}

// Does nothing when the planet manager or its shadow manager is missing. Level 0 only switches
// shadows off and leaves cascades and mode as they were.
void HalvoranUIImpl::applyShadowLevel(uint32_t level)
{
    ZUtils::Ptr<ShadowCastSetManager> shadows;
    if (!mPlanets || ZUtils::failed(mPlanets->getShadowCastSetManager(shadows.put())) || !shadows)
        return;
    if (level == 0) {
        shadows->setEnabled(false);
        return;
    }
    shadows->setEnabled(true);
    shadows->setMaxCascades(level == 1 ? 6 : 8);
    // Levels 1, 2 and 3 become modes 0, 1 and 2, and anything above 3 is treated as 3. Level 1 has
    // 6 cascades, the others 8. refreshShadowMarks reverses this mapping, so the two must change
    // together.
    shadows->setMode(level >= 3 ? 2 : int32_t(level) - 1);
    // Switched off and on again so that the shadow maps are made anew.
    shadows->setEnabled(false);
    shadows->setEnabled(true);
}

ZUtils::Result HalvoranUIImpl::shadowCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    const uint32_t level = symbol - CommandShadowsOff;
    // Without a navigator the level is not applied, but it is still saved below, and applySettings
    // can apply it once a navigator is there.
    if (mNavigator)
        applyShadowLevel(level);
    saveIfStoredDiffers("Shadows", int32_t(level));
    refreshShadowMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::hdrCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<PPParameterSetter> setter = hdrSetter();
    // With no setter nothing is saved either, so the stored level doesn't move ahead of what is in
    // force.
    if (!setter)
        return ZUtils::kSuccess;
    const uint32_t level = symbol - CommandHdrOff;
    setter->setBlurDownsample(kHdrLevels[level]);
    saveIfStoredDiffers("HDR", int32_t(level));
    refreshHdrMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::starsCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<StarField> field = starField();
    if (!field)
        return ZUtils::kSuccess;
    const uint32_t choice = symbol - CommandStarsOff;
    // An offset beyond the table falls back to the "Low" level, 2. The choice is not saved.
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
    // The order of the tests matters: the device is queried for format support only once it is
    // known to exist, and the support object is used only if that query succeeded. Any failure
    // counts as no support.
    return screen && ZUtils::succeeded(screen->getRenderer(device.put())) && device &&
           ZUtils::succeeded(support.query(device.get())) && dxt5 && support->canUseFormat(dxt5.get());
}

} // namespace

// Flips the value held in the profile, not the one shown by the mark, so a mark that is out of
// step is put right by the click. A switch that can't be read is left alone.
ZUtils::Result HalvoranUIImpl::renderSwitchCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<ZRender::ShaderProfile> switches = switchSet(false);
    bool value = false;
    if (!switches || ZUtils::failed(switches->getVariable(symbol, value)))
        return ZUtils::kSuccess;
    // The switch named like this one with "-off" added, when the set lists it, always
    // holds the opposite value.
    ZUtils::CSymbolManager symbols;
    // Uses lookup rather than intern, so asking for a partner does not create its symbol. From
    // here on 0 means there is no partner, also when the name exists but the profile has no such
    // variable.
    uint32_t partner = symbols ? symbols->lookup((std::string(symbols->name(symbol)) + "-off").c_str()) : 0;
    bool partnerValue = false;
    if (partner != 0 && ZUtils::failed(switches->getVariable(partner, partnerValue)))
        partner = 0;
    // Tested before anything is written, so a refusal leaves the profiles, the planet manager and
    // the mark unchanged.
    if (symbol == SwitchCompressedMaps && !screenCanUseCompressedMaps())
        return ZUtils::kSuccess;

    value = !value;
    switches->setVariable(symbol, value);
    if (symbol == SwitchAtmosphere && mSettings)
        mSettings->setInt("Atmosphere", value ? 1 : 0, kAppSection);
    // Compressed maps are held in three places: the planet manager, the data creators' profile and
    // the main profile. All are given the same value here, and the partner is kept opposite in
    // both profiles.
    if (symbol == SwitchCompressedMaps) {
        if (mPlanets)
            mPlanets->setCompressMaps(value);
        if (ZUtils::Ptr<ZRender::ShaderProfile> dataCreators = switchSet(true)) {
            dataCreators->setVariable(symbol, value);
            if (partner != 0)
                dataCreators->setVariable(partner, !value);
        }
    }
    // The value is already flipped at this point: if the switch was off, it is now true and the
    // partner gets false.
    if (partner != 0)
        switches->setVariable(partner, !value);
    setMark(symbol, value);
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::supersamplingCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<ZRender::ShaderProfile> switches = switchSet(false);
    if (!switches)
        return ZUtils::kSuccess;
    // All four flags are written at each choice, in the profile, the settings and the marks, which
    // keeps the choices exclusive. Picking the third stores "SS0" 0, "SS1" 0, "SS2" 1 and "SS3" 0.
    for (uint32_t i = 0; i < 4; ++i) {
        const bool chosen = CommandSupersamplingHalf + i == symbol;
        switches->setVariable(CommandSupersamplingHalf + i, chosen);
        if (mSettings)
            mSettings->setInt(kSupersamplingKeys[i], chosen ? 1 : 0, kAppSection);
        setMark(CommandSupersamplingHalf + i, chosen);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::attractProportionsCommand(uint32_t, UIControl* clicked, ZShellExt::Event*)
{
    ZUtils::Ptr<UITriangularSlider> slider;
    ZUtils::Ptr<AttractShotSelector> selector = attractSelector();
    float earth = 0.0f, solarSystem = 0.0f;
    // The clicked control has to be the slider itself. If it isn't, or its weights can't be read,
    // the selector is unchanged and the refresh below puts the slider back to the selector's
    // proportions.
    if (selector && clicked && ZUtils::succeeded(slider.query(clicked)) &&
        ZUtils::succeeded(slider->getWeights(&earth, &solarSystem)))
        selector->setProportions(earth, solarSystem);
    refreshAttractMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::showcaseCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<AttractShotSelector> selector = attractSelector();
    ZUtils::Ptr<UIButton> item = findItem(symbol);
    // The new mode is the opposite of what the item shows, so the mark has to agree with the
    // selector before the click; refreshAttractMarks sees to that after each command.
    if (selector && item)
        selector->setShowcaseMode(!item->getValue());
    refreshAttractMarks();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::resolutionCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    if (!mResolutions)
        return ZUtils::kSuccess;
    const uint32_t count = mResolutions->getModeCount();
    // A list that no longer matches the display's modes is not trusted.
    if (count != 0 && count != mResolutions->getEnumeratedModeCount())
        return ZUtils::kSuccess;
    // The symbols are made from names at run time and need not be consecutive, so the index is
    // found by comparing each one instead of by subtraction.
    for (uint32_t i = 0; i < count; ++i) {
        if (resolutionSymbol(i) == symbol) {
            mResolutions->selectMode(int32_t(i));
            togglePage(MenuCloseAll);
            break;
        }
    }
    return ZUtils::kSuccess;
}

// The same index gives the same name and so the same symbol; the page, the command and the marks
// find each other this way without keeping a list.
uint32_t HalvoranUIImpl::resolutionSymbol(uint32_t index)
{
    return indexedSymbol("Resolution", index, true);
}

// For prefix "Resolution" and index 2 the name is "Resolution2". With create false a new name is
// only looked up, not added. Without a symbol manager the result is 0.
uint32_t HalvoranUIImpl::indexedSymbol(const char* prefix, uint32_t index, bool create)
{
    ZUtils::CSymbolManager symbols;
    if (!symbols)
        return 0;
    const std::string name = prefix + std::to_string(index);
    return create ? symbols->intern(name.c_str()) : symbols->lookup(name.c_str());
}

void HalvoranUIImpl::refreshLandscapeMarks()
{
    if (!mPlanets)
        return;
    // A preset is marked only if all four values are equal to it. A minimum distance of 1.5 with a
    // gradient of 0.6 matches none, so no choice is checked. The comparison is exact, so the
    // getters must return just what applyPreset set.
    for (uint32_t i = 0; i < 3; ++i) {
        const LandscapePreset& preset = kLandscapePresets[i];
        setMark(CommandLandscapeLow + i, mPlanets->getMinimumDistance() == preset.minimumDistance &&
                                             mPlanets->getMaxTessellation() == preset.maxTessellation &&
                                             mPlanets->getLowLodGradient() == preset.lowLodGradient &&
                                             mPlanets->getLowLodInflection() == preset.lowLodInflection);
    }
}

void HalvoranUIImpl::refreshTessellationMarks()
{
    if (!mPlanets)
        return;
    for (uint32_t i = 0; i < 2; ++i)
        setMark(CommandTessellationLow + i, mPlanets->getTessellation() == kTessellations[i]);
}

void HalvoranUIImpl::refreshFilterMarks()
{
    if (!mPlanets)
        return;
    for (uint32_t i = 0; i < 2; ++i)
        setMark(CommandFilterBilinear + i, mPlanets->getHeightFilter() == int32_t(i));
}

void HalvoranUIImpl::refreshFrameRateMarks()
{
    if (!mNavigator)
        return;
    for (uint32_t i = 0; i < 3; ++i)
        setMark(CommandFrameRate30 + i, mNavigator->getFrameRate() == kFrameRates[i]);
}

void HalvoranUIImpl::refreshShadowMarks()
{
    ZUtils::Ptr<ShadowCastSetManager> shadows;
    if (!mNavigator || !mPlanets || ZUtils::failed(mPlanets->getShadowCastSetManager(shadows.put())) || !shadows)
        return;
    // Off reflects the enabled state alone, and the other choices need shadows enabled as well,
    // since the mode keeps its value while they are off.
    setMark(CommandShadowsOff, !shadows->isEnabled());
    for (uint32_t i = 1; i < 4; ++i)
        setMark(CommandShadowsOff + i, shadows->isEnabled() && shadows->getMode() == int32_t(i) - 1);
}

void HalvoranUIImpl::refreshHdrMarks()
{
    ZUtils::Ptr<PPParameterSetter> setter = hdrSetter();
    if (!setter)
        return;
    // The four downsample levels differ, so at most one choice is checked; a level outside the
    // table checks none.
    for (uint32_t i = 0; i < 4; ++i)
        setMark(CommandHdrOff + i, setter->getBlurDownsample() == kHdrLevels[i]);
}

void HalvoranUIImpl::refreshStarMarks()
{
    ZUtils::Ptr<StarField> field = starField();
    if (!field)
        return;
    for (uint32_t i = 0; i < 3; ++i)
        setMark(CommandStarsOff + i, field->getBatchLevel() == kStarLevels[i]);
}

void HalvoranUIImpl::refreshResolutionMarks()
{
    if (!mResolutions)
        return;
    // Compared as a signed number, so a negative selection leaves each mode unmarked.
    const int32_t selected = mResolutions->getSelectedMode();
    for (uint32_t i = 0; i < mResolutions->getModeCount(); ++i)
        setMark(resolutionSymbol(i), int32_t(i) == selected);
}

void HalvoranUIImpl::refreshAttractMarks()
{
    ZUtils::Ptr<AttractShotSelector> selector = attractSelector();
    if (!selector || !mRoot)
        return;
    ZUtils::Ptr<UIControl> control;
    ZUtils::Ptr<UITriangularSlider> slider;
    float earth = 0.0f, solarSystem = 0.0f;
    // Copies from the selector to the slider, the reverse of attractProportionsCommand. A missing
    // slider does not stop the showcase mark below from being set.
    if (ZUtils::succeeded(mRoot->findControl(CommandAttractProportions, control.put())) &&
        ZUtils::succeeded(slider.query(control.get())) &&
        ZUtils::succeeded(selector->getProportions(earth, solarSystem)))
        slider->setWeights(earth, solarSystem);
    setMark(CommandShowcaseMode, selector->getShowcaseMode());
}

} // namespace HV
