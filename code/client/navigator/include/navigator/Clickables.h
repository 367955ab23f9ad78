// What the navigator asks of the clickables, markup and camera controllers: the points
// of interest of the scene and their markers, the bubbles that group markers around a
// place, the camera transform the controllers move, and the flight controller.
#pragma once

#include <stdint.h>

#include "zmath/Quat.h"
#include "zmath/Ray.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Camera;
}

namespace HV {

// A clickable's marker: visible while its faded value is above 0.
class Marker : public ZUtils::Unknown {
public:
    Z_INTERFACE(Marker, ZUtils::Unknown, "{EE118234-7F53-4D9B-A159-21E69B237D07}");

    virtual float getFade() = 0;
    // Radius in world units.
    virtual float getSize() = 0;
    virtual ZUtils::Result setHighlighted(bool highlighted) = 0;
    // The marker is shown from this distance on.
    virtual float getViewingDistance() = 0;
    virtual ZUtils::Result getNode(ZScene::Node** out) = 0;
};

// A point of interest: a planet, a place or an object the user can fly to.
class Clickable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Clickable, ZUtils::Unknown, "{3B23A3C2-8BA0-11DB-8CD3-00146CE2681C}");

    // The scene node it marks, with a reference.
    virtual ZUtils::Result getNode(ZScene::Node** out) = 0;
    virtual ZUtils::Result getWorldPosition(ZMath::Vec3<float>& out) = 0;
    // The marker with a reference, or null.
    virtual ZUtils::Result getMarker(Marker** out) = 0;
    // The clickable of the body it stands on, with a reference, or null.
    virtual ZUtils::Result getSpaceBody(Clickable** out) = 0;
    // Whether it follows a point tracked along a ray (trackRay places it).
    virtual bool isRayTracking() = 0;
    virtual ZUtils::Result trackRay(const ZMath::Rayf& ray) = 0;
    virtual uint32_t getClickableClass() = 0;
    // kSuccess with the distance along the ray where it meets the clickable's region,
    // kFalse when it misses.
    virtual ZUtils::Result intersectRay(const ZMath::Rayf& ray, float& distance) = 0;
    virtual float getDistance(const ZMath::Vec3<float>& point) = 0;
};

class ClickableManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(ClickableManager, ZUtils::Unknown, "{50396FB2-8BA0-11DB-8CD3-00146CE2681C}");

    virtual uint32_t getClickableCount() = 0;
    // kNoInterface for an index out of range.
    virtual ZUtils::Result getClickable(uint32_t index, Clickable** out) = 0;
};

// The markups shown this frame: those added fade in when the set is applied, the
// others fade out.
class MarkupManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(MarkupManager, ZUtils::Unknown, "{243752C4-28DC-4DCD-B3F3-8FC7870090F5}");

    virtual ZUtils::Result addMarkup(ZUtils::Unknown* markup) = 0;
    virtual ZUtils::Result applyMarkups() = 0;
};

// A sphere around a place (centred on its node) holding the markers and other markups
// shown while the camera is inside it.
class Bubble : public ZUtils::Unknown {
public:
    Z_INTERFACE(Bubble, ZUtils::Unknown, "{809AF244-7C67-4AC9-9FDF-E5296E45B949}");

    virtual ZUtils::Result getNode(ZScene::Node** out) = 0;
    virtual float getRadius() = 0;
    virtual uint32_t getMemberCount() = 0;
    virtual ZUtils::Result getMember(uint32_t index, ZUtils::Unknown** out) = 0;
};

// The transform that carries the camera; the camera controllers move it.
class ControllableTransform : public ZScene::Node {
public:
    Z_INTERFACE(ControllableTransform, ZScene::Node, "{F994EC5D-4A93-11DD-98B3-00FFF469CF58}");

    virtual ZUtils::Result getWorldPosition(ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result getWorldOrientation(ZMath::Quat4f& out) = 0;
    virtual ZUtils::Result getWorldMatrix(ZMath::Matrix4f& out) = 0;
    // The node whose world matrix places it (none: the world).
    virtual ZUtils::Result setParent(ZScene::Node* parent) = 0;
    // The place and orientation within the parent.
    virtual ZUtils::Result setLocalPosition(const ZMath::Vec3<float>& position) = 0;
    virtual ZUtils::Result setLocalOrientation(const ZMath::Quat4f& orientation) = 0;
};

// The camera controller that flies the camera to a target.
class TransitionController : public ZUtils::Unknown {
public:
    Z_INTERFACE(TransitionController, ZUtils::Unknown, "{057DE545-BFB2-4500-A169-945427B6B7D8}");

    virtual ZUtils::Result setTarget(Clickable* target) = 0;
    virtual ZUtils::Result getTarget(Clickable** out) = 0;
    virtual ZUtils::Result setPathHeight(float height) = 0;
    virtual ZUtils::Result setPathParameter(float parameter) = 0;
    virtual ZUtils::Result setCurvedPath(bool curved) = 0;
    virtual ZUtils::Result setSpeedFactor(float factor) = 0;
};

struct CTransitionController {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E1368460-A4B1-11DB-8C00-000CF1FF8D88}");
};

} // namespace HV
