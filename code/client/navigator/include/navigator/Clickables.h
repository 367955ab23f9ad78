// What the navigator asks of the clickables, markup and camera controllers: the points
// of interest of the scene and their markers, the bubbles that group markers around a
// place, the camera transform the controllers move, and the flight controller. The
// fade of every markup item (HV::Markup) is the orbit library's (orbit/HoopMarkup.h).
//
// The operations after the navigator's own answer kNotImplemented (or 0 and false)
// unless a class implements them: the clickable library implements them all.
#pragma once

#include <stdint.h>

#include "orbit/HoopMarkup.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Ray.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Camera;
}

namespace HV {

class Shape;

// A clickable's marker: visible while its faded value is above 0.
class Marker : public ZUtils::Unknown {
public:
    Z_INTERFACE(Marker, ZUtils::Unknown, "{EE277F7A-BE42-11DE-8BCB-00044B03032B}");

    virtual float getFade() = 0;
    // Radius in world units.
    virtual float getSize() = 0;
    virtual ZUtils::Result setHighlighted(bool highlighted) = 0;
    // The marker is shown from this distance on.
    virtual float getViewingDistance() = 0;
    virtual ZUtils::Result getNode(ZScene::Node** out) = 0;
    // The text shown with the marker (its clickable's name).
    virtual ZUtils::Result setLabel(const char*) { return ZUtils::kNotImplemented; }
    virtual const char* getLabel() { return ""; }
    // The ball's radius per unit of camera distance; getSize is it in world units.
    virtual ZUtils::Result setRadius(float) { return ZUtils::kNotImplemented; }
    virtual float getRadius() { return 0.0f; }
    virtual ZUtils::Result setDiffuse(const ZMath::Vec3<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getDiffuse(ZMath::Vec3<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result setAmbient(const ZMath::Vec3<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getAmbient(ZMath::Vec3<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result setViewingDistance(float) { return ZUtils::kNotImplemented; }
    virtual bool isVisible() { return false; }
    virtual ZUtils::Result setLightSource(ZScene::Node*) { return ZUtils::kNotImplemented; }
    virtual bool isHighlighted() { return false; }
    // Whether the label goes below the ball.
    virtual ZUtils::Result setLabelBelow(bool) { return ZUtils::kNotImplemented; }
    virtual bool isLabelBelow() { return false; }
    // The ball's centre on the screen when last drawn (x, y in pixels from the top
    // left, depth);
    // kFailure while it lies behind the camera or before it was drawn.
    virtual ZUtils::Result getLabelScreenPosition(ZMath::Vec3<float>&) { return ZUtils::kNotImplemented; }
    // The render phase it was last queued in (0xFFFFFFFF before).
    virtual uint32_t getRenderPhase() { return 0xFFFFFFFFu; }
};

// Around a marker's ball (its centre on the screen) a press is the ball's, in pixels: a
// little more than the ball's radius, so that a ball drawn a few pixels wide, or partly
// under another marker's label, is not missed. Labels give such a press up to the ball.
constexpr float kMarkerBallReach = 7.0f;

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

    // The name, also the marker's label; a second text kept with it.
    virtual ZUtils::Result setName(const char*) { return ZUtils::kNotImplemented; }
    virtual const char* getName() { return ""; }
    virtual ZUtils::Result setSecondName(const char*) { return ZUtils::kNotImplemented; }
    virtual const char* getSecondName() { return ""; }
    virtual ZUtils::Result setMarker(Marker*) { return ZUtils::kNotImplemented; }
    // The node the clickable is about (kept for others, not used by the clickable).
    virtual ZUtils::Result setSubject(ZScene::Node*) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getSubject(ZScene::Node**) { return ZUtils::kNotImplemented; }
    // The node whose world matrix is the clickable's frame (for a dynamic clickable,
    // its parent's).
    virtual ZUtils::Result setNode(ZScene::Node*) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getFrameMatrix(ZMath::Matrix4f&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getOrientation(ZMath::Quat4f&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getUp(ZMath::Vec3<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result setClickableClass(uint32_t) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result setSpaceBody(Clickable*) { return ZUtils::kNotImplemented; }
    // The shapes, in the frame: the place itself and the near bumper.
    virtual ZUtils::Result setRegion(Shape*) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getRegion(Shape**) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result setNearBumper(Shape*) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getNearBumper(Shape**) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result setFarBumperDistance(float) { return ZUtils::kNotImplemented; }
    virtual float getFarBumperDistance() { return 0.0f; }
    virtual ZUtils::Result setReorientDistance(float) { return ZUtils::kNotImplemented; }
    virtual float getReorientDistance() { return 0.0f; }
    virtual ZUtils::Result setYLimitEnabled(bool) { return ZUtils::kNotImplemented; }
    virtual bool isYLimitEnabled() { return false; }
    virtual ZUtils::Result getNearBumperCenter(ZMath::Vec3<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getNearBumperWorldCenter(ZMath::Vec3<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getRegionCenter(ZMath::Vec3<float>&) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getRegionWorldCenter(ZMath::Vec3<float>&) { return ZUtils::kNotImplemented; }
    // The shapes' radii toward a world point.
    virtual float getNearBumperSurfaceRadius(const ZMath::Vec3<float>&) { return 0.0f; }
    virtual float getRegionSurfaceRadius(const ZMath::Vec3<float>&) { return 0.0f; }
    virtual float getRegionReferenceRadius(const ZMath::Vec3<float>&) { return 0.0f; }
    // Whether trackRay may move the node (it then moves over the region).
    virtual ZUtils::Result setDynamic(bool) { return ZUtils::kNotImplemented; }
    virtual bool isDynamic() { return false; }
};

class ClickableManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(ClickableManager, ZUtils::Unknown, "{50396FB2-8BA0-11DB-8CD3-00146CE2681C}");

    virtual uint32_t getClickableCount() = 0;
    // kNoInterface for an index out of range.
    virtual ZUtils::Result getClickable(uint32_t index, Clickable** out) = 0;

    // Registers the clickable with its class and, when it has no space body, as a
    // space body.
    virtual ZUtils::Result addClickable(Clickable*) { return ZUtils::kNotImplemented; }
    // Removes the clickable of the node.
    virtual ZUtils::Result removeClickable(ZScene::Node*) { return ZUtils::kNotImplemented; }
    virtual uint32_t getClassCount(uint32_t) { return 0; }
    virtual ZUtils::Result getByClass(uint32_t, uint32_t, Clickable**) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getRandomByClass(uint32_t, Clickable**) { return ZUtils::kNotImplemented; }
    virtual uint32_t getSpaceBodyCount() { return 0; }
    virtual ZUtils::Result getSpaceBodyAt(uint32_t, Clickable**) { return ZUtils::kNotImplemented; }
};

// The markups of a scene and, once a frame, which of them fade in and which fade out:
// the navigator marks those of the bubble around the camera, then updates.
class MarkupManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(MarkupManager, ZUtils::Unknown, "{9061687A-1F97-11DF-8400-00044B03032B}");

    // Appended unless already listed.
    virtual ZUtils::Result addMarkup(Markup* markup) = 0;
    virtual uint32_t getMarkupCount() = 0;
    // With a reference; kFailure at or past the count.
    virtual ZUtils::Result getMarkup(uint32_t index, Markup** out) = 0;
    // Shown in this frame (once per frame however often marked).
    virtual ZUtils::Result markVisible(Markup* markup) = 0;
    // Fades in, over a second, the marked markups at rest at 0 and fades out the
    // unmarked ones at rest at 1; the others are left alone. Then forgets the marks.
    virtual ZUtils::Result update() = 0;
};

// A sphere around a place (centred on its transform) listing the markers and other
// markups shown while the camera is inside it; never drawn.
class Bubble : public ZUtils::Unknown {
public:
    Z_INTERFACE(Bubble, ZUtils::Unknown, "{2E3777FE-1F37-11DF-8400-00044B03032B}");

    virtual ZUtils::Result setPositionTransform(ZScene::Transform* transform) = 0;
    // With a reference; null when unset.
    virtual ZUtils::Result getPositionTransform(ZScene::Transform** out) = 0;
    virtual ZUtils::Result setRadius(float radius) = 0;
    virtual float getRadius() = 0;
    // Appended, also when already listed.
    virtual ZUtils::Result addMarkup(Markup* markup) = 0;
    virtual uint32_t getMarkupCount() = 0;
    // With a reference; kFailure at or past the count.
    virtual ZUtils::Result getMarkup(uint32_t index, Markup** out) = 0;
};

// The markup library's pole drawer, added to the scene beside the hoop drawer.
struct CPoleRenderer {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9DFF7F49-16FB-11DF-8400-00044B03032B}");
};

// A camera controller: once attached, it writes the camera's pose into the transform
// on every update.
class CameraPatroller : public ZUtils::Unknown {
public:
    Z_INTERFACE(CameraPatroller, ZUtils::Unknown, "{4ECC104A-78B7-11DB-8C00-000CF1FF8D88}");

    // The camera node (asked for its view) and the transform it moves.
    virtual ZUtils::Result attach(ZUtils::Unknown* camera, ZScene::Transform* transform) = 0;
    virtual ZUtils::Result detach() = 0;
    // The frame's time step in seconds.
    virtual void update(float timeStep) = 0;
};

// The transform that carries the camera; the camera controller plugged into it moves
// it on every update.
class ControllableTransform : public ZScene::Transform {
public:
    Z_INTERFACE(ControllableTransform, ZScene::Transform, "{F994EC5D-4A93-11DD-98B3-00FFF469CF58}");

    virtual ZUtils::Result getWorldPosition(ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result getWorldOrientation(ZMath::Quat4f& out) = 0;
    virtual ZUtils::Result getWorldMatrix(ZMath::Matrix4f& out) = 0;
    // The node whose world matrix places it (none: the world).
    virtual ZUtils::Result setParent(ZScene::Node* parent) = 0;
    // The place and orientation within the parent.
    virtual ZUtils::Result setLocalPosition(const ZMath::Vec3<float>& position) = 0;
    virtual ZUtils::Result setLocalOrientation(const ZMath::Quat4f& orientation) = 0;
    // Detaches the controller plugged in, then attaches the new one (may be null) to
    // the camera and this transform.
    virtual ZUtils::Result setController(CameraPatroller*, ZUtils::Unknown*) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result getController(CameraPatroller**) { return ZUtils::kNotImplemented; }
};

// Orbits the target like a globe from afar (north up, the target kept in view) and
// flies over its surface within its reorient distance (horizon level), between the
// near bumper and the far bumper distance, with momentum. Every user operation answers
// kFailure while the controller is disabled.
class InteractiveController : public CameraPatroller {
public:
    Z_INTERFACE(InteractiveController, CameraPatroller, "{BCC94C3E-78B7-11DB-8C00-000CF1FF8D88}");

    // Enabling needs attach and a target; either way it stops all motion.
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual ZUtils::Result setTarget(Clickable* target) = 0;
    virtual ZUtils::Result getTarget(Clickable** out) = 0;
    // On the positive z axis at half the far bumper distance, looking at the centre.
    virtual ZUtils::Result resetView() = 0;
    // From afar, looks at the centre.
    virtual ZUtils::Result faceTarget() = 0;
    virtual ZUtils::Result beginDrag() = 0;
    virtual ZUtils::Result endDrag() = 0;
    virtual ZUtils::Result beginLook() = 0;
    virtual ZUtils::Result endLook() = 0;
    virtual ZUtils::Result recentre() = 0;
    // Pointer movement in pixels.
    virtual ZUtils::Result dragX(float pixels) = 0;
    virtual ZUtils::Result dragY(float pixels) = 0;
    virtual ZUtils::Result lookX(float pixels) = 0;
    virtual ZUtils::Result lookY(float pixels) = 0;
    // Wheel notches; positive approaches. The pending zoom is held to ±8.
    virtual ZUtils::Result zoom(float steps) = 0;
    virtual bool isBumperEnabled() = 0;
    // The near bumper's clearance applies only while enabled; the far bumper always.
    virtual ZUtils::Result setBumperEnabled(bool enabled) = 0;
};

struct CInteractiveController {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CCBFCAD2-78B7-11DB-8C00-000CF1FF8D88}");
};

// The camera controller that carries the camera to a target: it flies to a viewpoint
// beside the target (optionally along an arc lifted along the target's up) or only
// turns the view, easing out to arrive gently, and ends with the view on the target.
class TransitionController : public CameraPatroller {
public:
    Z_INTERFACE(TransitionController, CameraPatroller, "{EFCE0986-A4B0-11DB-8C00-000CF1FF8D88}");

    // kFailure while a transition runs.
    virtual ZUtils::Result setTarget(Clickable* target) = 0;
    virtual ZUtils::Result getTarget(Clickable** out) = 0;
    // Whether the camera moves (else only the view turns).
    virtual ZUtils::Result setMoving(bool moving) = 0;
    // The lift at mid-flight (0: a straight line).
    virtual ZUtils::Result setArcHeight(float height) = 0;
    virtual float getArcHeight() = 0;
    // Distance units per second when moving, radians per second when turning.
    virtual ZUtils::Result setSpeed(float speed) = 0;
    virtual float getSpeed() = 0;
    // Multiplies the time step from the next update on.
    virtual ZUtils::Result setTimeScale(float scale) = 0;
    virtual float getTimeScale() = 0;
    // kFailure unless attached and idle.
    virtual ZUtils::Result start() = 0;
    // kSuccess while running, kFailure otherwise.
    virtual ZUtils::Result checkRunning() = 0;
    virtual bool isRunning() = 0;
};

struct CTransitionController {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E1368460-A4B1-11DB-8C00-000CF1FF8D88}");
};

} // namespace HV
