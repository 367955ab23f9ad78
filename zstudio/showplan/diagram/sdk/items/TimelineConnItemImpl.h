// A time connection's item: the elbow line from its start handle to its end handle and
// the arrowheads on its legs, prebuilt for the normal and selected states, placed in
// the diagram's item zone from the start handle's diagram point.
#pragma once

#include <stdint.h>

#include "DiagramStateSet.h"
#include "TimelineItemCore.h"
#include "zscene/Transform.h"
#include "zscenerenderables/MeshData.h"
#include "zsshowplanbase/Connector.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZStudio {

class TimelineConnItemImpl final : public TimelineItemCore<ConnectionItem> {
public:
    TimelineConnItemImpl();
    ~TimelineConnItemImpl() override;

    ZUtils::Result setSelected(bool selected) override;
    ZUtils::Result planChanged() override { return ZUtils::setMember(mDirty, true); }
    ZUtils::Result elementChanged() override { return ZUtils::kSuccess; }
    bool paletteChanged(const ZUtils::UUID& colourId) override;
    ZUtils::Result setHighlightEnabled(bool) override { return ZUtils::kSuccess; }
    ZUtils::Result highlightPart(ZScene::Intersection*) override { return ZUtils::kSuccess; }
    const char* getToolTip(ZScene::Intersection* hit) override;
    ZUtils::Result setDiagram(Diagram* diagram) override;
    ZUtils::Result setDepth(float depth) override;
    ZUtils::Result addContextMenuItems(float x, float y, ContextMenu* menu) override;
    ZUtils::Result getItemBounds(ZMath::Box3f* out) override;
    // A hit within a quarter arrow length of either leg of the line; behind the
    // element items, so that a press on a handle where a leg ends reaches the handle.
    ZUtils::Result pick(float x, float y, ZScene::Intersection** out) override;

    ZUtils::Result setConnection(ZUtils::Unknown* connection) override;
    ZUtils::Result getConnection(ZUtils::Unknown** out) override;
    ZUtils::Result setEndItems(ElementItem* start, ElementItem* end) override;
    uint32_t getArrowCount() override;
    ZMath::Vec2<float> getDelta() override;

private:
    // Reads the handles' points; rebuilds the parts when they moved or are out of date.
    void refresh();
    void rebuild();
    bool endPoint(uint32_t end, ZMath::Vec3<float>* out);

    ZUtils::Ptr<ZShowPlan::TimeConnection> mConnection;
    ZUtils::Ptr<ElementItem> mEnds[2];
    bool mDirty = true;
    ZMath::Vec3<float> mStart{0.0f, 0.0f, 0.0f};
    ZMath::Vec3<float> mDelta{0.0f, 0.0f, 0.0f};
    uint32_t mArrows = 0;
    ZUtils::Ptr<ZScene::Transform> mPlace;
    DiagramStateSet mLines;
    DiagramStateSet mHeads;
    // The bands around the two legs that picks meet (null for a leg of no length).
    ZUtils::Ptr<ZScene::MeshData> mPickBands[2];
};

} // namespace ZStudio
