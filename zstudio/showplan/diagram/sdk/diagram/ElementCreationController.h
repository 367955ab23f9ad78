// Making plan elements, connections and groups from the diagram's gestures and menus:
// a new element into the group under the point, after an element (connected to its
// end) or halfway along a time connection (which the new element then takes the place
// of), each as one step of the host's undo history; and the menu entries that create
// ("Create" per element class, "Create Connector at" on a taggable element, the
// grouping and merging commands of "Selection"). It sees the diagram only through
// `TimelineDiagram` (its time scale, and the diagram the commands act on).
#pragma once

#include <vector>

#include "zsdescriptions/HostEntries.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class ElementCreationController {
public:
    explicit ElementCreationController(TimelineDiagram& diagram);

    // What to make (a class of plan element, the owner the plan's handlers are given)
    // and where its new entry goes.
    struct ElementRequest {
        const ZUtils::UUID& classId;
        ZUtils::Unknown* owner;
        ZUtils::Unknown** out;
    };
    // A member of the group at the point's time.
    ZUtils::Result addChildOfClass(ZShowPlan::ElementGroup* group, const ZMath::Vec2<float>& point,
                                   const ElementRequest& request);
    // A successor of the element, at its end and connected to it.
    ZUtils::Result insertAfterElement(ZShowPlan::Element* element, const ElementRequest& request);
    // An element halfway along the connection, which it replaces by two.
    ZUtils::Result insertIntoConnection(ZUtils::Unknown* connection, const ElementRequest& request);

    // "Create Connector at" the point's time, kept within the item's taggable element.
    void addConnectorEntry(DiagramItem* item, const ZMath::Vec2<float>& point, ContextMenu* submenu);
    // "Create" with a command per element class the group takes, by category.
    void addCreateMenu(ZShowPlan::ElementGroup* group, Entry* groupEntry, const ZMath::Vec2<float>& point,
                       ContextMenu* menu);
    // "Selection" with the grouping and merging commands that fit two or more selected
    // elements.
    void addSelectionMenu(const std::vector<ZUtils::Ptr<TimelineDiagramItem>>& selectedItems, ContextMenu* menu);

private:
    TimelineDiagram& mDiagram;
};

} // namespace ZStudio
