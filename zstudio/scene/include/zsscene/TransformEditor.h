// The transform's editor objects in zsscene: the handler of ZScene::Transform and
// ZScene::CTransform, whose page shows the position, the orientation (as a quaternion
// and as three angles in degrees) and the scale in the coordinate system chosen on the
// page: the transform's parent space ("Local"), world space ("World"), or the space of
// the host's origin entry ("Origin: " and its name). The choice is one setting for the
// whole process, shared by every transform page and stored nowhere; choosing refreshes
// every open transform page. As a scene plug-in the handler offers five attribute
// descriptions (position, orientation, scale, local and world matrix) by which the
// host names and edits the transform's attributes. The interface and class
// descriptions have name-based ids.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kTransformCoordSystemKey = "zstudio:scene:TransformCoordSystem";
inline constexpr const char* kTransformPositionKey = "zstudio:scene:TransformPosition";
inline constexpr const char* kTransformOrientationKey = "zstudio:scene:TransformOrientation";
inline constexpr const char* kTransformEulerOrientationKey = "zstudio:scene:TransformEulerOrientation";
inline constexpr const char* kTransformScaleKey = "zstudio:scene:TransformScale";
inline constexpr const char* kTransformMatrixKey = "zstudio:scene:TransformMatrix";
inline constexpr const char* kTransformWorldMatrixKey = "zstudio:scene:TransformWorldMatrix";

inline constexpr ZUtils::UUID kTransformHandlerClass = ZUtils::UUID::literal("{3C1F9734-4D02-11D8-80D0-000D6104A52E}");

// The coordinate systems of the pages.
enum TransformCoordinates : uint32_t { kLocalCoordinates = 0, kWorldCoordinates = 1, kOriginCoordinates = 2 };

} // namespace ZStudio
