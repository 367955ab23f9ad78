// An element group's item. Collapsed it is a row like an element's; expanded it makes
// an item for each member through its diagram, stacks the members' rows inside its
// box (which grows to hold them) and tells whoever laid it out of its new height. The
// button in the box's lower left corner toggles it, and the diagram keeps the state.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "TimelineItemBase.h"
#include "zsframework/CommandBases.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zutils/SetMember.h"

namespace ZStudio {

class TimelineElemGrpItemImpl final : public TimelineItemBase,
                                      public ElementGroupItem,
                                      public ElementItemListener,
                                      public DiagramItemListener {
public:
    TimelineElemGrpItemImpl();
    ~TimelineElemGrpItemImpl() override;

    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override;
    uint32_t addRef() override { return TimelineItemBase::addRef(); }
    uint32_t release() override { return TimelineItemBase::release(); }

    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;
    ZUtils::Result setDiagram(Diagram* diagram) override;
    ZUtils::Result setDepth(float depth) override;
    ZUtils::Result setItemListener(DiagramItemListener* listener) override
    {
        return ZUtils::setMember(mListener, listener);
    }
    ZUtils::Result getItemListener(DiagramItemListener** out) override;
    ZUtils::Result addContextMenuItems(float x, float y, ContextMenu* menu) override;

    // The element item operations, for both faces.
    ZUtils::Result setElement(ZUtils::Unknown* element) override;
    ZUtils::Result getElement(ZShowPlan::Element** out) override { return TimelineItemBase::getElement(out); }
    ZUtils::Result setTop(float top) override;
    float getTop() override { return TimelineItemBase::getTop(); }
    float getHeight() override;
    ZUtils::Result getConnectorInput(ZShowPlan::Connector* connector, ZScene::Node** node, uint32_t* attribute,
                                     uint32_t* slot) override
    {
        return TimelineItemBase::getConnectorInput(connector, node, attribute, slot);
    }
    ZUtils::Result getConnectorPoint(ZShowPlan::Connector* connector, ZMath::Vec3<float>* out) override
    {
        return TimelineItemBase::getConnectorPoint(connector, out);
    }
    uint32_t classifyHit(ZScene::Intersection* hit) override;
    ZUtils::Result getHitConnector(ZScene::Intersection* hit, ZShowPlan::Connector** out) override
    {
        return TimelineItemBase::getHitConnector(hit, out);
    }

    ZUtils::Result setMember(bool isMember, ZShowPlan::Element* element) override;
    bool isExpanded() override { return mExpanded; }
    ZUtils::Result setExpanded(bool expanded) override;
    ZUtils::Result applyExpanded(bool expanded) override { return setExpanded(expanded); }
    ZUtils::Result itemHeightChanged(ElementItem* item, float height) override;

    // How many member items it shows.
    uint32_t memberCount() const { return static_cast<uint32_t>(mMembers.size()); }

private:
    struct Member {
        ZUtils::Ptr<TimelineDiagramItem> item;
        ZUtils::Ptr<ElementItem> element;
    };

    Rectangle bodyRectangle(float width) override;
    float handleY() override;
    const ZUtils::UUID& fillColourId(uint32_t state) override;
    bool usesColour(const ZUtils::UUID& colourId) override;
    ZMath::Vec4f defaultFill(uint32_t state) override;
    void appendExtraParts(std::vector<DiagramParts::PickablePart>& parts, const ZMath::Vec3<float>& at) override;
    void partsChanged() override;

    TimelineDiagram* timeline() const;
    void rebuildMembers();
    void addMember(ZShowPlan::Element* element);
    void removeMember(ZShowPlan::Element* element);
    void removeAllMembers();
    void placeMembers(size_t from);
    // The button's look and its pickable fill; none while the group shows no button.
    void buildButton();
    void reportSize();
    bool showsButton() const;

    bool mExpanded = true;
    bool mInPlace = false;
    DiagramItemListener* mListener = nullptr;
    std::vector<Member> mMembers;
    std::map<ZShowPlan::Element*, size_t> mMemberTable;
    DiagramStateSet mButton;
    ZUtils::Ptr<ZScene::MeshData> mButtonFill;
    ZMath::Vec3<float> mButtonAt{0.0f, 0.0f, 0.0f};
};

// Expands or collapses a group item ("Expand/Collapse"): the item under context key
// 2, else the item the diagram under key 0 shows for the group (or entry) under key 1;
// the state from the checked-state field, else the opposite of the item's. 0x80000003
// without a context or an item.
class ExpandGroupItemCmd final : public CommandBase<> {
public:
    ExpandGroupItemCmd();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace ZStudio
