// What the viewport tools use of the editor host's 3D views. A viewport hands each of
// its pointer's events (an object answering ViewportEvent, ViewportPointer and
// PointerGrab) to the handler that captured its pointer, to the current viewport tool
// (an EventHandler), then to its camera navigator, each while the event is not marked
// handled; the kind given with it says what happened: the pointer came in
// (kViewportPointerEnter), left (kViewportPointerLeave) or moved
// (kViewportPointerMove), a button was pressed (kViewportEventKind) or released
// (kViewportButtonRelease), the wheel turned (kViewportWheel), a key was pressed while
// the viewport had the keyboard's focus (kViewportKeyPress; the event answers
// ViewportKey too, at the pointer's position). A viewport
// (ViewportHolder) gives its 3D view, which answers SceneView: picking, mapping a
// screen position into the scene, and where new objects go. The host's intersection
// query (kIntersectionQueryClass) runs a ray through a zone or a node.
#pragma once

#include <stdint.h>

#include "zmath/Ray.h"
#include "zmath/Vector.h"
#include "zsdescriptions/EditorMessages.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

// The kind of the events that carry a viewport's event (ViewportEvent): a button
// pressed.
inline constexpr int32_t kViewportEventKind = 80;
// The other kinds a viewport hands its events with.
inline constexpr int32_t kViewportPointerEnter = 16;
inline constexpr int32_t kViewportPointerLeave = 32;
inline constexpr int32_t kViewportPointerMove = 48;
inline constexpr int32_t kViewportButtonRelease = 96;
inline constexpr int32_t kViewportWheel = 112;
inline constexpr int32_t kViewportKeyPress = 3;
// What ViewportEvent::getKind gives for a press: a single press of the first button
// without modifiers (a click), a press of the second button (which puts a tool away);
// 0 for any other press and for the other events.
inline constexpr int32_t kViewportClick = 1;
inline constexpr int32_t kViewportCancel = 2;
// Buttons, and the modifier bits of ViewportPointer::getModifiers (all within
// kModifierMask).
inline constexpr int32_t kFirstButton = 1;
inline constexpr int32_t kSecondButton = 2;
inline constexpr int32_t kMiddleButton = 3;
inline constexpr uint32_t kShiftModifier = 0x100;
inline constexpr uint32_t kControlModifier = 0x200;
inline constexpr uint32_t kAltModifier = 0x400;
inline constexpr uint32_t kModifierMask = 0xFFF00;
// A command context's view (an object answering ViewportHolder) where a tool's
// command creates at once, at the kPositionField there (two pixel coordinates, as a
// Vec2f).
inline constexpr uint32_t kViewField = 0x60052;

class EventHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(EventHandler, ZUtils::Unknown, "{548ADE28-4090-11D8-B8B8-000BDB994A6C}");
    // The event is an object with its kind (kViewportEventKind: a ViewportEvent); the
    // handler's result means nothing to the host for a viewport event, else the kind of
    // an event left alone.
    virtual int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) = 0;
};

class ViewportEvent : public ZUtils::Unknown {
public:
    Z_INTERFACE(ViewportEvent, ZUtils::Unknown, "{548ADE1E-4090-11D8-B8B8-000BDB994A6C}");
    virtual int32_t getKind() = 0;
    // The position in the viewport's pixels (the top left is 0, 0).
    virtual ZMath::Vec2<int32_t> getPosition() = 0;
    // The viewport the event happened in (a ViewportHolder), with a reference.
    virtual ZUtils::Result getViewport(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result setHandled(bool handled) = 0;
    virtual bool isHandled() = 0;
};

// The state of the pointer at a viewport event.
class ViewportPointer : public ZUtils::Unknown {
public:
    Z_INTERFACE(ViewportPointer, ZUtils::Unknown, "{2C655122-B96F-4A9F-97F9-9A17EF3AEE0B}");
    // The button pressed or released (kFirstButton ...); 0 for the other events.
    virtual int32_t getButton() = 0;
    // Whether the button is held down once the event happened.
    virtual bool isButtonDown(int32_t button) = 0;
    // kShiftModifier, kControlModifier, kAltModifier.
    virtual uint32_t getModifiers() = 0;
    // 1 for a press, 2 for the second press of a double click; 0 for the other events.
    virtual int32_t getClickCount() = 0;
    // The steps the wheel turned, positive away from the person (towards the scene).
    virtual float getWheelSteps() = 0;
};

// The key of a key event (kViewportKeyPress).
class ViewportKey : public ZUtils::Unknown {
public:
    Z_INTERFACE(ViewportKey, ZUtils::Unknown, "{5B0E7A31-96C2-4E1D-8F3A-2C4B6D8E0F13}");
    // The key as Qt numbers it (Qt::Key: Qt::Key_Escape, Qt::Key_L ...).
    virtual int32_t getKey() = 0;
    // kShiftModifier, kControlModifier, kAltModifier held with it.
    virtual uint32_t getKeyModifiers() = 0;
    // The key with its modifiers as a key binding writes it ("L", "Esc", "Ctrl+T"),
    // UTF-8; empty for a modifier key alone.
    virtual const char* getKeyText() = 0;
    // Whether the key is held and repeats.
    virtual bool isAutoRepeat() = 0;
};

// An event's hold on its viewport's pointer (the event answers it): a handler that
// captures the pointer gets the viewport's events first, before the current tool,
// until it lets go (a drag that must see its release).
class PointerGrab : public ZUtils::Unknown {
public:
    Z_INTERFACE(PointerGrab, ZUtils::Unknown, "{64AAB9ED-FCCA-44C3-A7B7-1564774CF75C}");
    // `handler` answers EventHandler: true captures the pointer for it (in place of
    // another), false lets go of its capture. kInvalidData for a handler that answers no
    // events, kFailure to let go of a capture another holds or when the viewport has gone.
    virtual ZUtils::Result capturePointer(ZUtils::Unknown* handler, bool capture) = 0;
};

class ViewportHolder : public ZUtils::Unknown {
public:
    Z_INTERFACE(ViewportHolder, ZUtils::Unknown, "{548ADE21-4090-11D8-B8B8-000BDB994A6C}");
    // The 3D view (answering SceneView), with a reference; null when it shows none.
    virtual ZUtils::Result getView3D(ZUtils::Unknown** out) = 0;
};

// What a pick at a position hits, nearest first: each hit's scene node and point.
class HitList : public ZUtils::Unknown {
public:
    Z_INTERFACE(HitList, ZUtils::Unknown, "{7C4E2B61-0B3A-4C8E-9D55-61A0F3B2C7D4}");
    virtual uint32_t getCount() = 0;
    // The node with a reference and the point; 0x80000003 out of range.
    virtual ZUtils::Result getHit(uint32_t index, ZUtils::Unknown** node, ZMath::Vec3<float>* point) = 0;
};

// Where a view creates new objects: its container and, when creation keeps to a
// plane, the plane's axis (the coordinates on it are 0).
class CreationTarget : public ZUtils::Unknown {
public:
    Z_INTERFACE(CreationTarget, ZUtils::Unknown, "{7C4E2B62-0B3A-4C8E-9D55-61A0F3B2C7D4}");
    // The container (a ZScene::Container), with a reference; null when there is none.
    virtual ZUtils::Result getContainer(ZUtils::Unknown** out) = 0;
    virtual bool isPlaneConstrained() = 0;
    virtual ZMath::Vec3<float> getPlaneAxis() = 0;
};

class SceneView : public ZUtils::Unknown {
public:
    Z_INTERFACE(SceneView, ZUtils::Unknown, "{3C1F9744-4D02-11D8-80D0-000D6104A52E}");
    // The hits at the position within the radius, of the kinds `flags` asks for.
    virtual ZUtils::Result pick(const ZMath::Vec2<int32_t>& position, float radius, int32_t flags, HitList** out) = 0;
    // The scene point the position stands for.
    virtual ZUtils::Result mapToScene(const ZMath::Vec2<int32_t>& position, ZMath::Vec3<float>* out) = 0;
    // Where objects made in the view go, with a reference.
    virtual ZUtils::Result getCreationTarget(CreationTarget** out) = 0;
};

// Runs rays through a zone (or any node that answers them) and lists the hits.
class IntersectionQuery : public ZUtils::Unknown {
public:
    Z_INTERFACE(IntersectionQuery, ZUtils::Unknown, "{81FED495-8A61-11D9-8001-000EA6B57523}");
    // The ray, in the space the target is placed in, through the target (answering
    // ZScene::Intersectable), with the target's flags (the low 8 bits 0: the first hit
    // found, else the nearest). The hits run from the innermost node hit out to the
    // target, which comes last; each at the world point hit. An empty list when the
    // ray meets nothing; kInvalidData for a target that answers no rays.
    virtual ZUtils::Result intersect(ZUtils::Unknown* target, const ZMath::Rayf& ray, uint32_t flags,
                                     HitList** out) = 0;
};
inline constexpr ZUtils::UUID kIntersectionQueryClass = ZUtils::UUID::literal("{81FED496-8A61-11D9-8001-000EA6B57523}");

} // namespace ZStudio
