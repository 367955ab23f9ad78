// The camera's editor objects in the scene editors' plug-in zsscene: the camera's
// scene handler, which edits ZScene::Camera and ZScene::CCamera, builds the page of
// the camera's interface, one group "Camera" of the lens values (front and back clip,
// the front clip kept at or below the back clip; horizontal and vertical view angle
// shown in degrees; the viewport rectangle; orthographic), each bound to the camera's
// accessors, names the camera's six attributes after those values, and makes the
// camera's gizmo (its model, and its frustum while it is selected); and the interface
// description of ZScene::Camera and the class description of ZScene::CCamera, which
// forward to the handler. The descriptions' class ids are name-based, made once from
// the camera's ids and type names.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

// The keys of the page's values (the names of their widgets in the host).
inline constexpr const char* kCameraFrontClipKey = "zstudio:scene:CameraFrontClip";
inline constexpr const char* kCameraBackClipKey = "zstudio:scene:CameraBackClip";
inline constexpr const char* kCameraHorizontalAngleKey = "zstudio:scene:CameraHorizontalAngle";
inline constexpr const char* kCameraVerticalAngleKey = "zstudio:scene:CameraVerticalAngle";
inline constexpr const char* kCameraViewportKey = "zstudio:scene:CameraViewport";
inline constexpr const char* kCameraOrthographicKey = "zstudio:scene:CameraOrthographic";

inline constexpr ZUtils::UUID kCameraHandlerClass = ZUtils::UUID::literal("{3C1F9732-4D02-11D8-80D0-000D6104A52E}");

} // namespace ZStudio
