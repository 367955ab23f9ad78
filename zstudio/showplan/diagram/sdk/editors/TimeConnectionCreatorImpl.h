// The time connection creator: a drag from a connector handle shows a line to the
// pointer, in the accepting colour over a connector that would take the connection
// and the refusing colour elsewhere; letting it go over such a connector connects the
// two as one step, "Connect Elements" (the target's former input goes in the same
// step).
#pragma once

#include "DiagramEditorBase.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Mesh.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplandiagram/DiagramItems.h"

namespace ZStudio {

class TimeConnectionCreatorImpl final : public DiagramEditorBase<TimeConnectionCreator> {
public:
    ~TimeConnectionCreatorImpl() override;

    ZUtils::Result setSource(ElementItem* item, ZShowPlan::TimeConnector* connector) override;
    // The connector under the diagram point that would take a connection from the
    // source; null when there is none.
    ZUtils::Ptr<ZShowPlan::TimeConnector> findTarget(const ZMath::Vec2<float>& point);
    // Connects the source to the target as one step; its result.
    static ZUtils::Result connect(ZShowPlan::TimeConnector* source, ZShowPlan::TimeConnector* target);

private:
    void drag(const ZMath::Vec2<int32_t>& pixel) override;
    void drawRubberBand(const ZMath::Vec2<float>& to, const ZMath::Vec4f& colour);

    ZUtils::Ptr<ElementItem> mSource;
    ZUtils::Ptr<ZShowPlan::TimeConnector> mSourceConnector;
    ZUtils::Ptr<ZShowPlan::TimeConnector> mTarget;
    ZUtils::Ptr<ZScene::Zone> mZone;
    ZUtils::Ptr<ZScene::Transform> mBandPlace;
    ZUtils::Ptr<ZScene::Mesh> mBand;
};

} // namespace ZStudio
