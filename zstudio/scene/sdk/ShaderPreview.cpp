/*
 * Builds the scene behind the shader preview and starts its first drawing. The control only
 * carries the entry; the handler's constructor takes it from there, asks it for the shader, builds
 * the scene once and then calls update. Objects get their place by hanging below a transform,
 * which itself hangs below the zone's root.
 */
#include "ShaderPreview.h"

#include "zmath/Vector.h"
#include "zrender/Light.h"
#include "zrender/Shader.h"
#include "zscene/Lights.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/CameraLayer.h"
#include "zscenerenderables/Primitives.h"
#include "zsdescriptions/HostEntries.h"
#include "zsscene/ShaderEditor.h"

namespace ZStudio {

namespace {

// The layer space of the preview: the camera layer covers it whole.
constexpr float kLayerSide = 640.0f;

// Places `node` under `parent` (its parent-transform input bound to the parent's world
// matrix) and adds it to the zone.
void placeUnder(ZScene::Container* zone, ZScene::Node* parent, ZScene::Node* node)
{
    node->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0);
    zone->addNode(node);
}

// Returns null when no transform can be made, so callers test the result before hanging anything
// below it.
ZUtils::Ptr<ZScene::Transform> placement(ZScene::Container* zone, ZScene::Node* parent,
                                         const ZMath::Vec3<float>& position)
{
    ZScene::CTransform transform;
    if (transform) {
        transform->setPosition(position);
        placeUnder(zone, parent, transform.get());
    }
    return transform;
}

// The entry of the control, when it is the shader's render control.
Entry* renderControlEntry(Control* control)
{
    // A null control, or one of another class, gives a null entry.
    auto* render = dynamic_cast<ShaderRenderControl*>(control);
    return render ? render->entry() : nullptr;
}

} // namespace

ShaderRenderControl::ShaderRenderControl(ControlDesc* description, Entry* entry)
    : ForwardingControl(description), mEntry(entry)
{}

ShaderRenderHandlerImpl::ShaderRenderHandlerImpl(ZUtils::Unknown*, Control* control)
    : PreviewHandler(control, renderControlEntry(control), kShaderRenderName, static_cast<int>(kShaderPreviewSide),
                     static_cast<int>(kShaderPreviewSide))
{
    // The base class already holds the entry at this point. The scene must be built before update
    // asks for a drawing of it.
    ZUtils::Ptr<ZRender::Shader> shader = entryObject<ZRender::Shader>(entry());
    buildScene(shader.get());
    update();
}

void ShaderRenderHandlerImpl::buildScene(ZUtils::Unknown* shader)
{
    ZUtils::Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    ZUtils::Ptr<ZScene::Node> root;
    if (!zone || ZUtils::failed(zone->getRoot(root.put())) || !root)
        return;
    mZone = zone;
    ZUtils::Ptr<ZScene::Sphere> sphere(ZScene::CSphere::kCLSID);
    ZUtils::Ptr<ZRender::Shader> surface;
    if (sphere) {
        sphere->setRadius(1.0f);
        // A missing shader, or an object that is not one, leaves the sphere without setShader but
        // still in the scene.
        if (shader && ZUtils::succeeded(surface.query(shader)))
            sphere->setShader(surface.get());
        placeUnder(zone.get(), root.get(), sphere.get());
    }
    ZUtils::Ptr<ZScene::Transform> cameraPlacement = placement(zone.get(), root.get(), {0.0f, 0.0f, -2.0f});
    ZUtils::Ptr<ZScene::Camera> camera(ZScene::CCamera::kCLSID);
    if (camera && cameraPlacement)
        placeUnder(zone.get(), cameraPlacement.get(), camera.get());
    ZUtils::Ptr<ZScene::Transform> lightPlacement = placement(zone.get(), root.get(), {4.0f, 4.0f, -4.0f});
    ZScene::CLight light;
    ZUtils::Ptr<ZScene::Node> lightNode;
    if (light && lightPlacement && ZUtils::succeeded(lightNode.query(light.get()))) {
        // The light is sqrt(4*4 + 4*4 + 4*4), about 6.93, from the sphere's centre. The far side
        // of the unit sphere is then about 7.93 away, within the range of 9.
        light->setRange(9.0f);
        light->setColor(1.0f, 1.0f, 1.0f);
        placeUnder(zone.get(), lightPlacement.get(), lightNode.get());
    }
    ZUtils::Ptr<ZScene::CameraLayer> layer(ZScene::CCameraLayer::kCLSID);
    if (!layer)
        return;
    // The origin 0.5 makes the position the layer's centre: 320 - 0.5 * 640 = 0 and 320 + 0.5 *
    // 640 = 640, so the layer spans the whole side.
    layer->setPosition({kLayerSide / 2.0f, kLayerSide / 2.0f});
    layer->setExtent({kLayerSide, kLayerSide});
    layer->setOrigin({0.5f, 0.5f});
    layer->setCamera(camera.get());
    setScene(layer.get(), kLayerSide, kLayerSide);
}

} // namespace ZStudio
