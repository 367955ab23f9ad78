/*
 * Collects the lights registered during a frame and gives each renderable key a light set that can
 * be shared. Registered lights go into the frame set, and the non-null ones also form a sorted
 * combination that is looked up in two caches before a new set is made. Queries then read the
 * frame set, the device-light map and the key map. A device must be set before lights are
 * registered, and closeFrame ends the frame by emptying these and swapping the caches.
 */
#include "FrameLights.h"

#include <algorithm>

#include "RenderLog.h"
#include "zdraw/Renderer.h"

namespace ZRender {

void FrameLights::setDevice(ZDraw::Renderer* device)
{
    // The same device is a no-op only once its frame set exists; if making the set gave null
    // before, the call tries again. A null device that is already set also returns here.
    if (device == mDevice && (mFrameSet || !device))
        return;
    mDevice = device;
    mByKey.clear();
    mKeys.clear();
    mDrawLights.clear();
    mCaches[0].clear();
    mCaches[1].clear();
    mFrameSet = device ? RCLightSet::forDevice(device) : nullptr;
}

ZUtils::Result FrameLights::registerLights(ZUtils::Unknown* key, Light** lights, uint32_t count,
                                           ZDraw::LightList** litList)
{
    *litList = nullptr;
    if (!mFrameSet)
        return ZUtils::raiseError(ZUtils::kFailure, "Lights need a draw device", renderCategory().id());
    for (uint32_t i = 0; i < count; ++i) {
        Light* light = lights[i];
        if (!light || !light->isEnabled())
            continue;
        // A light for which addLight returns anything but kSuccess gets no entry in the
        // device-light map.
        if (mFrameSet->addLight(mDevice, light) != ZUtils::kSuccess)
            continue;
        ZUtils::Ptr<ZDraw::Light> drawLight;
        if (ZUtils::succeeded(light->getDrawLight(mDevice, drawLight.put())) && drawLight)
            mDrawLights[drawLight.get()] = light;
    }
    // With no lights the key is not registered, and the list returned is that of the frame set as
    // filled so far.
    if (count == 0) {
        *litList = mFrameSet->litList();
        return ZUtils::kSuccess;
    }
    if (mByKey.count(key))
        return ZUtils::raiseError(ZUtils::kFailure, "Lights already registered for Renderable", renderCategory().id());
    // Disabled lights are part of the combination too, so switching a light on or off does not
    // change its key. Null entries are left out.
    Key combination;
    for (uint32_t i = 0; i < count; ++i)
        if (lights[i])
            combination.push_back(lights[i]);
    // Sorting by address makes {A, B} and {B, A} the same key. The cast to integers gives a
    // defined order for unrelated pointers.
    std::sort(combination.begin(), combination.end(),
              [](Light* a, Light* b) { return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b); });
    std::shared_ptr<RCLightSet> set = findOrMake(combination, lights, count);
    *litList = set->litList();
    mByKey.emplace(key, set);
    mKeys.emplace_back(key);
    return ZUtils::kSuccess;
}

// Expects `key` to be sorted already. A set from the previous cache has its ambient list refreshed
// and is then shared with the current cache, so later lookups in the frame find it at once.
std::shared_ptr<RCLightSet> FrameLights::findOrMake(const Key& key, Light** lights, uint32_t count)
{
    Cache& current = mCaches[mCurrent];
    if (auto found = current.find(key); found != current.end())
        return found->second;
    Cache& previous = mCaches[mCurrent ^ 1];
    if (auto found = previous.find(key); found != previous.end()) {
        found->second->refreshAmbientList(mDevice);
        return current.emplace(key, found->second).first->second;
    }
    std::shared_ptr<RCLightSet> set;
    // The test uses the key's size, not `count`, so an array of one light and some nulls also gets
    // a single-light set. Other sets take the lights in the caller's order.
    if (key.size() == 1) {
        set = RCLightSet::forLight(mDevice, key.front());
    } else {
        set = RCLightSet::forDevice(mDevice);
        for (uint32_t i = 0; i < count; ++i)
            if (lights[i])
                set->addLight(mDevice, lights[i]);
    }
    return current.emplace(key, std::move(set)).first->second;
}

uint32_t FrameLights::lightCount() const
{
    return mFrameSet ? static_cast<uint32_t>(mFrameSet->lights().size()) : 0;
}

// lightCount gives 0 without a frame set, so the range check also guards the access to it.
Light* FrameLights::light(uint32_t index) const
{
    return index < lightCount() ? mFrameSet->lights()[index].get() : nullptr;
}

Light* FrameLights::findByDrawLight(ZDraw::Light* drawLight) const
{
    auto found = mDrawLights.find(drawLight);
    return found == mDrawLights.end() ? nullptr : found->second;
}

const RCLightSet* FrameLights::findSet(ZUtils::Unknown* key) const
{
    auto found = mByKey.find(key);
    return found == mByKey.end() ? nullptr : found->second.get();
}

ZDraw::LightList* FrameLights::defaultList(PhaseKind kind) const
{
    return mFrameSet ? mFrameSet->listFor(kind) : nullptr;
}

// Goes through the same caches as registerLights, so a renderable lit by this light alone shares
// the set.
ZDraw::LightList* FrameLights::ownList(Light* light)
{
    Light* single[1] = {light};
    return findOrMake(Key{light}, single, 1)->litList();
}

void FrameLights::closeFrame()
{
    // Swaps first, then clears the older cache, so the sets of the frame just ended remain as the
    // previous ones. A set made in frame 1 is found in frame 2; if frame 2 does not use it, the
    // close of frame 2 drops it.
    mCurrent ^= 1;
    mCaches[mCurrent].clear();
    if (mFrameSet)
        mFrameSet->clear();
    mDrawLights.clear();
    mByKey.clear();
    mKeys.clear();
}

} // namespace ZRender
