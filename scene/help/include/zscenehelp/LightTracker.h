// The light tracker: the overlap bookkeeping of a renderable that scene lights reach.
// Every light that starts overlapping the renderable is collected (once per overlap, so
// a light that overlaps twice is kept twice until both overlaps end) and forgotten when
// the overlap ends; the renderable hands the collected lights to the render context
// when it schedules itself:
//
//     class LampshadeImpl final
//         : public ZScene::LightTracker<ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<
//               ZScene::Node, ZScene::Cloneable, ZRender::Renderable, ZScene::Overlappable>>> {
//         ZUtils::Result scheduleRender(ZRender::RenderContext* context, ...) override
//         {
//             registerLights(context, mPieceKey);    // the key its pieces are queued with
//             return context->queueRenderable(this, phase, 0, mPieceKey, flags, 0);
//         }
//     };
//
// `Impl` is the class's component base; it lists ZScene::Overlappable among its
// interfaces.
#pragma once

#include <stdint.h>

#include <vector>

#include "zrender/Light.h"
#include "zscene/Node.h"

namespace ZRender {
class RenderContext;
}

namespace ZScene {

// The part of LightTracker that does not depend on the object's interfaces.
class LightTrackerCore {
public:
    LightTrackerCore() = default;
    LightTrackerCore(const LightTrackerCore&) = delete;
    LightTrackerCore& operator=(const LightTrackerCore&) = delete;
    ~LightTrackerCore();

    // Keeps `other` (counted) when it is a light; the result of asking it for the
    // light interface.
    ZUtils::Result trackLight(Overlappable* other);
    // Forgets the first entry of the light `other` is.
    void untrackLight(Overlappable* other);
    // Hands the collected lights to the context under `key` ((key, none, 0) when there
    // are none). The context's failure, or 0.
    ZUtils::Result registerLights(ZRender::RenderContext* context, ZUtils::Unknown* key);
    // The collected lights (each entry holds one reference).
    const std::vector<ZRender::Light*>& trackedLights() const { return mLights; }

private:
    std::vector<ZRender::Light*> mLights;
};

template <class Impl>
class LightTracker : public Impl, public LightTrackerCore {
public:
    using Impl::Impl;

    ZUtils::Result trackOverlap(Overlappable* other) override { return trackLight(other); }
    ZUtils::Result untrackOverlap(Overlappable* other) override
    {
        untrackLight(other);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kNotImplemented; }
    // Lights find the renderables: the renderable takes no part in foreign searches.
    bool getOverlaps() override { return false; }
};

} // namespace ZScene
