// The duration editor: a drag of an element's start or end edge sets its duration
// through the element's "zstudio:showplan:TimeElementDuration" value (each move one
// change of the host's value-change service, the gesture one undo step).
#pragma once

#include "DiagramEditorBase.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsshowplanbase/Element.h"

namespace ZStudio {

class DurationEditorImpl final : public DiagramEditorBase<DurationEditor> {
public:
    ZUtils::Result getItem(Entry** out) override;
    ZUtils::Result setItem(Entry* entry) override;
    ZUtils::Result setEndSide(bool endSide) override
    {
        mEndSide = endSide;
        return ZUtils::kSuccess;
    }
    bool isEndSide() override { return mEndSide; }

private:
    void drag(const ZMath::Vec2<int32_t>& pixel) override;

    bool mEndSide = true;
    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZShowPlan::TimeElement> mElement;
    ZShowPlan::Time mStartDuration = ZShowPlan::Time::unset();
    ZUtils::Ptr<Value> mDuration;
    float mSecondsPerPixel = 0.0f;
    MergeBracket mBracket;
};

} // namespace ZStudio
