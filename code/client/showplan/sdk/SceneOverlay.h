// What the elements that draw over the scene share: the zone that the Screen's scene
// context renders, with the context's extent, the link of a layer to that zone's root,
// and the element base that shows one layer in that zone while the element runs.
#pragma once

#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zscene/Zone.h"
#include "zsshowplanbase/StandardElementBase.h"
#include "zutils/Ptr.h"

namespace HV {

struct OverlayZone {
    ZUtils::Ptr<ZScene::Zone> zone;
    // The scene context's extent: the size of the 2D layer space.
    ZMath::Vec2<float> extent{0, 0};
};

// The Screen's scene context's render node as a zone; false when the Screen has no scene
// context, the context no render node or the node is not a zone.
bool findOverlayZone(OverlayZone& out);

// The extent of the Screen's scene context; false without one.
bool sceneExtent(ZMath::Vec2<float>& out);

// Binds the layer's matrix to the world matrix of the zone's root.
void linkToRoot(ZScene::Zone* zone, ZScene::Node* layer);

// A taggable plan element of the interface I that, while it runs, shows one layer of
// type Layer in the overlay zone; its duration is set by hand.
template <class I, class Layer>
class OverlayElement
    : public ZShowPlan::StandardElementBase<
          ZShowPlan::TaggableElementBase<ZShowPlan::TaggableElement, I, ZIO::Persistent,
                                         ZShowPlan::TimeElementExecutorFactory, ZShowPlan::TimeElementExecutor>> {
public:
    explicit OverlayElement(ZUtils::Unknown* outer) : OverlayElement::StandardElementBase(outer)
    {
        this->mCore.allowSetDuration(true);
    }

    // Both build the layer and show it for the plan time (the start connector's time
    // for `start`); kFailure, with no layer, when the screen shows no zone.
    ZUtils::Result resume(ZShowPlan::Time time) override { return startWithTime(time); }
    ZUtils::Result start() override { return startWithTime(this->mCore.startTime()); }
    // Takes the layer out of the zone (nothing without one); 0.
    ZUtils::Result stop() override
    {
        if (!mLayer)
            return ZUtils::kSuccess;
        if (mZone)
            mZone->removeNode(mLayer.get());
        mLayer = nullptr;
        return ZUtils::kSuccess;
    }

protected:
    virtual ZUtils::Result startWithTime(ZShowPlan::Time time) = 0;

    ZUtils::Ptr<Layer> mLayer;
    ZUtils::Ptr<ZScene::Zone> mZone;
};

} // namespace HV
