// The time connector mover: a drag of a tag connector's handle moves the tag in time
// through the plan pages' time connector service, which keeps it within its element
// (each move one change, the gesture one undo step).
#pragma once

#include "DiagramEditorBase.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"

namespace ZStudio {

class TimeConnectorMoverImpl final : public DiagramEditorBase<TimeConnectorMover> {
public:
    ZUtils::Result setTarget(DiagramItem* item, ZShowPlan::TimeConnector* connector) override;

private:
    void drag(const ZMath::Vec2<int32_t>& pixel) override;

    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZShowPlan::TimeElement> mElement;
    ZUtils::Ptr<ZShowPlan::TimeConnector> mConnector;
    ZShowPlan::Time mStartTime{0};
    MergeBracket mBracket;
};

} // namespace ZStudio
