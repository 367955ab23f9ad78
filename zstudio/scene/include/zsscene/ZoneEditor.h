// The zone's editor objects in zsscene: the handler of ZScene::Zone and ZScene::CZone
// ("Logically groups a portion of the scene graph"), whose page edits the simulation
// radius; as a scene plug-in it names the zone's simulation-radius attribute, as a
// camera-view plug-in it lists the zone's own nodes for a view of the zone, and as a
// lifetime plug-in it runs the host's zone command (kZoneCreatedCommand, in
// zsdescriptions/HostEntries.h) on a zone that the host has just made. The interface
// description (based on ZScene::Container) and the class description have name-based
// ids.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kZoneSimRadiusKey = "zstudio:scene:ZoneSimRadius";

inline constexpr ZUtils::UUID kZoneHandlerClass = ZUtils::UUID::literal("{3C1F9733-4D02-11D8-80D0-000D6104A52E}");
// The bit of the made message's flag word (kFlagsField) that says the host made it.
inline constexpr uint32_t kMadeByHostFlag = 0x20;

} // namespace ZStudio
