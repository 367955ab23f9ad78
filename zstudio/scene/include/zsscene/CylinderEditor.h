// The cylinder's and the dummy's editor objects in zsscene: the handler of
// ZScene::Cylinder and ZScene::CCylinder, whose page edits the radius, the rings and
// sections the cylinder is tessellated into and the shader it is drawn with; the
// interface description of ZScene::Cylinder (based on ZScene::Node) and the class
// descriptions of ZScene::CCylinder and ZScene::CDummy. The dummy has no handler: its
// class description carries its own name, description and icon.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kCylinderRadiusKey = "zstudio:scene:CylinderRadius";
inline constexpr const char* kCylinderRingsKey = "zstudio:scene:CylinderRings";
inline constexpr const char* kCylinderSectionsKey = "zstudio:scene:CylinderSections";
inline constexpr const char* kCylinderShaderKey = "zstudio:scene:CylinderShader";

inline constexpr ZUtils::UUID kCylinderHandlerClass = ZUtils::UUID::literal("{618EB7F0-2786-11DB-AFDA-00FFE4CA8D1F}");

} // namespace ZStudio
