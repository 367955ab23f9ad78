// The GL lights (GL_LIGHT0 ...) handed to the device's lights as they are applied: an
// owner per GL light and a free list in first-in, first-out order. A light keeps its
// number and the view generation it loaded its parameters under; it loads them again
// when it gets a new number or the view changed since.
#pragma once

#include <stdint.h>

#include <deque>
#include <vector>

namespace ZDraw {

// What a light keeps of its GL light.
struct LightSlot {
    int32_t number = -1;
    uint32_t generation = 0;
};

class GLLightSlots {
public:
    // `count` GL lights, all free, none owned.
    void reset(uint32_t count);
    // Gives the light a number (taking it from the light that held it last) or keeps
    // its own; whether the light must load its parameters into its GL light. False
    // without a free number: the light is not lit.
    bool allocate(LightSlot& light, uint32_t viewGeneration);
    // The light's number goes to the end of the free list; the owner entry keeps
    // naming the light until the number is taken again.
    void free(LightSlot& light);
    // A light that goes away is named by no owner entry.
    void forget(const LightSlot& light);
    // The light that holds the GL light, or null.
    const LightSlot* owner(uint32_t number) const { return number < mOwners.size() ? mOwners[number] : nullptr; }

private:
    std::vector<LightSlot*> mOwners;
    std::deque<int32_t> mFree;
};

} // namespace ZDraw
