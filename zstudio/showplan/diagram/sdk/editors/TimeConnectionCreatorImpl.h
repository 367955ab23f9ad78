// The time connection creator: a drag from a connector handle (or from an element's
// body, which stands for its end) shows a line to the pointer, in the accepting colour
// over a connector that would take the connection (for a drag from a body, over another
// element's body, which stands for its start) and the refusing colour elsewhere;
// letting it go there connects the two as one step, "Connect Elements" (the target's former input goes in the same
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
    // Notes whether the press was on the source's body.
    void onBegin() override;
    void drag(const ZMath::Vec2<int32_t>& pixel) override;
    void drawRubberBand(const ZMath::Vec2<float>& to, const ZMath::Vec4f& colour);

    ZUtils::Ptr<ElementItem> mSource;
    ZUtils::Ptr<ZShowPlan::TimeConnector> mSourceConnector;
    ZUtils::Ptr<ZShowPlan::TimeConnector> mTarget;
    ZUtils::Ptr<ZScene::Zone> mZone;
    ZUtils::Ptr<ZScene::Transform> mBandPlace;
    ZUtils::Ptr<ZScene::Mesh> mBand;
    bool mFromBody = false;
};

} // namespace ZStudio
