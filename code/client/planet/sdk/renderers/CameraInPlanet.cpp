#include "CameraInPlanet.h"

#include "zmath/Matrix.h"
#include "zscene/Node.h"
#include "zscenerenderables/Camera.h"
#include "zshell/Attribute.h"

namespace HV {

namespace {

// The matrix value of a node's attribute.
bool attributeMatrix(ZScene::Node* node, uint32_t id, uint32_t slot, ZMath::Matrix4f& out)
{
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (!node || ZUtils::failed(attributes.query(node)) || !attributes ||
        ZUtils::failed(attributes->getAttribute(id, slot, attribute.put())) || !attribute)
        return false;
    const ZMath::Matrix4f* matrix = attribute->getMatrix4f();
    if (!matrix)
        return false;
    out = *matrix;
    return true;
}

} // namespace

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
    ZUtils::Ptr<ZScene::Node> planetNode, source;
    uint32_t sourceId = 0, sourceSlot = 0;
    if (ZUtils::succeeded(planetNode.query(planet)) && planetNode &&
        ZUtils::succeeded(planetNode->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &sourceId, &sourceSlot)))
        attributeMatrix(source.get(), sourceId, sourceSlot, world);
    ZMath::Matrix4f inverse;
    inverse.invert(world);
    out = (ZMath::Vec4f(cameraWorld.position(), 1.0f) * inverse).xyz();
    return true;
}

} // namespace HV
