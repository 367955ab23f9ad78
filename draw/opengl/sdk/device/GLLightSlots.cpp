/*
 * Hands out a fixed pool of GL light numbers, the one freed longest ago first. The free list and
 * the owner entries change together with the number stored in each light's slot.
 */
#include "GLLightSlots.h"

#include <algorithm>

namespace ZDraw {

void GLLightSlots::reset(uint32_t count)
{
    mOwners.assign(count, nullptr);
    mFree.clear();
    for (uint32_t i = 0; i < count; ++i)
        mFree.push_back(int32_t(i));
}

bool GLLightSlots::allocate(LightSlot& light, uint32_t viewGeneration)
{
    if (light.number < 0) {
        if (mFree.empty())
            return false;
        const int32_t number = mFree.front();
        mFree.pop_front();
        if (LightSlot* previous = mOwners[size_t(number)]; previous && previous != &light)
            previous->number = -1;
        mOwners[size_t(number)] = &light;
        light.number = number;
        light.generation = viewGeneration;
        return true;
    }
    auto listed = std::find(mFree.begin(), mFree.end(), light.number);
    if (listed != mFree.end())
        mFree.erase(listed);
    // Number and view generation both unchanged: what the GL light holds still applies, so nothing
    // is loaded.
    if (light.generation == viewGeneration)
        return false;
    light.generation = viewGeneration;
    return true;
}

void GLLightSlots::free(LightSlot& light)
{
    if (light.number < 0)
        return;
    mFree.push_back(light.number);
    light.number = -1;
}

void GLLightSlots::forget(const LightSlot& light)
{
    // Goes through the whole table because free leaves the old entry behind, so a light can be
    // named under a number it no longer has.
    for (LightSlot*& owner : mOwners)
        if (owner == &light)
            owner = nullptr;
}

} // namespace ZDraw
