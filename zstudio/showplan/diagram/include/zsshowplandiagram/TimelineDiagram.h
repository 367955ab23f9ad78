// The timeline diagram (kTimelineDiagramClass, a new one per request): one element
// group of a plan shown as a small scene. Each time element of the group is an item
// in the item zone, its box from x = start x 25 to x = end x 25 (at least 2.5 wide),
// the rows stacked from y = 40 at 6 apart, in front of the group's own bar; the root
// zone holds the item zone and whatever looks at it (a view's orthographic camera).
// It follows the host's selection (the items of selected entries show selected) and
// is ZStudio::Persistable: the shown group and the kept expanded flags of groups,
// by entry key.
//
//     ZUtils::Ptr<ZStudio::TimelineDiagram> diagram(ZStudio::kTimelineDiagramClass);
//     diagram->setElementGroup(plan);
//     ZUtils::Ptr<ZScene::Zone> scene;
//     diagram->getScene(scene.put());
#pragma once

#include <stdint.h>

#include "zsshowplanbase/Time.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZMath {
class Box3f;
}
namespace ZScene {
class Intersection;
class Zone;
} // namespace ZScene

namespace ZStudio {

class DiagramItem;
class Entry;
class TimelineDiagramItem;
class TimelineDiagramView;

class TimelineDiagram : public Diagram {
public:
    Z_INTERFACE(TimelineDiagram, Diagram, "{42F40CCA-4A2D-11DA-8002-000EA6B57523}");
    // Shows the group (any object answering ZShowPlan::ElementGroup; null shows
    // nothing) and builds its items.
    virtual ZUtils::Result setElementGroup(ZUtils::Unknown* group) = 0;
    // With a reference; null while none is shown.
    virtual ZUtils::Result getElementGroup(ZUtils::Unknown** out) = 0;
    // The view that shows the diagram (not held: the view sets and clears it); its
    // pixel mapping serves the diagram's pointer handling.
    virtual ZUtils::Result setView(TimelineDiagramView* view) = 0;
    virtual ZUtils::Result getView(TimelineDiagramView** out) = 0;
    // The root zone, with a reference.
    virtual ZUtils::Result getScene(ZScene::Zone** out) = 0;
    // The zone of the items, with a reference.
    virtual ZUtils::Result getItemContainer(ZScene::Zone** out) = 0;
    // Builds every item again from the plan.
    virtual ZUtils::Result layout() = 0;
    // The plan time at diagram x (x below 0 counts as 0).
    virtual ZUtils::Result lengthToTime(float x, ZShowPlan::Time* out) = 0;
    virtual float timeToLength(ZShowPlan::Time time) = 0;
    // How many element items the diagram shows, and the diagram box of each (in row
    // order); 0x80000003 out of range.
    virtual uint32_t getElementItemCount() = 0;
    virtual ZUtils::Result getElementItemBox(uint32_t row, ZMath::Box3f* out) = 0;
    // The item that stands for the entry, with a reference; 0 with none for a null
    // entry, 0x80000000 when no item stands for it.
    virtual ZUtils::Result findItem(Entry* entry, DiagramItem** out) = 0;
    // The nearest item whose pickable parts lie under the diagram point, with its hit
    // record (the part hit); 0x80000000 when none is there.
    virtual ZUtils::Result pick(float x, float y, DiagramItem** item, ZScene::Intersection** hit) = 0;
    // Keeps whether the group of the entry is shown expanded (stored with the
    // diagram, for groups shown now or later); nothing for a null entry.
    virtual ZUtils::Result setGroupExpanded(Entry* group, bool expanded) = 0;
    // The kept flag of the group's entry; false with none kept.
    virtual bool isGroupExpanded(Entry* group) = 0;
    // A new item of the diagram's for the element (a group item for an element group,
    // else an element item) at the depth, its parts in the item zone; kFailure when
    // none can be made. Group items make their members' items so.
    virtual ZUtils::Result makeMemberItem(ZUtils::Unknown* element, float depth, TimelineDiagramItem** out) = 0;
    // Enters a member's item under its entry (shown selected as the host's selection
    // says; a group's kept expanded flag applied), or takes it out; 0x80000003 for none.
    virtual ZUtils::Result addItem(DiagramItem* item) = 0;
    virtual ZUtils::Result removeItem(DiagramItem* item) = 0;

    // Runs the shown group on the plan runtime's executive, from time 0 (a run under
    // way starts again): the project is saved first, then the host's background tasks
    // pass the executive's time to the view, whose camera follows it, until the plan
    // ends or `stop`. While it runs the diagram takes every event of its view.
    virtual ZUtils::Result execute() = 0;
    // Ends a run (nothing when none is under way); the view comes back as it was.
    virtual ZUtils::Result stop() = 0;
    virtual bool isExecuting() = 0;
};

// Sent by a diagram (as TimelineDiagram, through the host's message service) when its
// items are about to go (bool field 0 false) and when they were built again (true).
inline constexpr uint32_t kDiagramRebuiltMessage = 0x3000;

inline constexpr ZUtils::UUID kTimelineDiagramClass = ZUtils::UUID::literal("{42F40CD1-4A2D-11DA-8002-000EA6B57523}");

} // namespace ZStudio
