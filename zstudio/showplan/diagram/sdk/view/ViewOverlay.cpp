/*
 * Gives overlays a snapshot of the view's scene and camera, and keeps a list of the nodes they add
 * so that remove can take them all out again. Lines become thin quads sized in diagram units, so a
 * change of zoom calls for a rebuild to keep their pixel width.
 */
#include "ViewOverlay.h"

#include "TimelineDiagramViewImpl.h"
#include "items/DiagramParts.h"

namespace ZStudio {

ViewOverlay::Frame ViewOverlay::frame() const
{
    Frame shown;
    shown.scene = mView->scene();
    shown.camera = mView->cameraTransform();
    shown.rect = mView->cameraRect();
    mView->getUnitsPerPixel(&shown.unitsPerPixel);
    if (shown.camera)
        shown.camera->getPosition(shown.centre);
    // The size test also rejects the all-zero rectangle of a view without a camera.
    shown.valid = shown.scene && shown.camera && shown.rect.width() > 0.0f && shown.rect.height() > 0.0f;
    return shown;
}

void ViewOverlay::add(ZScene::Zone* scene, ZScene::Node* node)
{
    if (!scene || !node)
        return;
    // One scene is kept for all nodes, so an overlay must add them all to the same one between two
    // removes.
    mScene = scene;
    scene->addTransientNode(node);
    mNodes.emplace_back(node);
}

void ViewOverlay::addMesh(ZScene::Zone* scene, ZScene::MeshData* data, ZScene::Node* placer)
{
    if (ZUtils::Ptr<ZScene::Mesh> mesh = DiagramParts::meshOf(data, placer))
        add(scene, mesh.get());
}

void ViewOverlay::remove()
{
    // Taken out last added first: what follows a node goes before it.
    if (mScene)
        for (auto node = mNodes.rbegin(); node != mNodes.rend(); ++node)
            mScene->removeNode(node->get());
    // Emptying both makes a second remove harmless, as when a guide's destructor and then the
    // base's call it.
    mNodes.clear();
    mScene = nullptr;
}

ZUtils::Ptr<ZScene::MeshData> overlayLines(const std::vector<ZMath::Vec3<float>>& ends, float width,
                                           const ZMath::Vec4f& colour)
{
    // Each line as a quad across it: vertical lines widen in x, the others in y.
    std::vector<ZMath::Vec3<float>> corners;
    // Each pair of points gives two triangles, so six corners, or three per point.
    corners.reserve(ends.size() * 3);
    const float half = width / 2.0f;
    // An odd last point is ignored.
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
        const ZMath::Vec3<float>& from = ends[i];
        const ZMath::Vec3<float>& to = ends[i + 1];
        const bool upright = from.x == to.x;
        const ZMath::Vec3<float> side =
            upright ? ZMath::Vec3<float>(half, 0.0f, 0.0f) : ZMath::Vec3<float>(0.0f, half, 0.0f);
        const ZMath::Vec3<float> quad[4] = {from - side, to - side, to + side, from + side};
        for (int corner : {0, 1, 2, 0, 2, 3})
            corners.push_back(quad[corner]);
    }
    return DiagramParts::triangles(corners, colour, false);
}

} // namespace ZStudio
