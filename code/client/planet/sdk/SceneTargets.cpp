#include "SceneTargets.h"

#include <stdio.h>

#include "ProfileSwitch.h"
#include "planet/FixedSymbols.h"
#include "zstore/DatabaseManager.h"

namespace HV {

namespace {

constexpr uint32_t kSceneBufferVariables[] = {kSceneBuffersHalfVariable, kSceneBuffersNoneVariable,
                                              kSceneBuffers2x2Variable, kSceneBuffers3x3Variable,
                                              kSceneBuffersFifthVariable};

// The setting whose buffers are the window's size: the one set a profile may ship.
constexpr int32_t kWindowSizeSetting = 1;
// The samples per pixel each setting draws the scene with, from the fastest choice up;
// the device falls back to the most it has. Without supersampling the scene draws one
// sample a pixel: the atmosphere smooths the planet's outline with rays of its own, and
// four samples doubled the software rasteriser's frame for edges a few pixels wide.
constexpr uint32_t kSceneSamples[] = {1, 1, 8, 16, 1};

template <class T>
ZUtils::Ptr<T> findNumbered(const char* format, int32_t index)
{
    char name[64];
    snprintf(name, sizeof name, format, index);
    return ZStore::findNamedObject<T>(name);
}

} // namespace

ZUtils::Result updateSceneTargets(ZRender::ShaderProfile* profile, SceneTargets& record)
{
    int32_t setting = -1;
    for (int32_t i = 0; i < 5 && setting < 0; ++i)
        if (profileSwitch(profile, kSceneBufferVariables[i], false))
            setting = i;
    if (setting == record.index) {
        record.changed = false;
        return ZUtils::kSuccess;
    }
    record.changed = true;
    record.index = setting;
    auto lookUp = [&](int32_t set) {
        record.colour = findNumbered<ZRender::RenderTexture>("scene-color-%d", set);
        record.depth = findNumbered<ZRender::RenderTexture>("scene-depth-%d", set);
        record.target = findNumbered<ZRender::RenderTarget>("scene-target-%d", set);
    };
    lookUp(setting);
    if (setting < 0)
        return ZUtils::kSuccess;
    // A profile without buffers of the setting draws it with those of the window's size.
    if (!record.colour && !record.target && setting != kWindowSizeSetting)
        lookUp(kWindowSizeSetting);
    if (record.target)
        record.target->setSampleCount(kSceneSamples[setting]);
    return ZUtils::kSuccess;
}

} // namespace HV
