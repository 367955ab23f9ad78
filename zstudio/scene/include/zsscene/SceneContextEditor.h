// The scene context's editor objects in zsscene: the handler of ZScene::SceneContext
// and ZScene::CSceneContext ("A starting point for rendering within the scene."),
// whose page edits the coordinate range (two floats from (0, 0) to (10000, 10000)),
// the render node and the shader profile, and lists its simulation centres and its
// update nodes (an object choice adds a node, a button removes the selected one, each
// one undo step); and the interface and class descriptions, whose class ids are
// name-based. Each list's row (kSceneContextSimulationCentersRow,
// kSceneContextUpdateNodesRow) holds the list "nodes", the choice "add" and the button
// "remove". Each change is a stored action (kSceneContextAddRemoveActionClass) that
// names the context and the node by entry key, kept in the project archive.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kSceneContextCoordinateRangeKey = "zstudio:scene:SceneContextCoordinateRange";
inline constexpr const char* kSceneContextRenderNodeKey = "zstudio:scene:SceneContextRenderNode";
inline constexpr const char* kSceneContextShaderProfileKey = "zstudio:scene:SceneContextShaderProfile";
inline constexpr const char* kSceneContextSimulationCentersRow = "zstudio:scene:SceneContextSimulationCenters";
inline constexpr const char* kSceneContextUpdateNodesRow = "zstudio:scene:SceneContextUpdateNodes";

inline constexpr ZUtils::UUID kSceneContextHandlerClass =
    ZUtils::UUID::literal("{C509CDF3-DC19-11D9-8001-000EA6B57523}");
// The stored action that adds a node to a list or removes it.
inline constexpr ZUtils::UUID kSceneContextAddRemoveActionClass =
    ZUtils::UUID::literal("{5C11CEF0-2001-11DD-A3E9-00FFF7E4FA55}");

} // namespace ZStudio
