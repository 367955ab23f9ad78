// The camera's gizmo in the tools viewports: a small wire model of a camera (always
// drawn), a solid model of the same size that a click picks, and, while the camera is
// selected in the host, its view frustum from the front to the back clip plane. The
// parts follow the camera's transform; the frustum appears and goes as the selection
// changes.
#pragma once

#include <stdint.h>

#include <vector>

#include "SelectionVisualizerBase.h"
#include "zsframework/GizmoParts.h"

namespace ZStudio::StdObjCameraHelpers {

// The wire model (86 segments) and the solid model (48 triangles), in the camera's
// own coordinates (x right, y up, z along the view).
const std::vector<GizmoSegment>& cameraWireModel();
const std::vector<GizmoTriangle>& cameraSolidModel();

class CameraVisualizerImpl final : public SelectionVisualizerBase {
public:
    static constexpr uint32_t kFrustumPart = 0;
    static constexpr uint32_t kWirePart = 1;
    static constexpr uint32_t kSolidPart = 2;
    // The line drawing option and thickness of the frustum, the option of the model.
    static constexpr int32_t kFrustumOption = 1;
    static constexpr float kFrustumSetting = 0.005f;
    static constexpr int32_t kModelOption = 0;

    CameraVisualizerImpl();

    ZUtils::Result setEntry(Entry* entry) override;
    bool updatePart(uint32_t index, GizmoPart* part) override;

private:
    bool buildFrustum(GizmoPart* part);
};

} // namespace ZStudio::StdObjCameraHelpers
