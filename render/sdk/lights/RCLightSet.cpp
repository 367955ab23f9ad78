/*
 * Pairs a group of render lights with the device light lists that draw them in lit and ambient
 * phases. A set from forDevice has two lists of its own, while one from forLight can use a single
 * list for both phases, and refreshAmbientList treats the two cases differently. The lights stay
 * sorted by address, which the binary searches in addLight and contains depend on.
 */
#include "RCLightSet.h"

#include <algorithm>

#include "zdraw/Renderer.h"

namespace ZRender {

namespace {

// Compares as integers because < on unrelated pointers has no specified order.
bool lowerAddress(const ZUtils::Ptr<Light>& stored, Light* light)
{
    return reinterpret_cast<uintptr_t>(stored.get()) < reinterpret_cast<uintptr_t>(light);
}

} // namespace

std::shared_ptr<RCLightSet> RCLightSet::forDevice(ZDraw::Renderer* device)
{
    auto set = std::make_shared<RCLightSet>();
    device->createLightList(set->mLit.put());
    device->createLightList(set->mAmbient.put());
    return set;
}

std::shared_ptr<RCLightSet> RCLightSet::forLight(ZDraw::Renderer* device, Light* light)
{
    auto set = std::make_shared<RCLightSet>();
    set->mLights.emplace_back(light);
    ZUtils::Ptr<ZDraw::Light> drawLight;
    // Without a device light the set still holds the light but has no lists, so listFor returns
    // null.
    if (ZUtils::failed(light->getDrawLight(device, drawLight.put())) || !drawLight)
        return set;
    // Drivers without a list form of a light get a list of that one light instead.
    if (ZUtils::failed(drawLight->asLightList(set->mLit.put())) || !set->mLit) {
        set->mLit = nullptr;
        if (ZUtils::failed(device->createLightList(set->mLit.put())) || !set->mLit ||
            ZUtils::failed(set->mLit->addLight(drawLight.get()))) {
            set->mLit = nullptr;
            return set;
        }
    }
    if (!light->getShadows())
        set->mAmbient = set->mLit;
    return set;
}

ZUtils::Result RCLightSet::addLight(ZDraw::Renderer* device, Light* light)
{
    auto place = std::lower_bound(mLights.begin(), mLights.end(), light, lowerAddress);
    // lower_bound stops at the first address not below the light's, so this one comparison finds a
    // duplicate; otherwise place is where the light must go to keep the order.
    if (place != mLights.end() && place->get() == light)
        return ZUtils::kEnd;
    mLights.emplace(place, light);
    ZUtils::Ptr<ZDraw::Light> drawLight;
    ZUtils::Result result = light->getDrawLight(device, drawLight.put());
    if (ZUtils::failed(result))
        return result;
    if (mLit) {
        result = mLit->addLight(drawLight.get());
        if (ZUtils::failed(result))
            return result;
    }
    if (mAmbient && !light->getShadows()) {
        result = mAmbient->addLight(drawLight.get());
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

void RCLightSet::refreshAmbientList(ZDraw::Renderer* device)
{
    if (mLights.size() == 1 && mLit && (mAmbient.get() == mLit.get() || !mAmbient)) {
        // A single light's ambient list is its lit list itself: emptying it would
        // take the light out of its lit list too. The flag decides whether it is
        // shared.
        mAmbient = mLights.front()->getShadows() ? nullptr : mLit;
        return;
    }
    if (!mAmbient)
        return;
    mAmbient->removeAllLights();
    // Shadow flags can change after addLight has read them. If the second of three lights now
    // casts shadows, only the first and third go back in.
    for (const ZUtils::Ptr<Light>& light : mLights) {
        if (light->getShadows())
            continue;
        ZUtils::Ptr<ZDraw::Light> drawLight;
        // A light that yields no device light is left out here but stays in the set.
        if (ZUtils::succeeded(light->getDrawLight(device, drawLight.put())) && drawLight)
            mAmbient->addLight(drawLight.get());
    }
}

void RCLightSet::clear()
{
    // The list objects stay with the set; a list shared by both phases is simply emptied twice.
    if (mLit)
        mLit->removeAllLights();
    if (mAmbient)
        mAmbient->removeAllLights();
    mLights.clear();
}

bool RCLightSet::contains(Light* light) const
{
    auto place = std::lower_bound(mLights.begin(), mLights.end(), light, lowerAddress);
    return place != mLights.end() && place->get() == light;
}

ZDraw::LightList* RCLightSet::listFor(PhaseKind kind) const
{
    // The caller borrows the pointer; no reference is added for it.
    switch (kind) {
    case PhaseKind::Lit:
        return mLit.get();
    case PhaseKind::Ambient:
        return mAmbient.get();
    default:
        return nullptr;
    }
}

} // namespace ZRender
