// The settings: the saved values of section "Halvoran2" applied at start, the commands
// of the settings pages, and the check marks brought in line with the engine's state.
#include "HalvoranUIImpl.h"
#include "menu/MenuSymbols.h"

namespace HV {

namespace {

// A landscape detail preset: minimum distance, maximum tessellation, low level-of-detail
// gradient and inflection.
struct LandscapePreset {
    float minimumDistance, maxTessellation, lowLodGradient, lowLodInflection;
};

constexpr LandscapePreset kLandscapePresets[3] = {
    {0.75f, 18.0f, 0.6f, 4.0f},
    {1.5f, 20.0f, 0.7f, 4.0f},
    {3.0f, 21.0f, 0.5f, 5.0f},
};

void applyPreset(PlanetManager* planets, const LandscapePreset& preset)
{
    planets->setMinimumDistance(preset.minimumDistance);
    planets->setMaxTessellation(preset.maxTessellation);
    planets->setLowLodGradient(preset.lowLodGradient);
    planets->setLowLodInflection(preset.lowLodInflection);
}

} // namespace

void HalvoranUIImpl::applySettings()
{
    int32_t detail = 0;
    if (mSettings && mSettings->getInt("LanscapeDetail", &detail, kAppSection) && detail >= 0 && detail < 3) {
        if (mPlanets)
            applyPreset(mPlanets.get(), kLandscapePresets[detail]);
    } else if (mSettings) {
        mSettings->setInt("LanscapeDetail", 0, kAppSection);
    }
    refreshLandscapeMarks();
}

void HalvoranUIImpl::setLandscapeDetail(uint32_t symbol, bool save)
{
    const uint32_t preset = symbol - CommandLandscapeLow;
    if (preset >= 3)
        return;
    if (mPlanets)
        applyPreset(mPlanets.get(), kLandscapePresets[preset]);
    int32_t saved = -1;
    if (save && mSettings && !(mSettings->getInt("LanscapeDetail", &saved, kAppSection) && saved == int32_t(preset)))
        mSettings->setInt("LanscapeDetail", int32_t(preset), kAppSection);
    refreshLandscapeMarks();
}

ZUtils::Result HalvoranUIImpl::landscapeDetailCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    setLandscapeDetail(symbol, true);
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::refreshLandscapeMarks()
{
    if (!mRoot || !mPlanets)
        return;
    for (uint32_t i = 0; i < 3; ++i) {
        ZUtils::Ptr<UIControl> item;
        ZUtils::Ptr<UIButton> button;
        if (ZUtils::failed(mRoot->findControl(CommandLandscapeLow + i, item.put())) ||
            ZUtils::failed(button.query(item.get())))
            continue;
        const LandscapePreset& preset = kLandscapePresets[i];
        button->setValue(mPlanets->getMinimumDistance() == preset.minimumDistance &&
                         mPlanets->getMaxTessellation() == preset.maxTessellation &&
                         mPlanets->getLowLodGradient() == preset.lowLodGradient &&
                         mPlanets->getLowLodInflection() == preset.lowLodInflection);
    }
}

} // namespace HV
