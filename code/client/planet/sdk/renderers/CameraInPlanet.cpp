/*
 * Finds the camera through the planet's scene node and carries its world position into the
 * planet's space; the output is written only at the end, once each lookup has succeeded.
 */
#include "CameraInPlanet.h"

#include "zmath/Matrix.h"
#include "zscene/Node.h"
#include "zscenehelp/WorldMatrix.h"
#include "zscenerenderables/Camera.h"

namespace HV {

bool cameraInPlanet(Planet* planet, ZMath::Vec3<float>& out)
{
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<ZScene::Camera> camera;
    ZMath::Matrix4f cameraWorld;
    if (!planet || ZUtils::failed(planet->getCamera(node.put())) || !node || ZUtils::failed(camera.query(node.get())) ||
        !camera || ZUtils::failed(camera->getWorldMatrix(cameraWorld)))
        return false;
    // The planet's world matrix: the value of what its world-matrix input is bound to.
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    ZScene::inputWorldMatrixOf(planet, world);
    ZMath::Matrix4f inverse;
    inverse.invert(world);
    // The w of 1 makes the translation count: with the planet moved to x = 100, a camera at x =
    // 150 comes out at 50.
    out = (ZMath::Vec4f(cameraWorld.position(), 1.0f) * inverse).xyz();
    return true;
}

} // namespace HV
