/*
 * Reaches the scene through a fresh CScreen on each call: screen, then scene context, then render
 * node, giving up with false at the first missing link. The zone lookup fills both zone and
 * extent, the extent lookup stops at the context, and a layer is linked to the root of a zone
 * already found.
 */
#include "SceneOverlay.h"

#include "zscene/SceneContext.h"
#include "zscene/Screen.h"

namespace HV {

bool findOverlayZone(OverlayZone& out)
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> context;
    ZUtils::Ptr<ZScene::Node> renderNode;
    if (!screen || ZUtils::failed(screen->getSceneContext(context.put())) || !context ||
        ZUtils::failed(context->getRenderNode(renderNode.put())) || !renderNode)
        return false;
    // The caller's old zone is dropped only here, so the failures above leave the result
    // untouched.
    out.zone = nullptr;
    if (ZUtils::failed(out.zone.query(renderNode.get())))
        return false;
    context->getExtent(out.extent.x, out.extent.y);
    return true;
}

bool sceneExtent(ZMath::Vec2<float>& out)
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> context;
    if (!screen || ZUtils::failed(screen->getSceneContext(context.put())) || !context)
        return false;
    context->getExtent(out.x, out.y);
    return true;
}

void linkToRoot(ZScene::Zone* zone, ZScene::Node* layer)
{
    ZUtils::Ptr<ZScene::Node> root;
    // Without a root the layer simply stays unlinked, and the caller is not told.
    if (ZUtils::succeeded(zone->getRoot(root.put())) && root)
        layer->setInput(ZScene::kAttrMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
}

} // namespace HV
