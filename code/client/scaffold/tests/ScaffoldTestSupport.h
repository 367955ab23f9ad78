// Fixtures of the scaffold tests: zones made by class id, bodies (invertible transforms)
// hung on each other, updates of a zone outside a frame, world positions, the nodes a
// zone lists and the node order of its node list.
#pragma once

#include <string>
#include <vector>

#include "InvertibleZoneImpl.h"
#include "scaffold/Invertible.h"
#include "zmath/Vector.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zutils/Ptr.h"

namespace ScaffoldTest {

ZUtils::Ptr<ZScene::Zone> makeZone();
// A body placed at `position` relative to `parent` (none: hangs on nothing), added to
// the zone when one is given.
ZUtils::Ptr<ZScene::Transform> makeBody(ZScene::Zone* zone, ZScene::Node* parent, const ZMath::Vec3<float>& position);
// Updates every node of the zone once, as a forced update outside the frame loop does.
void updateAll(ZScene::Zone* zone);
// One frame of the zone: an update with the frame number, time step and source given.
// Whether the zone asks for another update.
bool updateFrame(ZScene::Zone* zone, uint32_t frame, float timeStep = 0.0f, ZUtils::Unknown* source = nullptr);
ZMath::Vec3<float> worldPosition(ZUtils::Unknown* node);
ZUtils::Ptr<HV::Invertible> attachmentOf(ZUtils::Unknown* node);
HV::InvertibleZoneImpl* zoneImpl(ZScene::Zone* zone);
// The nodes the zone lists, in order.
std::vector<ZUtils::Ptr<ZScene::Node>> nodesOf(ZScene::Zone* zone);
// The index in `nodes` of each node of the zone's dependency order (-1 for others).
std::vector<int> dependencyOrder(ZScene::Zone* zone, const std::vector<ZScene::Node*>& nodes);

} // namespace ScaffoldTest
