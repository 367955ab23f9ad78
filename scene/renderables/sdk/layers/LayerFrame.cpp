// The update of a drawn layer's frame from its parent link, its hit test, and the stored
// sort key.
#include "LayerBase.h"

#include "zscene/Intersection.h"

namespace ZScene {

// LayerFrame::update and LayerImpl::render both decide by this test, so the local frame is kept
// exactly when the view's turn is added at drawing. A reference that is set but has no node yet
// also counts.
bool followsWorldNode(const ChildHelper& link)
{
    return link.sourceAttribute() == kAttrWorldMatrix && (link.sourceNode() || link.reference().isSet());
}

void LayerFrame::update(const ChildHelper& link, bool cameraAligned, bool withAngle, const ZMath::Vec2<float>& scale)
{
    LayerPlacement::Update placed =
        placement.update(*link.parentMatrix(), cameraAligned && followsWorldNode(link), withAngle, scale);
    world = placed.world;
    rectangle = placed.rectangle;
    worldBox = placed.worldBox;
}

ZUtils::Result LayerFrame::hit(const ZMath::Rayf& ray, Layer* layer, Intersection** out) const
{
    ZMath::Matrix4f toLocal;
    // The rectangle is in layer space, so the ray is brought there by the inverse of the drawn
    // matrix.
    toLocal.invert(world);
    ZMath::Vec4f start = ray.transform(toLocal).start();
    const LayerRectangle& r = rectangle;
    // With x0 = 0 and x1 = 10, a start at 0 hits and one at 10 misses, so layers sharing an edge
    // never both claim it. A NaN coordinate fails the comparisons and misses.
    if (!(start.x >= r.x0 && start.x < r.x1 && start.y >= r.y0 && start.y < r.y1))
        return ZUtils::kFalse;
    ZUtils::Ptr<Intersection> record;
    ZUtils::Result made = record.create(CIntersection::kCLSID);
    if (ZUtils::failed(made))
        return made;
    // The record keeps the point as the caller gave it, not the layer-space start; `out` is
    // written only on a hit.
    record->setNode(layer);
    record->setIndex(0);
    record->setCoord(ZMath::Vec3<float>(ray.start().x, ray.start().y, ray.start().z));
    record->setMatrix(world);
    *out = record.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result codeSortKey(ZIO::Codec* codec, uint32_t& sortKey)
{
    // The codec takes a size_t, so the key passes through a local; on failure `sortKey` keeps its
    // value.
    size_t stored = sortKey;
    ZUtils::Result result = codec->codeSizeT("sortKey", &stored);
    if (ZUtils::succeeded(result))
        sortKey = static_cast<uint32_t>(stored);
    return result;
}

} // namespace ZScene
