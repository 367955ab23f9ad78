// The items of a timeline diagram: one per plan object it draws (the shown group's
// bar, each time element), made by class id through TimelineDiagramItem and given
// their diagram, depth and element in that order:
//
//     ZUtils::Ptr<ZStudio::TimelineDiagramItem> item(ZStudio::kTimelineElementItemClass);
//     item->setDiagram(diagram);
//     item->setDepth(450.0f);
//     ZUtils::Ptr<ZStudio::ElementItem> shown;
//     shown.query(item.get());
//     shown->setElement(element);
//     shown->setTop(40.0f);
//
// An item's parts are scene nodes that it puts into the diagram's item zone, all
// placed by its root transform (x = the element's start time x 25, y its row's top).
// Changes only mark the item out of date; it brings its parts up to date when it is
// next asked for its bounds, a connector's placement or a pick (refresh). Display
// states: 0 normal, 1 selected, 2 highlighted (the part under the pointer), 3 none.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zsdescriptions/HostViews.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Intersection;
class Node;
} // namespace ZScene
namespace ZShowPlan {
class Connector;
class Element;
} // namespace ZShowPlan

namespace ZStudio {

class ContextMenu;
class Entry;
class Diagram;
class DiagramItemListener;

// What classifyHit answers.
inline constexpr uint32_t kHitBody = 0;
inline constexpr uint32_t kHitConnector = 1;
inline constexpr uint32_t kHitExpandButton = 2;
inline constexpr uint32_t kHitElsewhere = 3;

// The display states of items and their parts.
inline constexpr uint32_t kStateNormal = 0;
inline constexpr uint32_t kStateSelected = 1;
inline constexpr uint32_t kStateHighlighted = 2;
inline constexpr uint32_t kStateHidden = 3;

// The hit records an item hands out name the item (getNode) and the part hit
// (getIndex): its own pickable parts first, then one per connector handle.
class DiagramItem : public EventHandler {
public:
    Z_INTERFACE(DiagramItem, EventHandler, "{42F40CCB-4A2D-11DA-8002-000EA6B57523}");
    virtual ZUtils::Result setSelected(bool selected) = 0;
    virtual bool isSelected() = 0;
    // The plan object's times or connectors changed.
    virtual ZUtils::Result planChanged() = 0;
    // The plan object's own data (its name) changed.
    virtual ZUtils::Result elementChanged() = 0;
    // A palette colour changed; whether the item draws with it.
    virtual bool paletteChanged(const ZUtils::UUID& colourId) = 0;
    virtual ZUtils::Result setHighlightEnabled(bool enabled) = 0;
    // Highlights the part the hit names (connector handles only).
    virtual ZUtils::Result highlightPart(ZScene::Intersection* hit) = 0;
    // The text shown over the part hit; owned by the item, valid until the next call.
    virtual const char* getToolTip(ZScene::Intersection* hit) = 0;
    // Not held.
    virtual ZUtils::Result setDiagram(Diagram* diagram) = 0;
    virtual ZUtils::Result getDiagram(Diagram** out) = 0;
    // The editor entry of the shown plan object, with a reference (null without one).
    virtual ZUtils::Result getEntry(Entry** out) = 0;
    virtual float getDepth() = 0;
    virtual ZUtils::Result setDepth(float depth) = 0;
    // Adds the commands for the diagram point: those of the connector whose handle lies
    // there ("Rename Connector <name>", "Delete Connector <name>", as the connector
    // allows), then those of the shown object's entry.
    virtual ZUtils::Result addContextMenuItems(float x, float y, ContextMenu* menu) = 0;
    virtual ZUtils::Result setItemListener(DiagramItemListener* listener) = 0;
    virtual ZUtils::Result getItemListener(DiagramItemListener** out) = 0;
    // The diagram box of the item's parts (empty: kNotImplemented); brings it up to date.
    virtual ZUtils::Result getItemBounds(ZMath::Box3f* out) = 0;
    // The nearest of the item's pickable parts on the ray through the diagram point
    // along the depth; 1 without a hit.
    virtual ZUtils::Result pick(float x, float y, ZScene::Intersection** out) = 0;
};

class TimelineDiagramItem : public DiagramItem {
public:
    Z_INTERFACE(TimelineDiagramItem, DiagramItem, "{42F40CCC-4A2D-11DA-8002-000EA6B57523}");
};

class ElementItem : public ZUtils::Unknown {
public:
    Z_INTERFACE(ElementItem, ZUtils::Unknown, "{42F40CCD-4A2D-11DA-8002-000EA6B57523}");
    // The plan object shown (a ZShowPlan::TimeElement; anything else shows nothing).
    virtual ZUtils::Result setElement(ZUtils::Unknown* element) = 0;
    // With a reference; null while none is shown.
    virtual ZUtils::Result getElement(ZShowPlan::Element** out) = 0;
    // The top of the item's row.
    virtual ZUtils::Result setTop(float top) = 0;
    virtual float getTop() = 0;
    // The height of the item's row.
    virtual float getHeight() = 0;
    // The node and attribute that place the connector's handle (kAttrWorldMatrix, slot 0
    // of the handle's transform); 0x80000003 for a connector without a handle.
    virtual ZUtils::Result getConnectorInput(ZShowPlan::Connector* connector, ZScene::Node** node, uint32_t* attribute,
                                             uint32_t* slot) = 0;
    // Where the connector's handle stands in the diagram; kInvalidData for a connector
    // without a handle.
    virtual ZUtils::Result getConnectorPoint(ZShowPlan::Connector* connector, ZMath::Vec3<float>* out) = 0;
    // kHitBody, kHitConnector, kHitExpandButton or kHitElsewhere (not on this item).
    virtual uint32_t classifyHit(ZScene::Intersection* hit) = 0;
    // The connector whose handle the hit names, with a reference; 0x80000003 for a hit
    // not on this item, 0x80000000 for one on its body.
    virtual ZUtils::Result getHitConnector(ZScene::Intersection* hit, ZShowPlan::Connector** out) = 0;
};

class ContainerItem : public ElementItem {
public:
    Z_INTERFACE(ContainerItem, ElementItem, "{0DA4A741-51D8-11DA-8002-000EA6B57523}");
};

class ElementGroupItem : public ElementItem {
public:
    Z_INTERFACE(ElementGroupItem, ElementItem, "{C7035C85-6670-11DA-8CCC-00FFC29517CE}");
    virtual ZUtils::Result setMember(bool isMember, ZShowPlan::Element* element) = 0;
    virtual bool isExpanded() = 0;
    virtual ZUtils::Result setExpanded(bool expanded) = 0;
    virtual ZUtils::Result applyExpanded(bool expanded) = 0;
};

// A time connection's item: an elbow line from the handle of its start connector to
// the handle of its end connector (along x, then along y) with an arrowhead on each
// leg longer than three arrow lengths. It follows the handles of the two items it is
// given each time it is brought up to date; with an end missing it draws nothing.
class ConnectionItem : public ZUtils::Unknown {
public:
    Z_INTERFACE(ConnectionItem, ZUtils::Unknown, "{42F40CCE-4A2D-11DA-8002-000EA6B57523}");
    virtual ZUtils::Result setConnection(ZUtils::Unknown* connection) = 0;
    virtual ZUtils::Result getConnection(ZUtils::Unknown** out) = 0;
    // The items of the connection's start and end elements (held; null: unbound).
    virtual ZUtils::Result setEndItems(ElementItem* start, ElementItem* end) = 0;
    // How many arrowheads are drawn (0 to 2), and the end less the start (x, y).
    virtual uint32_t getArrowCount() = 0;
    virtual ZMath::Vec2<float> getDelta() = 0;
};

// Kept by items that report to whoever laid them out.
class DiagramItemListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(DiagramItemListener, ZUtils::Unknown, "{C7035C72-6670-11DA-8CCC-00FFC29517CE}");
};

class ElementItemListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(ElementItemListener, ZUtils::Unknown, "{C7035C73-6670-11DA-8CCC-00FFC29517CE}");
    virtual ZUtils::Result itemHeightChanged(ElementItem* item, float height) = 0;
};

// A time element's item, and the shown group's own item (the plan item, a
// ContainerItem).
inline constexpr ZUtils::UUID kTimelineElementItemClass =
    ZUtils::UUID::literal("{0DA4A743-51D8-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kTimelineContainerItemClass =
    ZUtils::UUID::literal("{0DA4A740-51D8-11DA-8002-000EA6B57523}");
// An element group's item: collapsed a row like an element's, expanded the rows of its
// members' items inside its box, under the button in its corner that toggles it.
inline constexpr ZUtils::UUID kTimelineElementGroupItemClass =
    ZUtils::UUID::literal("{C7035C84-6670-11DA-8CCC-00FFC29517CE}");
// The command that expands or collapses a group item: the item under context key 2,
// else the diagram under key 0 and the group (or its entry) under key 1; the state
// from the checked-state field 0x60046, else the opposite of the item's.
inline constexpr ZUtils::UUID kExpandGroupItemCommandClass =
    ZUtils::UUID::literal("{9F1678E9-9FD6-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kTimelineConnectionItemClass =
    ZUtils::UUID::literal("{0DA4A742-51D8-11DA-8002-000EA6B57523}");

} // namespace ZStudio
