// The lights of a render context's frames: the frame light set (every enabled light
// registered in the frame), the light set of each renderable key, the device-light
// map back to render lights, and two caches of light sets by combination, so that
// a combination used at least every other frame keeps its device light lists.
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "RCLightSet.h"
#include "zutils/Ptr.h"

namespace ZRender {

class FrameLights {
public:
    // A new device gets a new frame light set and forgets the cached sets.
    void setDevice(ZDraw::Renderer* device);

    // Adds the enabled lights to the frame light set and, with a count above 0,
    // gives the key its light set. The lit list the device should see now is put
    // in `litList`. Fails (raised) for a key that already has a set.
    ZUtils::Result registerLights(ZUtils::Unknown* key, Light** lights, uint32_t count, ZDraw::LightList** litList);

    uint32_t lightCount() const;
    Light* light(uint32_t index) const;
    // The render light of a device light added to the frame light set this frame.
    Light* findByDrawLight(ZDraw::Light* drawLight) const;
    // The key's light set, or null (inline: most entries have no key).
    const RCLightSet* setOf(ZUtils::Unknown* key) const { return key ? findSet(key) : nullptr; }
    // The frame light set's list for the kind of phase.
    ZDraw::LightList* defaultList(PhaseKind kind) const;
    // The list a per-light replay of the light draws with: the list of the light's
    // single-light set (made and cached like any other combination).
    ZDraw::LightList* ownList(Light* light);

    // Switches the caches and empties the frame's registrations.
    void closeFrame();

private:
    const RCLightSet* findSet(ZUtils::Unknown* key) const;
    using Key = std::vector<Light*>;
    using Cache = std::map<Key, std::shared_ptr<RCLightSet>>;

    std::shared_ptr<RCLightSet> findOrMake(const Key& key, Light** lights, uint32_t count);

    ZDraw::Renderer* mDevice = nullptr;
    std::shared_ptr<RCLightSet> mFrameSet;
    std::unordered_map<ZDraw::Light*, Light*> mDrawLights;
    Cache mCaches[2];
    uint32_t mCurrent = 0;
    std::unordered_map<ZUtils::Unknown*, std::shared_ptr<RCLightSet>> mByKey;
    // Keys are held while registered (their address identifies them).
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mKeys;
};

} // namespace ZRender
