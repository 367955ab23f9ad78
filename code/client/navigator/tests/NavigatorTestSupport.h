// Stand-ins of what the navigator drives (clickables, markers, bubbles, the markup
// manager, the camera transform and the flight controller), placed nodes, and a frame
// context for updates.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "NavigatorImpl.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Transform.h"
#include "zscenehelp/NodeBase.h"
#include "zscenetest/PlacedTransform.h"
#include "zscenetest/StepContext.h"
#include "zutils/Implement.h"

namespace NavigatorTest {

using ZMath::Vec3;
using ZUtils::Ptr;

using ZSceneTest::placedAt;

class MarkerDouble final : public ZUtils::Implement<HV::Marker, HV::Markup> {
public:
    float getFade() override { return fade; }
    ZUtils::Result setFade(float value) override
    {
        fade = value;
        return ZUtils::kSuccess;
    }
    ZUtils::Result fadeTo(float target, float) override { return setFade(target); }
    float getSize() override { return size; }
    ZUtils::Result setHighlighted(bool on) override
    {
        highlighted = on;
        return ZUtils::kSuccess;
    }
    float getViewingDistance() override { return viewingDistance; }
    ZUtils::Result getNode(ZScene::Node** out) override;

    float fade = 1.0f;
    float size = 1.0f;
    bool highlighted = false;
    float viewingDistance = 0.0f;
    Ptr<ZScene::Transform> node;
};

// A clickable whose region is a sphere of `regionRadius` around its node.
class ClickableDouble final : public ZUtils::Implement<HV::Clickable> {
public:
    ClickableDouble(const Vec3<float>& position, float regionRadius);
    ZUtils::Result getNode(ZScene::Node** out) override;
    ZUtils::Result getWorldPosition(Vec3<float>& out) override
    {
        out = position;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getMarker(HV::Marker** out) override { return ZUtils::handOut(Ptr<HV::Marker>(marker.get()), out); }
    ZUtils::Result getSpaceBody(HV::Clickable** out) override { return ZUtils::handOut(spaceBody, out); }
    bool isRayTracking() override { return rayTracking; }
    ZUtils::Result trackRay(const ZMath::Rayf& ray) override
    {
        tracked.push_back(ray);
        return ZUtils::kSuccess;
    }
    uint32_t getClickableClass() override { return 0; }
    ZUtils::Result intersectRay(const ZMath::Rayf& ray, float& distance) override;
    float getDistance(const Vec3<float>& point) override { return ZMath::distance(point, position); }
    ZUtils::Result getRegionWorldCenter(Vec3<float>& out) override
    {
        out = position;
        return ZUtils::kSuccess;
    }

    Vec3<float> position;
    float regionRadius;
    Ptr<ZScene::Transform> node;
    // Handed out in place of `node` when set (a node that is no transform).
    Ptr<ZScene::Node> otherNode;
    Ptr<MarkerDouble> marker;
    Ptr<HV::Clickable> spaceBody;
    bool rayTracking = false;
    std::vector<ZMath::Rayf> tracked;
};

inline constexpr ZUtils::UUID kStoredClickablesClass = ZUtils::UUID::literal("{4F1C53A0-2C71-4C38-9D0E-6A9E2B7F0C11}");

// A stored clickable manager: the clickables are handed to it, only a label is stored.
class ClickableManagerDouble final : public ZUtils::ImplementAggregatable<HV::ClickableManager, ZIO::Persistent> {
public:
    explicit ClickableManagerDouble(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    uint32_t getClickableCount() override { return static_cast<uint32_t>(clickables.size()); }
    ZUtils::Result getClickable(uint32_t index, HV::Clickable** out) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kStoredClickablesClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return codec->codeUInt32("label", &label); }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    std::vector<Ptr<HV::Clickable>> clickables;
    uint32_t label = 0;
};

inline constexpr ZUtils::UUID kStoredCameraTransformClass =
    ZUtils::UUID::literal("{8D5593C5-F417-4FF6-9D20-8F462B921708}");

// A stored camera transform: its world position and orientation, as set.
class CameraTransformDouble final
    : public ZScene::NodeBaseExt<
          ZUtils::ImplementAggregatable<HV::ControllableTransform, ZScene::Cloneable, ZIO::Persistent>> {
public:
    explicit CameraTransformDouble(ZUtils::Unknown* outer) : NodeBaseExt(outer) {}
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    void requestUpdate() override { ++updatesRequested; }
    ZUtils::Result clone(ZScene::CloneContext*, ZUtils::Unknown** copy) override
    {
        *copy = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result getWorldPosition(Vec3<float>& out) override
    {
        out = position;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getWorldOrientation(ZMath::Quat4f& out) override
    {
        out = orientation;
        return ZUtils::kSuccess;
    }
    // Placed by `position` and `orientation` alone (what the camera controllers set).
    ZUtils::Result getWorldMatrix(ZMath::Matrix4f& out) override;
    ZUtils::Result setParent(ZScene::Node* node) override
    {
        parent = node;
        return ZUtils::kSuccess;
    }
    // The parent is the source of the world-matrix input, as for the real transform.
    ZUtils::Result getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setLocalPosition(const Vec3<float>& value) override
    {
        localPosition = value;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setLocalOrientation(const ZMath::Quat4f& value) override
    {
        localOrientation = value;
        return ZUtils::kSuccess;
    }
    // As the real transform: the controller plugged in is detached, the new one attached.
    ZUtils::Result setController(HV::CameraPatroller* next, ZUtils::Unknown* camera) override;
    // The transform operations read and write `position` and `orientation`.
    ZUtils::Result getPosition(Vec3<float>& out) override { return getWorldPosition(out); }
    ZUtils::Result getOrientation(ZMath::Quat4f& out) override { return getWorldOrientation(out); }
    ZUtils::Result getScale(Vec3<float>& out) override
    {
        out = Vec3<float>(1.0f, 1.0f, 1.0f);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setPosition(const Vec3<float>& value) override
    {
        position = value;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setOrientation(const ZMath::Quat4f& value) override
    {
        orientation = value;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setScale(const Vec3<float>&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getLocalMatrix(ZMath::Matrix4f& out) override { return getWorldMatrix(out); }
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kStoredCameraTransformClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    Vec3<float> position{0.0f, 0.0f, 0.0f};
    ZMath::Quat4f orientation{0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t updatesRequested = 0;
    Ptr<ZScene::Node> parent;
    Vec3<float> localPosition{0.0f, 0.0f, 0.0f};
    ZMath::Quat4f localOrientation{0.0f, 0.0f, 0.0f, 1.0f};
    Ptr<HV::CameraPatroller> controller;
};

inline constexpr ZUtils::UUID kStoredElementClass = ZUtils::UUID::literal("{6B0E93C2-5A8D-4F1E-B7C4-0D2A9E61F3B5}");

// A stored object with a value.
class StoredElement final : public ZUtils::ImplementAggregatable<ZIO::Persistent> {
public:
    explicit StoredElement(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kStoredElementClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    uint32_t value = 0;
};

// A markup that is no marker.
class MarkupDouble final : public ZUtils::Implement<HV::Markup> {
public:
    ZUtils::Result setFade(float) override { return ZUtils::kSuccess; }
    ZUtils::Result fadeTo(float, float) override { return ZUtils::kSuccess; }
    float getFade() override { return 0.0f; }
};

class BubbleDouble final : public ZUtils::Implement<HV::Bubble> {
public:
    BubbleDouble(const Vec3<float>& centre, float radius) : node(placedAt(centre)), radius(radius) {}
    ZUtils::Result setPositionTransform(ZScene::Transform*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getPositionTransform(ZScene::Transform** out) override { return ZUtils::handOut(node, out); }
    ZUtils::Result setRadius(float) override { return ZUtils::kNotImplemented; }
    float getRadius() override { return radius; }
    ZUtils::Result addMarkup(HV::Markup*) override { return ZUtils::kNotImplemented; }
    uint32_t getMarkupCount() override { return static_cast<uint32_t>(members.size()); }
    ZUtils::Result getMarkup(uint32_t index, HV::Markup** out) override;

    Ptr<ZScene::Transform> node;
    float radius;
    std::vector<Ptr<HV::Markup>> members;
};

// Records the markups marked visible and counts the updates.
class MarkupManagerDouble final : public ZUtils::Implement<HV::MarkupManager> {
public:
    ZUtils::Result addMarkup(HV::Markup*) override { return ZUtils::kNotImplemented; }
    uint32_t getMarkupCount() override { return 0; }
    ZUtils::Result getMarkup(uint32_t, HV::Markup**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result markVisible(HV::Markup* markup) override
    {
        marked.push_back(markup);
        return ZUtils::kSuccess;
    }
    ZUtils::Result update() override
    {
        ++updates;
        return ZUtils::kSuccess;
    }

    std::vector<HV::Markup*> marked;
    uint32_t updates = 0;
};

// The flight controller the navigator makes by class id; each call is logged in
// `transitionLog()` ("target <address>", "arc 400", "start", "attach" ...). A started
// flight runs while `flightRunning()` is set.
class TransitionControllerDouble final : public ZUtils::Implement<HV::TransitionController> {
public:
    ZUtils::Result setTarget(HV::Clickable* target) override;
    ZUtils::Result getTarget(HV::Clickable** out) override;
    ZUtils::Result setMoving(bool moving) override;
    ZUtils::Result setArcHeight(float height) override;
    float getArcHeight() override { return 0.0f; }
    ZUtils::Result setSpeed(float speed) override;
    float getSpeed() override { return 0.0f; }
    ZUtils::Result setTimeScale(float scale) override;
    float getTimeScale() override { return 0.0f; }
    ZUtils::Result start() override;
    ZUtils::Result checkRunning() override { return isRunning() ? ZUtils::kSuccess : ZUtils::kFailure; }
    bool isRunning() override;
    ZUtils::Result attach(ZUtils::Unknown*, ZScene::Transform*) override;
    ZUtils::Result detach() override;
    void update(float) override {}

private:
    Ptr<HV::Clickable> mTarget;
    bool mStarted = false;
};

std::vector<std::string>& transitionLog();
bool& flightRunning();
std::string targetEntry(HV::Clickable* target);

// The exploration's camera controller the navigator makes by class id; each call is
// logged in `interactiveLog()` ("enabled 1", "drag x 0", "zoom 1" ...).
class InteractiveControllerDouble final : public ZUtils::Implement<HV::InteractiveController> {
public:
    ZUtils::Result attach(ZUtils::Unknown*, ZScene::Transform*) override { return log("attach"); }
    ZUtils::Result detach() override { return log("detach"); }
    void update(float) override {}
    ZUtils::Result setEnabled(bool enabled) override { return log(enabled ? "enabled 1" : "enabled 0"); }
    ZUtils::Result setTarget(HV::Clickable* target) override { return log(targetEntry(target)); }
    ZUtils::Result getTarget(HV::Clickable** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result resetView() override { return log("reset view"); }
    ZUtils::Result faceTarget() override { return log("face target"); }
    ZUtils::Result beginDrag() override { return log("begin drag"); }
    ZUtils::Result endDrag() override { return log("end drag"); }
    ZUtils::Result beginLook() override { return log("begin look"); }
    ZUtils::Result endLook() override { return log("end look"); }
    ZUtils::Result recentre() override { return log("recentre"); }
    ZUtils::Result dragX(float pixels) override { return log("drag x", pixels); }
    ZUtils::Result dragY(float pixels) override { return log("drag y", pixels); }
    ZUtils::Result lookX(float pixels) override { return log("look x", pixels); }
    ZUtils::Result lookY(float pixels) override { return log("look y", pixels); }
    ZUtils::Result zoom(float steps) override { return log("zoom", steps); }
    bool isBumperEnabled() override { return mBumpers; }
    ZUtils::Result setBumperEnabled(bool enabled) override
    {
        mBumpers = enabled;
        return log(enabled ? "bumpers 1" : "bumpers 0");
    }

private:
    static ZUtils::Result log(const std::string& entry);
    static ZUtils::Result log(const char* name, float value);

    bool mBumpers = false;
};

std::vector<std::string>& interactiveLog();

// The text of the stored clip "navigator" that navigators set themselves up with: a
// memory database open while the tests run holds it, empty unless a test stores one.
void storeSceneScript(const char* text);

// A new navigator (not stored), and its implementation.
Ptr<HV::Navigator> makeNavigator();
// A new navigator of the era in the zone (none: null), enabled and taken through its
// first update, a tenth of a second.
Ptr<HV::Navigator> startedNavigator(int32_t era, ZScene::Zone* zone = nullptr);
HV::NavigatorImpl* implOf(HV::Navigator* navigator);

} // namespace NavigatorTest
