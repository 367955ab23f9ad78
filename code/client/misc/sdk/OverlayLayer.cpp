/*
 * Builds a screen overlay in steps that the caller chains: the scene lookup yields a zone and an
 * extent, the shader and layer functions make the parts, and the last two hang the layer in the
 * zone. The functions keep no state of their own. What they create goes back in owning pointers,
 * and a lookup or creation that fails shows as false or null.
 */
#include "OverlayLayer.h"

#include "zrender/Shader.h"

namespace HV {

namespace {

// Blends the layer's colour (and texture) over what is drawn already.
constexpr uint32_t kBlendedMode = 1;

} // namespace

bool findOverlayScene(OverlayScene& scene)
{
    ZUtils::Ptr<ZScene::Screen> screen(ZScene::CScreen::kCLSID);
    ZUtils::Ptr<ZScene::SceneContext> context;
    ZUtils::Ptr<ZScene::Node> renderNode;
    ZUtils::Ptr<ZScene::Zone> zone;
    if (!screen || ZUtils::failed(screen->getSceneContext(context.put())) || !context ||
        ZUtils::failed(context->getRenderNode(renderNode.put())) || !renderNode ||
        ZUtils::failed(zone.query(renderNode.get())))
        return false;
    // Nothing is written to the caller's scene until every lookup has succeeded, so a false return
    // leaves it as it was.
    context->getExtent(scene.width, scene.height);
    scene.screen = std::move(screen);
    scene.zone = std::move(zone);
    return true;
}

ZUtils::Ptr<ZRender::UIShader> newOverlayShader(ZRender::Texture* texture, uint32_t phase)
{
    ZUtils::Ptr<ZRender::UIShader> shader(ZRender::CUIShader::kCLSID);
    ZUtils::Ptr<ZRender::SinglePhaseShaderClass> fixedFunction(ZRender::CFixedFunctionClass::kCLSID);
    if (!shader || !fixedFunction)
        return nullptr;
    fixedFunction->setPhase(phase);
    shader->setShaderClass(fixedFunction.get());
    if (texture)
        shader->setTexture(texture);
    shader->setMode(kBlendedMode);
    return shader;
}

ZUtils::Ptr<ZScene::ImageLayer> newOverlayLayer(ZRender::Shader* shader, const ZMath::Vec2<float>& position,
                                                const ZMath::Vec2<float>& extent)
{
    ZUtils::Ptr<ZScene::ImageLayer> layer;
    if (ZUtils::failed(ZUtils::PtrBase::createInstance(ZScene::CImageLayer::kCLSID, nullptr, ZScene::ImageLayer::kIID,
                                                       layer.putVoid())))
        return nullptr;
    layer->setShader(shader);
    layer->setPosition(position);
    layer->setExtent(extent);
    // Origin (0.5, 0.5) makes the position name the layer's middle: an extent of 128 × 128 at
    // (400, 300) covers 336 to 464 across and 236 to 364 down.
    layer->setOrigin(ZMath::Vec2<float>(0.5f, 0.5f));
    return layer;
}

ZUtils::Result addOverlay(ZScene::Zone* zone, ZScene::ImageLayer* layer)
{
    return zone->addTransientNode(layer);
}

void linkOverlayToRoot(ZScene::Zone* zone, ZScene::ImageLayer* layer)
{
    ZUtils::Ptr<ZScene::Node> root;
    // Without a root the layer's matrix input stays unlinked, and the caller is not told.
    if (ZUtils::succeeded(zone->getRoot(root.put())) && root)
        layer->setInput(ZScene::kAttrMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
}

} // namespace HV
