// What the elements that draw over the scene share: the zone that the Screen's scene
// context renders, with the context's extent, and the link of a layer to that zone's
// root.
#pragma once

#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zscene/Zone.h"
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

} // namespace HV
