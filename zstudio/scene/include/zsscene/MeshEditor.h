// The mesh's editor objects in zsscene: the handler of ZScene::Mesh and ZScene::CMesh,
// whose page lists the mesh's mesh data (any mesh data of the database added with "+",
// a new one made with "<create new object>", one removed from its row's menu; each one
// undo step) and picks its override state block. Its visualiser shows the mesh data a
// person could not otherwise see or pick (sdk/MeshVisualizer.h); as a parent plug-in it
// puts mesh data dropped on a mesh into the mesh. The interface description (based on
// ZScene::Node) and the class description have name-based ids.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kMeshStateBlockKey = "zstudio:scene:MeshStateBlock";
// The object name of the mesh data list's box on the page.
inline constexpr const char* kMeshDataRow = "meshDataList";

inline constexpr ZUtils::UUID kMeshHandlerClass = ZUtils::UUID::literal("{3C1F9735-4D02-11D8-80D0-000D6104A52E}");

} // namespace ZStudio
