// A light set: one combination of render lights with the two device light lists the
// draw device switches to in one step. The lit list holds the device light of every
// light of the set; the ambient list only those of lights that cast no shadows.
//
// The set holds a reference on each of its lights, so a light dropped by its owner
// stays valid while a set that names it can still be drawn with.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "zdraw/Resources.h"
#include "zrender/Light.h"
#include "zrender/RenderPhases.h"
#include "zutils/Ptr.h"

namespace ZDraw {
class Renderer;
}

namespace ZRender {

class RCLightSet {
public:
    // No lights and no lists.
    RCLightSet() = default;
    RCLightSet(const RCLightSet&) = delete;
    RCLightSet& operator=(const RCLightSet&) = delete;

    // No lights, and two new empty lists of the device (lit first, then ambient).
    static std::shared_ptr<RCLightSet> forDevice(ZDraw::Renderer* device);
    // One light: its device light's list form is the lit list and, when the light
    // casts no shadows, also the ambient list.
    static std::shared_ptr<RCLightSet> forLight(ZDraw::Renderer* device, Light* light);

    // Inserts the light at its place in address order and adds its device light to
    // the lists. kEnd (changing nothing) when the light is already in the set.
    ZUtils::Result addLight(ZDraw::Renderer* device, Light* light);
    // Rebuilds the ambient list from the lights' current shadow flags (a set
    // without an ambient list is left alone).
    void refreshAmbientList(ZDraw::Renderer* device);
    // Empties both lists and forgets the lights.
    void clear();
    bool contains(Light* light) const;

    // The lit list for lit phases, the ambient list for ambient phases, else null.
    ZDraw::LightList* listFor(PhaseKind kind) const;
    ZDraw::LightList* litList() const { return mLit.get(); }
    const std::vector<ZUtils::Ptr<Light>>& lights() const { return mLights; }

private:
    std::vector<ZUtils::Ptr<Light>> mLights;
    ZUtils::Ptr<ZDraw::LightList> mLit;
    ZUtils::Ptr<ZDraw::LightList> mAmbient;
};

} // namespace ZRender
