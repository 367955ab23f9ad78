// The level's editor objects in zsscene: the handler of ZScene::Level and
// ZScene::CLevel, whose page edits the loading radius and lists the level's member
// zones in level order (read-only: a level's zones come with its export). The
// interface description (based on ZScene::Zone) and the class description have
// name-based ids.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kLevelLoadingRadiusKey = "zstudio:scene:LevelLoadingRadius";
// The object name of the zone list's box on the page.
inline constexpr const char* kLevelZonesRow = "zoneList";

inline constexpr ZUtils::UUID kLevelHandlerClass = ZUtils::UUID::literal("{634D838F-7CF7-11DA-A335-00FFF9E3870F}");

} // namespace ZStudio
