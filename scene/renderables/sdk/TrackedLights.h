// The lights that overlap a drawing node, tracked for it by the scene's pair tracker
// (Overlappable::trackOverlap / untrackOverlap) and registered with the render context
// for the node's parts.
#pragma once

#include <vector>

#include "zrender/Light.h"
#include "zrender/RenderContext.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZScene {

class TrackedLights {
public:
    // Objects that are not lights are ignored.
    void track(Overlappable* other);
    void untrack(Overlappable* other);
    // The lights, registered for the parts drawn with `key` as their context.
    void registerWith(ZRender::RenderContext* context, ZUtils::Unknown* key) const;

private:
    std::vector<ZUtils::Ptr<ZRender::Light>> mLights;
};

} // namespace ZScene
