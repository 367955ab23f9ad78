// The image layer ("ZScene::CImageLayer"): one textured, coloured quad over the layer's
// rectangle, drawn by a shader. Corners count clockwise from the bottom-left: 0
// (X0, Y0), 1 (X0, Y1), 2 (X1, Y1), 3 (X1, Y0); each has a colour and a texture
// coordinate, by default white and (0, 0), (0, 1), (1, 1), (1, 0), offered as the
// attributes kAttrColor and kAttrCoord in slots 0 to 3.
//
//     ZUtils::Ptr<ZScene::ImageLayer> image(ZScene::CImageLayer::kCLSID);
//     image->setShader(uiShader);                  // the texture and blending are the shader's
//     image->setColors(ZMath::Vec4f(1, 1, 1, 0.5f));
//     zone->addNode(image.get());
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zscene/Intersection.h"
#include "zscenerenderables/Layer.h"

namespace ZRender {
class Shader;
}

namespace ZScene {

class ImageLayer : public Layer {
public:
    Z_INTERFACE(ImageLayer, Layer, "{60180D91-DDD0-4FEE-96B5-715B98E45D7B}");

    virtual ZUtils::Result setIntersectable(bool intersectable) = 0;
    virtual bool isIntersectable() = 0;
    // The shader with a reference, or null.
    virtual ZRender::Shader* getShader() = 0;
    virtual ZUtils::Result setShader(ZRender::Shader* shader) = 0;
    // Corner 0 to 3; kFailure for another index.
    virtual ZUtils::Result setColor(uint32_t corner, const ZMath::Vec4f& color) = 0;
    // The same colour at all four corners.
    virtual ZUtils::Result setColors(const ZMath::Vec4f& color) = 0;
    virtual ZUtils::Result getColor(uint32_t corner, ZMath::Vec4f& out) = 0;
    virtual ZUtils::Result setCoord(uint32_t corner, const ZMath::Vec2<float>& coord) = 0;
    virtual ZUtils::Result getCoord(uint32_t corner, ZMath::Vec2<float>& out) = 0;
    virtual bool isCameraAligned() = 0;
    // A camera-aligned layer linked to a three-dimensional node follows its position,
    // not its rotation or scale, and turns its quad to face the viewer.
    virtual ZUtils::Result setCameraAligned(bool aligned) = 0;
};

struct CImageLayer {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{EBC1A654-8FA3-4A82-B922-151DA5E23561}");
};

} // namespace ZScene
