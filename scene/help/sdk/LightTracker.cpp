/*
 * Gathers the lights among the objects it is told of and passes them to a render context under a
 * key. Each entry owns one reference, taken by the query in trackLight and released by
 * untrackLight or the destructor.
 */
#include "zscenehelp/LightTracker.h"

#include <algorithm>

#include "zrender/RenderContext.h"

namespace ZScene {

LightTrackerCore::~LightTrackerCore()
{
    for (ZRender::Light* light : mLights)
        light->release();
}

// An object that is no light returns the query's failure and is not stored. A light tracked twice
// has two entries, and each untrackLight removes one.
ZUtils::Result LightTrackerCore::trackLight(Overlappable* other)
{
    if (!other)
        return ZUtils::kNoInterface;
    ZRender::Light* light = nullptr;
    ZUtils::Result result = other->queryInterface(ZRender::Light::kIID, reinterpret_cast<void**>(&light));
    if (ZUtils::succeeded(result) && light)
        mLights.push_back(light); // the query's reference is the entry's
    return result;
}

void LightTrackerCore::untrackLight(Overlappable* other)
{
    ZUtils::Ptr<ZRender::Light> light;
    if (!other || ZUtils::failed(light.query(other)))
        return;
    auto found = std::find(mLights.begin(), mLights.end(), light.get());
    if (found == mLights.end())
        return;
    (*found)->release();
    mLights.erase(found);
}

ZUtils::Result LightTrackerCore::registerLights(ZRender::RenderContext* context, ZUtils::Unknown* key)
{
    // An empty list is still sent, as null and 0.
    ZUtils::Result result = mLights.empty()
                                ? context->setLights(key, nullptr, 0)
                                : context->setLights(key, mLights.data(), static_cast<uint32_t>(mLights.size()));
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZScene
