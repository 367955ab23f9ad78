// The scene's lights: an ambient light that sets the device's ambient colour while the
// scene is scheduled, and point and spot lights placed by their parent transform. The
// point and spot lights are render lights (ZRender::Light, ZRender::SpotLight): they
// take part in the zone's overlap search with a box that covers their reach, and the
// renderables they overlap collect them with a light tracker (zscenehelp/LightTracker.h)
// and hand them to the render context.
//
//     ZScene::CLight lamp;                                   // range 10, white
//     lamp->setRange(4.0f);
//     ZUtils::Ptr<ZScene::Node> node;
//     node.query(lamp.get());
//     node->setInput(ZScene::kAttrWorldMatrix, 0, transform, ZScene::kAttrWorldMatrix, 0);
//     zone->addNode(node.get());
//
// Position and direction are those of the world matrix (translation and z axis); the
// light's own position and direction setters are refused.
#pragma once

#include <stdint.h>

#include "zrender/Light.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Attribute symbols of the lights (the range is kAttrRange, the front clip kAttrFrontClip).
inline constexpr uint32_t kAttrColor = 0x3000a;
inline constexpr uint32_t kAttrIntensityR = 0x3000b;
inline constexpr uint32_t kAttrIntensityO = 0x3000c;
inline constexpr uint32_t kAttrMinAngle = 0x3000d;
inline constexpr uint32_t kAttrMaxAngle = 0x3000e;
inline constexpr uint32_t kAttrEnabled = 0x30025;
inline constexpr uint32_t kAttrShadows = 0x30033;

class AmbientLight : public Node {
public:
    Z_INTERFACE(AmbientLight, Node, "{0347787A-D308-11DB-8F00-000FEAE922AD}");

    virtual ZUtils::Result getColor(float& red, float& green, float& blue) = 0;
    // Sets red, green and blue; alpha goes back to 1.
    virtual ZUtils::Result setColor(float red, float green, float blue) = 0;
};

// A new ambient light of colour (0.3, 0.3, 0.3, 1).
class CAmbientLight : public ZUtils::Ptr<AmbientLight> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{4FC98E90-D308-11DB-8F00-000FEAE922AD}");
    CAmbientLight() : Ptr(kCLSID) {}
};

// A new point light: white, range 10, intensities 2.5 at the light and 0.5 at the
// range, enabled, casting no shadows.
class CLight : public ZUtils::Ptr<ZRender::Light> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{762FE0D3-DD27-11D7-A8BA-000D6104A52E}");
    CLight() : Ptr(kCLSID) {}
};

// A new spot light: as the point light, with a cone of 10 to 15 degrees and front
// clip 0.5, shining along the z axis of its world matrix.
class CSpotLight : public ZUtils::Ptr<ZRender::SpotLight> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{762FE0D4-DD27-11D7-A8BA-000D6104A52E}");
    CSpotLight() : Ptr(kCLSID) {}
};

} // namespace ZScene
