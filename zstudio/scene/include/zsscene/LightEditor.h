// The lights' editor objects in zsscene: the handler of ZScene::AmbientLight with
// ZScene::CAmbientLight, whose page edits its colour, and the handlers of ZRender::Light
// with ZScene::CLight and of ZRender::SpotLight with ZScene::CSpotLight, whose pages
// edit the light's switch, colour, range, intensities and shadows (and the spot's inner
// and outer angles, kept in radians and shown in degrees, the inner never above the
// outer) and which are the lights' visualiser plug-ins. A
// light's visualiser draws three gizmo parts over the light: its range (axes and three
// circles of the range's radius; for a spot light its cone out to the range), shown
// only while the light is selected, and a marker octahedron of size 0.2 as lines and
// as a mesh to pick.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kAmbientLightColorKey = "zstudio:scene:AmbientLightColor";
inline constexpr const char* kLightEnabledKey = "zstudio:scene:LightEnabled";
inline constexpr const char* kLightColorKey = "zstudio:scene:LightColor";
inline constexpr const char* kLightShadowsKey = "zstudio:scene:LightShadows";
inline constexpr const char* kLightRangeKey = "zstudio:scene:LightRange";
inline constexpr const char* kLightIntensityOriginKey = "zstudio:scene:LightIntensityOrigin";
inline constexpr const char* kLightIntensityRangeKey = "zstudio:scene:LightIntensityRange";
inline constexpr const char* kSpotLightMinAngleKey = "zstudio:scene:SpotLightMinAngle";
inline constexpr const char* kSpotLightMaxAngleKey = "zstudio:scene:SpotLightMaxAngle";

inline constexpr ZUtils::UUID kAmbientLightHandlerClass =
    ZUtils::UUID::literal("{E9EC0970-EF2E-11DB-AB63-0010C64F1AAE}");
inline constexpr ZUtils::UUID kLightHandlerClass = ZUtils::UUID::literal("{7E864825-B62B-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kSpotLightHandlerClass = ZUtils::UUID::literal("{7E864826-B62B-11D9-8001-000EA6B57523}");

} // namespace ZStudio
