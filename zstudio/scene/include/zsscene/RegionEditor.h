// The region's editor objects in zsscene: the handler of ZScene::Region and
// ZScene::CRegion, whose page shows the region's box and ticks whether rays hit it; it
// offers the region create tool in the host's tool bar, draws the region's box in the
// viewport (RegionVisualizerImpl) and gives a region the create command made with an
// empty box its first size, a unit cube about its origin. As a scene plug-in it names
// the intersectable attribute. The page's box is watched together with the value of
// the node's box attribute when the page shows one, so that either follows the other.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kRegionBoxKey = "zstudio:scene:RegionBox";
inline constexpr const char* kRegionIntersectableKey = "zstudio:scene:RegionIntersectable";

inline constexpr ZUtils::UUID kRegionHandlerClass = ZUtils::UUID::literal("{7E864830-B62B-11D9-8001-000EA6B57523}");

} // namespace ZStudio
