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

template <class T>
ZUtils::Ptr<T> findNamed(ZStore::DatabaseManager* manager, const char* format, int32_t index)
{
    char name[64];
    snprintf(name, sizeof name, format, index);
    ZUtils::Ptr<T> object;
    if (manager && ZUtils::failed(manager->getObjectByName(name, T::kIID, object.putVoid())))
        object = nullptr;
    return object;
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
    ZStore::CDatabaseManager manager;
    record.colour = findNamed<ZRender::RenderTexture>(manager.get(), "scene-color-%d", setting);
    record.depth = findNamed<ZRender::RenderTexture>(manager.get(), "scene-depth-%d", setting);
    record.target = findNamed<ZRender::RenderTarget>(manager.get(), "scene-target-%d", setting);
    record.index = setting;
    return ZUtils::kSuccess;
}

} // namespace HV
