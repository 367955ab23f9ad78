// The drag editors of a timeline diagram: one editor object per gesture, made by class
// id when a pointer button goes down on a selected item, given its diagram and its
// target, begun at the press and fed the pointer's moves (handleEvent, kind 48) until
// the diagram lets it go at the release. Each changes the plan as the pointer moves
// and leaves the whole gesture as one step of the host's undo history.
//
//     ZUtils::Ptr<ZStudio::TimeElementMover> mover(ZStudio::kTimeElementMoverClass);
//     mover->setDiagram(diagram);
//     mover->addItem(entry);
//     mover->begin(pixel, point);
//     ... mover->handleEvent(ZStudio::kViewportPointerMove, event) ...
//     mover = nullptr;   // "Move Elements"
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZShowPlan {
class TimeConnector;
}

namespace ZStudio {

class Entry;
class DiagramItem;
class ElementItem;
class SelectionService;
class TimelineDiagram;

class DiagramEditor : public EventHandler {
public:
    Z_INTERFACE(DiagramEditor, EventHandler, "{0DA4A739-51D8-11DA-8002-000EA6B57523}");
    // With a reference.
    virtual ZUtils::Result getDiagram(TimelineDiagram** out) = 0;
    // Not held: the diagram outlives the gesture.
    virtual ZUtils::Result setDiagram(TimelineDiagram* diagram) = 0;
    // The press, in viewport pixels and in diagram units.
    virtual ZUtils::Result begin(const ZMath::Vec2<int32_t>& pixel, const ZMath::Vec2<float>& point) = 0;
    // Whether the view's vertical guide (A) and time axis (B) hide during the gesture.
    virtual bool getFlagA() = 0;
    virtual bool getFlagB() = 0;
};

// Drags an element's start or end edge: the duration grows with the drag away from
// the element (never below 0).
class DurationEditor : public DiagramEditor {
public:
    Z_INTERFACE(DurationEditor, DiagramEditor, "{C7035C82-6670-11DA-8CCC-00FFC29517CE}");
    virtual ZUtils::Result getItem(Entry** out) = 0;
    virtual ZUtils::Result setItem(Entry* entry) = 0;
    virtual ZUtils::Result setEndSide(bool endSide) = 0;
    virtual bool isEndSide() = 0;
};

// Drags a tag connector along its element.
class TimeConnectorMover : public DiagramEditor {
public:
    Z_INTERFACE(TimeConnectorMover, DiagramEditor, "{C7035C8C-6670-11DA-8CCC-00FFC29517CE}");
    virtual ZUtils::Result setTarget(DiagramItem* item, ZShowPlan::TimeConnector* connector) = 0;
};

// Moves elements earlier or later, within what their connections and groups allow.
class TimeElementMover : public DiagramEditor {
public:
    Z_INTERFACE(TimeElementMover, DiagramEditor, "{0DA4A73A-51D8-11DA-8002-000EA6B57523}");
    // kFailure for no entry or one that may not move.
    virtual ZUtils::Result addItem(Entry* entry) = 0;
    // The selection's entries that may move, each once.
    virtual ZUtils::Result addSelection(SelectionService* selection) = 0;
};

// Draws a connection from a connector handle to another.
class TimeConnectionCreator : public DiagramEditor {
public:
    Z_INTERFACE(TimeConnectionCreator, DiagramEditor, "{0DA4A736-51D8-11DA-8002-000EA6B57523}");
    virtual ZUtils::Result setSource(ElementItem* item, ZShowPlan::TimeConnector* connector) = 0;
};

// Moves an element into the group it is dropped on.
class ElementGrouper : public DiagramEditor {
public:
    Z_INTERFACE(ElementGrouper, DiagramEditor, "{9F1678EE-9FD6-11DA-8CCC-00FFC29517CE}");
    virtual ZUtils::Result getItem(Entry** out) = 0;
    virtual ZUtils::Result setItem(Entry* entry) = 0;
};

inline constexpr ZUtils::UUID kDurationEditorClass = ZUtils::UUID::literal("{C7035C83-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kTimeConnectorMoverClass =
    ZUtils::UUID::literal("{C7035C6E-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kTimeElementMoverClass = ZUtils::UUID::literal("{0DA4A738-51D8-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kTimeConnectionCreatorClass =
    ZUtils::UUID::literal("{0DA4A737-51D8-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kElementGrouperClass = ZUtils::UUID::literal("{9F1678EF-9FD6-11DA-8CCC-00FFC29517CE}");

// The diagram's tools, asked only whether they are on: with the move tool on a drag
// moves, with the connect tool it connects, with the group tool it regroups.
// The move tool is the host's (kMoveToolClass, HostServices.h).
inline constexpr ZUtils::UUID kMoveToolInterface = MoveTool::kIID;
inline constexpr ZUtils::UUID kConnectToolClass = ZUtils::UUID::literal("{C7035C8E-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kConnectToolInterface = ZUtils::UUID::literal("{C7035C8D-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kGroupToolClass = ZUtils::UUID::literal("{9F1678F1-9FD6-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kGroupToolInterface = ZUtils::UUID::literal("{9F1678F0-9FD6-11DA-8CCC-00FFC29517CE}");

// The palette's colours of a drop that would be taken (outline, fill) and refused.
inline constexpr ZUtils::UUID kAcceptColour = ZUtils::UUID::literal("{C7035C76-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kRefuseColour = ZUtils::UUID::literal("{C7035C77-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kAcceptFillColour = ZUtils::UUID::literal("{9F1678EC-9FD6-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kRefuseFillColour = ZUtils::UUID::literal("{9F1678ED-9FD6-11DA-8CCC-00FFC29517CE}");

} // namespace ZStudio
