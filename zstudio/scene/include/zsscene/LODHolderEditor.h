// The level-of-detail holder's editor objects in zsscene: the handler of
// ZScene::LODHolder and ZScene::CLODHolder, whose page edits the transition time, the
// box and the resident level count (at most the number of levels) and, for the level
// chosen in its "Level" row, that level's node and transition distance. "+" adds a
// level at the end holding a new dummy node and the remove button takes the last level
// out, each one undo step that puts back exactly what it changed. As a scene plug-in
// it names the transition time and resident level count attributes.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kLODHolderTransitionTimeKey = "zstudio:scene:LODHolderTransitionTime";
inline constexpr const char* kLODHolderBoxKey = "zstudio:scene:LODHolderBox";
inline constexpr const char* kLODHolderResidentLevelCountKey = "zstudio:scene:LODHolderResidentLevelCount";
inline constexpr const char* kLODHolderLevelNodeKey = "zstudio:scene:LODHolderLevelNode";
inline constexpr const char* kLODHolderLevelTransitionDistanceKey = "zstudio:scene:LODHolderLevelTransitionDistance";
// The object name of the "Level" row: its choice box "levels" and buttons "add" and
// "remove".
inline constexpr const char* kLODHolderLevelRow = "lodHolderLevel";

inline constexpr ZUtils::UUID kLODHolderHandlerClass = ZUtils::UUID::literal("{3C1F9739-4D02-11D8-80D0-000D6104A52E}");

} // namespace ZStudio
