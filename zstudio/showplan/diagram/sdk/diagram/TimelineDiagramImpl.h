// The timeline diagram: the shown group's bar and one item per time element, built in
// the item zone from the plan, placed by the elements' times. It follows the plan: a
// member joining or leaving the shown group, or a connector of a shown element moved in
// time (the plan's notices), builds the items again.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Box.h"
#include "zmath/Vec4f.h"
#include "zmessage/Receiver.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class TimelineDiagramImpl final : public ZUtils::Implement<TimelineDiagram, ZMessage::Receiver> {
public:
    TimelineDiagramImpl();
    ~TimelineDiagramImpl() override;

    int32_t handleEvent(int32_t kind, ZUtils::Unknown*) override { return kind; }
    ZUtils::Result setElementGroup(ZUtils::Unknown* group) override;
    ZUtils::Result getElementGroup(ZUtils::Unknown** out) override;
    ZUtils::Result getScene(ZScene::Zone** out) override;
    ZUtils::Result getItemContainer(ZScene::Zone** out) override;
    ZUtils::Result layout() override { return rebuild(); }
    ZUtils::Result lengthToTime(float x, ZShowPlan::Time* out) override;
    float timeToLength(ZShowPlan::Time time) override;
    uint32_t getElementItemCount() override { return static_cast<uint32_t>(mRows.size()); }
    ZUtils::Result getElementItemBox(uint32_t row, ZMath::Box3f* out) override;
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;

private:
    // What one element (or the shown group's bar) draws: a filled box placed by its
    // transform, bound to the item zone.
    struct Item {
        ZUtils::Ptr<ZShowPlan::TimeElement> element;
        ZUtils::Ptr<ZScene::Transform> place;
        ZUtils::Ptr<ZScene::Node> box;
        ZMath::Box3f bounds;
    };

    ZUtils::Result rebuild();
    void follow(bool on);
    // Whether the element is the shown group or one of its members.
    bool shows(ZShowPlan::Element* element) const;
    void clearItems();
    // The item of the element with its box (x0, y0)-(x1, y1) relative to the
    // element's start, at depth z; false when its parts cannot be made.
    bool makeItem(ZShowPlan::TimeElement* element, float top, float width, float height, float depth,
                  const ZMath::Vec4f& colour, Item* out);
    float metric(uint32_t index) const;
    ZMath::Vec4f fillColour(bool group) const;

    ZUtils::Ptr<ZShowPlan::ElementGroup> mGroup;
    ZUtils::Ptr<ZScene::Zone> mRoot;
    ZUtils::Ptr<ZScene::Zone> mItems;
    Item mPlanItem;
    std::vector<Item> mRows;
};

} // namespace ZStudio
