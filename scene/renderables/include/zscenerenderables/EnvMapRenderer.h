// The environment-map renderer: a node that keeps a render cube texture up to date with
// the surroundings of its position. While its box is visible in the view being drawn,
// it draws the container that holds it six times, once per cube face, through a 90°
// camera at its world position (at most once per user value of the outer render
// context), before the main scene draws; materials sample the cube for reflections.
//
//     ZUtils::Ptr<ZScene::EnvMapRenderer> probe(ZScene::CEnvMapRenderer::kCLSID);
//     probe->setTarget(cube);                           // a ZRender::RenderCubeTexture
//     probe->setBox(ZMath::Box3f{-1, -1, -1, 1, 1, 1});
//     probe->setInput(ZScene::kAttrWorldMatrix, 0, transform, ZScene::kAttrWorldMatrix, 0);
//     group->addNode(probe);
//
// Face i of the cube looks along +x, -x, +y, -y, +z, -z for i = 0 to 5.
#pragma once

#include "zmath/Box.h"
#include "zscene/Node.h"
#include "zutils/UUID.h"

namespace ZImageTools {
class PixelFormat;
}
namespace ZRender {
class RenderCubeTexture;
}

namespace ZScene {

class EnvMapRenderer : public Node {
public:
    Z_INTERFACE(EnvMapRenderer, Node, "{B145EC17-CCF5-11D9-8001-000EA6B57523}");

    virtual ZUtils::Result setTarget(ZRender::RenderCubeTexture* target) = 0;
    // Null in *out when there is none.
    virtual ZUtils::Result getTarget(ZRender::RenderCubeTexture** out) = 0;
    // The box in the node's own space: decides visibility.
    virtual ZUtils::Result setBox(const ZMath::Box3f& box) = 0;
    virtual ZUtils::Result getBox(ZMath::Box3f& out) = 0;
    // The pixel format of the depth buffer the faces are drawn with (its class id is
    // kept; 16-bit depth unless set).
    virtual ZUtils::Result setFormat(ZImageTools::PixelFormat* format) = 0;
    virtual ZUtils::Result getFormat(ZImageTools::PixelFormat** out) = 0;
    virtual float getFrontClip() = 0;
    // 0, or a value below the front clip, takes the far clip of the outer view.
    virtual float getBackClip() = 0;
    virtual ZUtils::Result setFrontClip(float distance) = 0;
    virtual ZUtils::Result setBackClip(float distance) = 0;
};

struct CEnvMapRenderer {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5B73EA71-6F1F-11DB-8F56-0003C923BD89}");
};

} // namespace ZScene
