/*
 * Keeps the lights among a node's overlapping objects by querying each object for its light
 * interface, so untrack finds an entry through the same query.
 */
#include "TrackedLights.h"

#include <algorithm>

namespace ZScene {

void TrackedLights::track(Overlappable* other)
{
    ZUtils::Ptr<ZRender::Light> light;
    if (other && ZUtils::succeeded(light.query(other)))
        mLights.push_back(std::move(light));
}

void TrackedLights::untrack(Overlappable* other)
{
    ZUtils::Ptr<ZRender::Light> light;
    if (!other || ZUtils::failed(light.query(other)))
        return;
    // One entry goes per call, so a light tracked twice stays until its second untrack.
    auto found = std::find_if(mLights.begin(), mLights.end(), [&](auto& held) { return held.get() == light.get(); });
    if (found != mLights.end())
        mLights.erase(found);
}

void TrackedLights::registerWith(ZRender::RenderContext* context, ZUtils::Unknown* key) const
{
    std::vector<ZRender::Light*> lights;
    for (auto& light : mLights)
        lights.push_back(light.get());
    context->setLights(key, lights.data(), static_cast<uint32_t>(lights.size()));
}

} // namespace ZScene
