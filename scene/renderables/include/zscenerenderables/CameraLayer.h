// The camera layer ("ZScene::CCameraLayer"): a layer whose rectangle shows the scene a
// camera sits in, as seen through that camera (picture in picture, a 3D object on a
// 2D page). It keeps the camera's scene active and updated while it is shown, loads
// it (and the shader profile) in the background when they are not in memory, and
// converts points between layer space, its local rectangle and the camera's scene
// for picking:
//
//     ZUtils::Ptr<ZScene::CameraLayer> view(ZScene::CCameraLayer::kCLSID);
//     view->setCamera(camera.get());
//     view->setExtent(ZMath::Vec2<float>(400, 300));
//     ...
//     ZMath::Vec2<float> local;
//     view->layerToLocal(ZMath::Vec2<float>(x, y), local);
//     ZMath::Rayf ray;
//     if (view->getPickRay(ZMath::Vec3<float>(local.x, local.y, 0), ray, true) == 0) ...
#pragma once

#include <stdint.h>

#include "zmath/Ray.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/Layer.h"

namespace ZRender {
class ShaderProfile;
}

namespace ZScene {

class CameraLayer;

// The camera's uniform-scaling attribute of a camera layer.
inline constexpr uint32_t kAttrUniformScaling = 0x30029;

// Told about the background load of a camera layer's scene.
class CameraLayerListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(CameraLayerListener, ZUtils::Unknown, "{4B7E2D90-6C1A-4F3B-9E58-2A7C1D0F6B31}");

    // At every update while the load is pending.
    virtual void containerLoading(CameraLayer* layer, uint32_t oid, const ZUtils::UUID& databaseId) = 0;
    // The load was cancelled and no other load is pending.
    virtual void containerLoadCancelled(CameraLayer* layer, uint32_t oid, const ZUtils::UUID& databaseId) = 0;
    // The load finished and the camera now sits in `container`.
    virtual void containerLoaded(CameraLayer* layer, Container* container) = 0;
};

class CameraLayer : public Layer {
public:
    Z_INTERFACE(CameraLayer, Layer, "{842CB890-E911-11D7-9C53-0050DADF7A2A}");

    // The camera with a reference, or null.
    virtual Camera* getCamera() = 0;
    virtual ZUtils::Result setCamera(Camera* camera) = 0;
    // The chosen shader profile with a reference, or null (the scene context's is used).
    virtual ZRender::ShaderProfile* getProfile() = 0;
    virtual ZUtils::Result setProfile(ZRender::ShaderProfile* profile) = 0;
    // Layer space to the local rectangle and back; layerToLocal fails with kFailure
    // before the layer has drawn once.
    virtual ZUtils::Result layerToLocal(const ZMath::Vec2<float>& point, ZMath::Vec2<float>& out) = 0;
    virtual ZUtils::Result localToLayer(const ZMath::Vec2<float>& point, ZMath::Vec2<float>& out) = 0;
    // The ray into the camera's scene through the local point (x, y), starting z along
    // it. 1 without a camera or scene, or (with `clip`) for a point outside the closed
    // local rectangle.
    virtual ZUtils::Result getPickRay(const ZMath::Vec3<float>& point, ZMath::Rayf& out, bool clip) = 0;
    // The scene point on the camera's front clip plane under a local point.
    virtual ZUtils::Result unprojectPoint(const ZMath::Vec2<float>& local, ZMath::Vec3<float>& out) = 0;
    // The local point over a scene point; 1 when it falls outside the closed local
    // rectangle or outside the depth range (0, 1).
    virtual ZUtils::Result projectPoint(const ZMath::Vec3<float>& point, ZMath::Vec2<float>& out) = 0;
    // The scene point moved, at its own depth, under the local point.
    virtual ZUtils::Result unprojectAtDepth(const ZMath::Vec3<float>& point, const ZMath::Vec2<float>& local,
                                            ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result setUniformScaling(bool uniform) = 0;
    virtual bool getUniformScaling() = 0;
    // Listeners are not counted. kInvalidData for null, kFailure when present already.
    virtual ZUtils::Result addListener(CameraLayerListener* listener) = 0;
    // kFailure when absent.
    virtual ZUtils::Result removeListener(CameraLayerListener* listener) = 0;
};

struct CCameraLayer {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{BC7F2110-E84F-11D7-9C53-0050DADF7A2A}");
};

} // namespace ZScene
