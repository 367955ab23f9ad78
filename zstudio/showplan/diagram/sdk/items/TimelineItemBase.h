// What every element item of a timeline diagram shares beyond the core of every item:
// the shown element, the highlighted state, the row, the root transform that
// places every part (x = the element's start time in diagram units), the body's
// fill and outline prebuilt for the normal and selected states, one connector handle
// per time connector, and the deferred rebuild: changes set dirty bits, and the
// parts are brought up to date when the item is next asked for its bounds, a
// connector's placement or a pick. The classes give the body's rectangle.
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConnectorRepImpl.h"
#include "DiagramStateSet.h"
#include "TimelineItemCore.h"
#include "zscene/Transform.h"
#include "zsshowplanbase/Element.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class TimelineItemBase : public TimelineItemCore<ContainerItem> {
public:
    // Dirty bits: the label, the position (start time), the size (duration), the
    // connectors and the colours.
    static constexpr uint32_t kDirtyLabel = 0x01;
    static constexpr uint32_t kDirtyPosition = 0x02;
    static constexpr uint32_t kDirtySize = 0x04;
    static constexpr uint32_t kDirtyConnectors = 0x08;
    static constexpr uint32_t kDirtyColours = 0x10;
    static constexpr uint32_t kDirtyAll = 0x1F;

    ~TimelineItemBase() override;

    ZUtils::Result setSelected(bool selected) override;
    ZUtils::Result planChanged() override;
    ZUtils::Result elementChanged() override;
    bool paletteChanged(const ZUtils::UUID& colourId) override;
    ZUtils::Result setHighlightEnabled(bool enabled) override;
    ZUtils::Result highlightPart(ZScene::Intersection* hit) override;
    const char* getToolTip(ZScene::Intersection* hit) override;
    ZUtils::Result setDiagram(Diagram* diagram) override;
    ZUtils::Result setDepth(float depth) override;
    ZUtils::Result addContextMenuItems(float x, float y, ContextMenu* menu) override;
    ZUtils::Result getItemBounds(ZMath::Box3f* out) override;
    ZUtils::Result pick(float x, float y, ZScene::Intersection** out) override;

    ZUtils::Result setElement(ZUtils::Unknown* element) override;
    ZUtils::Result getElement(ZShowPlan::Element** out) override;
    ZUtils::Result setTop(float top) override;
    float getTop() override { return mTop; }
    ZUtils::Result getConnectorInput(ZShowPlan::Connector* connector, ZScene::Node** node, uint32_t* attribute,
                                     uint32_t* slot) override;
    ZUtils::Result getConnectorPoint(ZShowPlan::Connector* connector, ZMath::Vec3<float>* out) override;
    uint32_t classifyHit(ZScene::Intersection* hit) override;
    ZUtils::Result getHitConnector(ZScene::Intersection* hit, ZShowPlan::Connector** out) override;

protected:
    struct Rectangle {
        float x0, y0, x1, y1;
    };
    // `originY`: the root's y before setTop places the row.
    explicit TimelineItemBase(float originY);

    // The body relative to the root, `width` the element's length in diagram units.
    virtual Rectangle bodyRectangle(float width) = 0;
    // The y of the connector handles relative to the root.
    virtual float handleY() = 0;
    // The colour ids of the item's fill by state (normal, selected), and whether the
    // item draws with the colour.
    virtual const ZUtils::UUID& fillColourId(uint32_t state) = 0;
    virtual bool usesColour(const ZUtils::UUID& colourId) = 0;
    virtual ZMath::Vec4f defaultFill(uint32_t state) = 0;
    // Pickable parts of the class's own beyond the body and the handles (their hit
    // indices follow the handles').
    virtual void appendExtraParts(std::vector<DiagramParts::PickablePart>&, const ZMath::Vec3<float>&) {}
    // The body's parts and the handles were rebuilt (or the display state changed).
    virtual void partsChanged() {}
    // Whether the body carries the entry's name (the plan's own bar does not).
    virtual bool showsLabel() { return true; }

    void markDirty(uint32_t bits) { mDirty |= bits; }
    Diagram* diagram() const { return mDiagram; }
    ZScene::Zone* zone() const { return mZone.get(); }
    ZScene::Transform* root() const { return mRoot.get(); }
    ZShowPlan::TimeElement* element() const { return mElement.get(); }
    Entry* entry() const { return mEntry.get(); }
    const Rectangle& body() const { return mBody; }
    uint32_t handleCount() const { return static_cast<uint32_t>(mHandles.size()); }
    int32_t highlightedPart() const { return mHighlightEnabled ? mHighlighted : -1; }
    uint32_t displayState() const { return itemState(); }
    bool ownsHit(ZScene::Intersection* hit) { return isOwnHit(hit); }
    // Brings the parts up to date with the dirty bits.
    void refreshParts() { refresh(); }

private:
    // Brings the parts up to date with the dirty bits.
    void refresh();
    void buildBody();
    void buildHandles();
    // The label's two looks (normal and selected text colours), and its place: inside
    // the box right of the room for an icon, as much of the name as fits before the
    // box's end.
    void buildLabel();
    void placeLabel();
    void place();
    float lengthOf(ZShowPlan::Time time);
    ZShowPlan::Time connectorTime(uint32_t pointId);
    bool isOwnHit(ZScene::Intersection* hit);
    // The display state of the item's parts.
    uint32_t itemState() const { return mSelected ? kStateSelected : kStateNormal; }
    void showState();

    ZUtils::Ptr<ZShowPlan::TimeElement> mElement;
    bool mHighlightEnabled = false;
    int32_t mHighlighted = -1;
    float mTop;
    ZUtils::Ptr<ZScene::Transform> mRoot;
    DiagramStateSet mFill;
    DiagramStateSet mOutline;
    ZUtils::Ptr<ZScene::MeshData> mFillData[2];
    DiagramStateSet mLabel;
    // The whole name the label shows, shortened where the box is too narrow for it.
    std::string mLabelName;
    Rectangle mBody{0, 0, 0, 0};
    uint32_t mDirty = kDirtyAll;
    ZShowPlan::Time mCachedDuration = ZShowPlan::Time::unset();
    ZShowPlan::Time mCachedStart = ZShowPlan::Time::unset();
    std::vector<std::unique_ptr<ConnectorRepImpl>> mHandles;
    // Point id -> index in mHandles.
    std::map<uint32_t, size_t> mHandleTable;
    // The pickable parts of the item itself, ahead of the handles' in a hit's index.
    static constexpr uint32_t kOwnParts = 1;
};

// A time element's item: its box one row high, the band above it holding the
// connector handles.
class TimelineElementItemImpl final : public TimelineItemBase {
public:
    TimelineElementItemImpl();
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override;
    float getHeight() override;

private:
    Rectangle bodyRectangle(float width) override;
    float handleY() override;
    const ZUtils::UUID& fillColourId(uint32_t state) override;
    bool usesColour(const ZUtils::UUID& colourId) override;
    ZMath::Vec4f defaultFill(uint32_t state) override;
};

// The shown group's own item: a bar along the top of the diagram over its span.
class TimelineContainerItemImpl final : public TimelineItemBase {
public:
    TimelineContainerItemImpl();
    float getHeight() override;

private:
    Rectangle bodyRectangle(float width) override;
    float handleY() override;
    const ZUtils::UUID& fillColourId(uint32_t state) override;
    bool usesColour(const ZUtils::UUID& colourId) override;
    ZMath::Vec4f defaultFill(uint32_t state) override;
    bool showsLabel() override { return false; }
};

} // namespace ZStudio
