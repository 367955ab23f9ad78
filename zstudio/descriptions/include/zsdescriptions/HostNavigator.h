// The editor host's camera navigator (kCameraNavigatorClass, one per view): it moves a
// camera of a view with the mouse. A drag of the first button orbits the camera about
// the point it looks at, a drag of the middle button (or of the first with Shift)
// pans, and the wheel zooms: a perspective camera moves towards the point it looks at
// (the zoom limits bound that distance), an orthographic one scales its frustum
// rectangle (the limits bound the pixels per scene unit). The camera is placed by the
// transform its world matrix is bound to; a camera bound to none is not moved. After
// each change the navigator sends, from itself, kCameraMovedMessage or
// kZoomChangedMessage, then kRedrawMessage.
//
//     ZUtils::Ptr<ZStudio::CameraNavigator> navigator(ZStudio::kCameraNavigatorClass);
//     navigator->setCamera(camera);
//     navigator->setZoomLimits(0.0025f, 250000.0f);
//     navigator->setViewportRect(0, 0, width, height);
//     navigator->setEnabled(true);
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Camera;
}

namespace ZStudio {

inline constexpr uint32_t kCameraMovedMessage = 0x50013;
inline constexpr uint32_t kZoomChangedMessage = 0x50014;
inline constexpr uint32_t kRedrawMessage = 0x50015;

class CameraNavigator : public ZUtils::Unknown {
public:
    Z_INTERFACE(CameraNavigator, ZUtils::Unknown, "{3D698E74-519C-4EC9-ABBA-66618734777D}");
    // The camera moved (held with a reference); null moves none.
    virtual ZUtils::Result setCamera(ZScene::Camera* camera) = 0;
    // The bounds of the zoom (both above 0, the minimum not above the maximum; else
    // 0x80000003 and the limits stay).
    virtual ZUtils::Result setZoomLimits(float minimum, float maximum) = 0;
    // The view's rectangle in pixels, which maps drags to scene distances.
    virtual ZUtils::Result setViewportRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // A navigator not enabled leaves the mouse alone (it is enabled at first).
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual bool isEnabled() = 0;
};

inline constexpr ZUtils::UUID kCameraNavigatorClass = ZUtils::UUID::literal("{94C2EDBC-3CA1-4C99-835B-E30247A37A58}");

} // namespace ZStudio
