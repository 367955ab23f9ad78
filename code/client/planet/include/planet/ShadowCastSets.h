// The shadow cast sets of the render extensions: one set per planet, stored by name in
// the databases ("ShadowCastSet/" + the planet's name), with the nodes that cast and
// receive its shadows and the spot lights that throw them; and the one manager, a scene
// node that the planet manager creates and hands out, which fits the lights of the
// active planets' sets once per frame and hands the result to the cascade renders.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}
namespace ZRender {
class Light;
}
namespace ZScene {
class Camera;
class Transform;
} // namespace ZScene

namespace HV {

class HVCascadeRender;
class Planet;

class ShadowCastSet : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShadowCastSet, ZUtils::Unknown, "{81FCFCA8-D482-11DF-A76F-90FBA6984601}");

    // kFailure when no list gained (or lost) the node.
    virtual ZUtils::Result addNode(ZUtils::Unknown* node, bool cast, bool receive, bool receiveTransparent) = 0;
    virtual ZUtils::Result removeNode(ZUtils::Unknown* node) = 0;
    virtual ZUtils::Result addTransparentNode(ZUtils::Unknown* node, bool cast, bool receive,
                                              bool receiveTransparent) = 0;
    virtual ZUtils::Result removeTransparentNode(ZUtils::Unknown* node) = 0;
    virtual ZUtils::Result setMainPlanet(Planet* planet) = 0;
    // kFailure (null out) when there is none.
    virtual ZUtils::Result getMainPlanet(Planet** out) = 0;
    // kFailure when the pair is present already (add) or absent (remove).
    virtual ZUtils::Result addShadowLight(ZRender::Light* light, ZScene::Transform* transform) = 0;
    virtual ZUtils::Result removeShadowLight(ZRender::Light* light, ZScene::Transform* transform) = 0;
    virtual uint32_t getShadowLightCount() = 0;
    virtual ZUtils::Result getShadowLight(uint32_t index, ZRender::Light** light, ZScene::Transform** transform) = 0;
    virtual ZUtils::Result getCasterBounds(ZMath::Box3f& out) = 0;
    // Fits the shadow lights to what the camera sees of the receivers: 0 when a light
    // was fitted, 1 when none was (disabled, inactive planet, receivers behind the
    // camera), kFailure without a planet, a light or a visible receiver. `farDistance`
    // and `cascades` receive how far shadows are needed and how many cascades to use.
    virtual ZUtils::Result updateShadowLights(ZDraw::Renderer* device, ZScene::Camera* camera, float& farDistance,
                                              uint32_t& cascades, uint32_t maxCascades) = 0;
    virtual ZUtils::Result updateTransparentShadowLights(ZDraw::Renderer* device, ZScene::Camera* camera,
                                                         float& farDistance, uint32_t& cascades,
                                                         uint32_t maxCascades) = 0;
    // Gives every shadow light a range beyond any scene.
    virtual ZUtils::Result resetShadowLightRanges() = 0;
    virtual ZUtils::Result getReceiverBox(ZMath::Box3f& out) = 0;
    virtual ZUtils::Result getCasterBox(ZMath::Box3f& out) = 0;
    virtual ZUtils::Result getTransparentReceiverBox(ZMath::Box3f& out) = 0;
    virtual ZUtils::Result getTransparentCasterBox(ZMath::Box3f& out) = 0;
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual bool isEnabled() = 0;
};

class ShadowCastSetManager : public ZScene::Node {
public:
    Z_INTERFACE(ShadowCastSetManager, ZScene::Node, "{49EB5955-D5DB-11DF-A76F-90FBA6984601}");

    // kFailure when the set is present already.
    virtual ZUtils::Result addShadowCastSet(ShadowCastSet* set) = 0;
    // kFailure when the set is absent.
    virtual ZUtils::Result removeShadowCastSet(ShadowCastSet* set) = 0;
    virtual ZUtils::Result setCascadeRender(HVCascadeRender* render) = 0;
    // kFailure (null out) when there is none; the same for the getters below.
    virtual ZUtils::Result getCascadeRender(HVCascadeRender** out) = 0;
    virtual ZUtils::Result setTransparentCascadeRender(HVCascadeRender* render) = 0;
    virtual ZUtils::Result getTransparentCascadeRender(HVCascadeRender** out) = 0;
    // A ZScene::Camera.
    virtual ZUtils::Result setCamera(ZUtils::Unknown* camera) = 0;
    virtual ZUtils::Result getCamera(ZUtils::Unknown** out) = 0;
    // 1 to 16; kInvalidData otherwise (the count is kept).
    virtual ZUtils::Result setMaxCascades(uint32_t count) = 0;
    virtual uint32_t getMaxCascades() = 0;
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual bool isEnabled() = 0;
    virtual ZUtils::Result setMode(int32_t mode) = 0;
    virtual int32_t getMode() = 0;
};

inline constexpr ZUtils::UUID kShadowCastSetClass = ZUtils::UUID::literal("{81FCFCA9-D482-11DF-A76F-90FBA6984601}");
inline constexpr ZUtils::UUID kShadowCastSetManagerClass =
    ZUtils::UUID::literal("{49EB5956-D5DB-11DF-A76F-90FBA6984601}");

} // namespace HV
