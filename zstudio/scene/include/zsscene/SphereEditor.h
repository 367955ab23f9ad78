// The sphere's editor objects in zsscene: the handler of ZScene::Sphere and
// ZScene::CSphere, whose page edits the radius, the rings and sections the sphere is
// tessellated into and the shader instance it is drawn with; as a scene plug-in it
// names the radius, rings and sections attributes. The interface description (based
// on ZScene::Node) and the class description have name-based ids.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kSphereRadiusKey = "zstudio:scene:SphereRadius";
inline constexpr const char* kSphereRingsKey = "zstudio:scene:SphereRings";
inline constexpr const char* kSphereSectionsKey = "zstudio:scene:SphereSections";
inline constexpr const char* kSphereShaderKey = "zstudio:scene:SphereShader";

inline constexpr ZUtils::UUID kSphereHandlerClass = ZUtils::UUID::literal("{585500B0-1B19-11DB-AFDA-00FFE4CA8D1F}");

} // namespace ZStudio
