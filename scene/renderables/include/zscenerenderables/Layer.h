// Flat layers: rectangular scene nodes drawn in the screen's two-dimensional layer
// space (see zscenerenderables/LayerPlacement.h for the space, the rectangle and the matrices).
// Every layer class answers Layer: its placement (position, extent, origin, angle),
// its visibility, the render phase and sort key it is drawn with, and the aspect flag.
//
//     ZUtils::Ptr<ZScene::ImageLayer> image(ZScene::CImageLayer::kCLSID);
//     image->setExtent(ZMath::Vec2<float>(200, 100));
//     image->setOrigin(ZMath::Vec2<float>(0.5f, 0.5f));     // centred on the position
//     image->setPhase(ZScene::kLayerForegroundPhase, 2);    // over layers with key 0 and 1
//
// A layer's one input is its parent link, bound to the matrix attribute of the node
// that places it: kAttrMatrix of another layer, or kAttrWorldMatrix of a
// three-dimensional node. Unbound, the layer lies in plain layer space.
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zscene/Region.h"
#include "zscene/Transform.h"
#include "zscenerenderables/LayerPlacement.h"

namespace ZScene {

// The attributes layers offer (kAttrPosition, kAttrMatrix and kAttrIntersectable are
// shared with the three-dimensional nodes).
inline constexpr uint32_t kAttrExtent = 0x30006;
inline constexpr uint32_t kAttrOrigin = 0x30007;
inline constexpr uint32_t kAttrAngle = 0x30008;
inline constexpr uint32_t kAttrVisible = 0x3002a;
inline constexpr uint32_t kAttrCameraAligned = 0x3002c;
inline constexpr uint32_t kAttrRenderPhase = 0x30034;

class Layer : public Node {
public:
    Z_INTERFACE(Layer, Node, "{AC854D32-6F90-11D9-8001-000EA6B57523}");

    virtual ZUtils::Result getPosition(ZMath::Vec2<float>& out) = 0;
    virtual ZUtils::Result getExtent(ZMath::Vec2<float>& out) = 0;
    virtual ZUtils::Result getOrigin(ZMath::Vec2<float>& out) = 0;
    // Radians about z.
    virtual float getAngle() = 0;
    virtual ZUtils::Result setPosition(const ZMath::Vec2<float>& position) = 0;
    virtual ZUtils::Result setExtent(const ZMath::Vec2<float>& extent) = 0;
    // The pivot as a fraction of the extent: (0, 0) bottom-left, (0.5, 0.5) centre.
    virtual ZUtils::Result setOrigin(const ZMath::Vec2<float>& origin) = 0;
    virtual ZUtils::Result setAngle(float radians) = 0;
    virtual bool isVisible() = 0;
    virtual ZUtils::Result setVisible(bool visible) = 0;
    // Within one phase a larger sort key draws later, over the smaller ones.
    virtual ZUtils::Result setPhase(uint32_t phase, uint32_t sortKey) = 0;
    virtual uint32_t getPhase() = 0;
    virtual uint32_t getSortKey() = 0;
    // Whether the layer corrects its shape for the pixel aspect.
    virtual ZUtils::Result setPreserveAspect(bool preserve) = 0;
    virtual bool getPreserveAspect() = 0;
};

} // namespace ZScene
