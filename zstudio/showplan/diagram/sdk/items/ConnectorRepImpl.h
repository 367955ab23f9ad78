// The handle an item draws for one time connector of its element: a line from the
// item's origin to the connector's place, a filled disc there (what picks hit) and
// the disc's rim, each prebuilt for the normal, selected and highlighted states.
// The handle's transform is what a connection bound to the connector follows.
#pragma once

#include <stdint.h>

#include <vector>

#include "DiagramParts.h"
#include "DiagramStateSet.h"
#include "zmath/Box.h"
#include "zscene/Transform.h"
#include "zsdescriptions/HostEntries.h"
#include "zsshowplanbase/Connector.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {

// The display state shared by a handle's line, disc and rim.
class DiagramItemStyle {
public:
    virtual ~DiagramItemStyle() = default;
    void setState(uint32_t state);
    uint32_t state() const { return mState; }

protected:
    DiagramStateSet mLines;
    DiagramStateSet mFills;
    DiagramStateSet mOutlines;

private:
    uint32_t mState = 0;
};

class ConnectorRepImpl final : public DiagramItemStyle {
public:
    // The handle of the connector, the index-th of its item, placed at `position`
    // relative to `owner` (the item's root transform); its parts go into `zone`.
    ConnectorRepImpl(ZShowPlan::TimeConnector* connector, uint32_t index, ZScene::Node* owner,
                     const ZMath::Vec2<float>& position, ZScene::Container* zone);
    ~ConnectorRepImpl() override;
    ConnectorRepImpl(const ConnectorRepImpl&) = delete;
    ConnectorRepImpl& operator=(const ConnectorRepImpl&) = delete;

    ZShowPlan::TimeConnector* connector() const { return mConnector.get(); }
    uint32_t index() const { return mIndex; }
    const ZMath::Vec2<float>& position() const { return mPosition; }
    ZScene::Transform* handleTransform() const { return mHandle.get(); }
    // Whether the colour is one the handle is drawn with in its normal state; such a
    // change makes it lay itself out again when next asked for bounds or picks.
    bool noteChange(const ZUtils::UUID& colourId);
    // The current disc as a pickable part, the item's origin at `itemOrigin` (none
    // while hidden).
    void appendPart(std::vector<DiagramParts::PickablePart>& parts, const ZMath::Vec3<float>& itemOrigin);
    // Adds the current parts' box relative to the item's origin (nothing while hidden).
    void addBounds(ZMath::Box3f& box);
    // Adds the connector's commands when the diagram point lies on the handle's disc
    // (nothing while hidden, or when the connector may be neither renamed nor removed).
    void addContextMenuItems(float x, float y, const ZMath::Vec3<float>& itemOrigin, ContextMenu* menu);

private:
    void layout();
    void refresh();

    bool mDirty = true;
    ZUtils::Ptr<ZShowPlan::TimeConnector> mConnector;
    uint32_t mIndex;
    ZMath::Vec2<float> mPosition;
    ZUtils::Ptr<ZScene::Transform> mBase;
    ZUtils::Ptr<ZScene::Transform> mHandle;
    ZUtils::Ptr<ZScene::MeshData> mFillData[3];
};

} // namespace ZStudio
