// The viewing volume of a camera: clip distances, view angles, the frustum rectangle
// on the front clip plane kept in step with the angles, the orthographic switch, and
// the projection and view matrices made from them (row vectors, translation in the
// last row; the camera looks along +z, depth 0 at the front plane, 1 at the back).
#pragma once

#include "zmath/Matrix.h"
#include "zmath/Vector.h"

namespace ZScene {

struct CameraFrustum {
    float minX, minY, maxX, maxY;
};

class CameraLens {
public:
    // The front clip never goes below this once the frustum is derived.
    static constexpr float kMinFrontClip = 0.00001f;

    // Front clip 0.3, back clip 100, both angles 2·atan2(0.2, 0.3), frustum derived.
    CameraLens();

    float frontClip = 0.3f;
    // 0 or less: no back plane.
    float backClip = 100.0f;
    float hAngle;
    float vAngle;
    CameraFrustum frustum{};
    bool orthographic = false;
    // Half the rectangle's width over the front clip; 1 when orthographic.
    float screenScale = 1.0f;

    // After a change of the front clip or an angle (nothing while orthographic).
    void frustumFromAngles();
    // After a change of the frustum rectangle (nothing while orthographic).
    void anglesFromFrustum();
    // After a change of the orthographic switch.
    void orthographicChanged();

    // The projection for an extent (w, h) and a buffer scale; with `uniform` the
    // larger pixel dimension keeps its angle and the other is cropped.
    ZMath::Matrix4f projection(const ZMath::Vec2<float>& extent, const ZMath::Vec2<float>& bufferScale,
                               bool uniform) const;
};

// The view matrix of a camera placed by `world`: its affine inverse.
ZMath::Matrix4f cameraViewMatrix(const ZMath::Matrix4f& world);

} // namespace ZScene
