// The update of a drawn layer's frame from its parent link, and the stored sort key.
#include "LayerBase.h"

namespace ZScene {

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

ZUtils::Result codeSortKey(ZIO::Codec* codec, uint32_t& sortKey)
{
    size_t stored = sortKey;
    ZUtils::Result result = codec->codeSizeT("sortKey", &stored);
    if (ZUtils::succeeded(result))
        sortKey = static_cast<uint32_t>(stored);
    return result;
}

} // namespace ZScene
