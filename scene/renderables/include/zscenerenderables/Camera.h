// The camera node: a viewpoint placed by its parent's world matrix, looking along its
// local +z axis, with the viewing volume of its lens (front and back clip, view
// angles, frustum rectangle, orthographic switch). It sets view and projection on a
// draw device and remembers the container it shows, for the camera layer.
//
//     ZUtils::Ptr<ZScene::Camera> camera(ZScene::CCamera::kCLSID);
//     camera->setInput(ZScene::kAttrWorldMatrix, 0, transform, ZScene::kAttrWorldMatrix, 0);
//     camera->applyToRenderer(device, ZMath::Vec2<float>(width, height), true);
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zutils/UUID.h"
#include "zutils/WorkQueue.h"

namespace ZDraw {
class Renderer;
}

namespace ZScene {

// The camera's attributes (and the front clip, kAttrFrontClip).
inline constexpr uint32_t kAttrBackClip = 0x30011;
inline constexpr uint32_t kAttrHAngle = 0x30012;
inline constexpr uint32_t kAttrVAngle = 0x30013;
inline constexpr uint32_t kAttrFrustumScreen = 0x30022;
inline constexpr uint32_t kAttrOrthographic = 0x30023;

class Camera : public Node {
public:
    Z_INTERFACE(Camera, Node, "{762FE0DB-DD27-11D7-A8BA-000D6104A52E}");
    using Node::getContainer;

    virtual float getFrontClip() = 0;
    virtual float getBackClip() = 0;
    virtual float getHAngle() = 0;
    virtual float getVAngle() = 0;
    // (minX, minY, maxX, maxY) on the front clip plane, or the orthographic view.
    virtual ZUtils::Result getFrustumScreen(ZMath::Box2f& out) = 0;
    virtual bool isOrthographic() = 0;
    virtual float getScreenScale() = 0;
    virtual ZUtils::Result setFrontClip(float distance) = 0;
    virtual ZUtils::Result setBackClip(float distance) = 0;
    virtual ZUtils::Result setHAngle(float radians) = 0;
    virtual ZUtils::Result setVAngle(float radians) = 0;
    virtual ZUtils::Result setFrustumScreen(const ZMath::Box2f& frustum) = 0;
    virtual ZUtils::Result setOrthographic(bool orthographic) = 0;
    // Sets the device's view and projection for a target of that extent.
    virtual ZUtils::Result applyToRenderer(ZDraw::Renderer* device, const ZMath::Vec2<float>& extent, bool uniform) = 0;
    virtual ZUtils::Result getWorldMatrix(ZMath::Matrix4f& out) = 0;
    virtual ZUtils::Result getViewMatrix(ZMath::Matrix4f& out) = 0;
    virtual ZUtils::Result getProjectionMatrix(ZMath::Matrix4f& out, const ZMath::Vec2<float>& extent,
                                               const ZMath::Vec2<float>& bufferScale, bool uniform) = 0;
    // The container the camera shows: at once, or *pending receives the load to
    // watch on the background work queue. kFailure without one.
    virtual ZUtils::Result getContainer(Container** out, ZUtils::WorkItem** pending) = 0;
    // The shown container's stored reference; kFailure when it is not stored.
    virtual ZUtils::Result getContainerRef(uint32_t& oid, ZUtils::UUID& databaseId) = 0;
};

struct CCamera {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{762FE0DC-DD27-11D7-A8BA-000D6104A52E}");
};

} // namespace ZScene
