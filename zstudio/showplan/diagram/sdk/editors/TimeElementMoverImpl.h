// The time element mover: a horizontal drag moves elements earlier or later, live and
// within the limits their connections and groups set. An element that nothing feeds
// moves by its start time, one fed by a connection by that connection's duration,
// and what follows them moves along; a group moves with its members. Letting the
// mover go after a move records every change as one step, "Move Elements".
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "DiagramEditorBase.h"
#include "helpers/TimelineDiagramHelpers.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostServices.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"

namespace ZStudio {

class TimeElementMoverImpl final : public DiagramEditorBase<TimeElementMover> {
public:
    ~TimeElementMoverImpl() override;

    ZUtils::Result setDiagram(TimelineDiagram* diagram) override;
    ZUtils::Result addItem(Entry* entry) override;
    ZUtils::Result addSelection(SelectionService* selection) override;

    // Whether the entry's element may move: a time element fed by at most one
    // connection from outside what follows it; a group that lies in another and is
    // connected to nothing outside it.
    static bool canMove(Entry* entry);

private:
    // One plan value the move changes: a start time or a connection's duration.
    class MoveTarget {
    public:
        virtual ~MoveTarget() = default;
        virtual ZUtils::Result apply(ZShowPlan::Time offset) = 0;
        // Records the change from the starting value to the current one.
        virtual ZUtils::Result commit(ActionManager* actions) = 0;
        int64_t later = TimelineDiagramHelpers::kUnlimited;
        int64_t earlier = TimelineDiagramHelpers::kUnlimited;

    protected:
        ZShowPlan::Time mStart{0};
    };
    class ElementTarget;
    class ConnectionTarget;

    static bool checkInputs(ZShowPlan::TimeElement* element);
    static bool canMoveGroup(ZShowPlan::ElementGroup* group);
    ZUtils::Result addElement(Entry* entry);
    ZUtils::Result addGroup(Entry* entry, bool topLevel);
    void updateLimits();
    void drag(const ZMath::Vec2<int32_t>& pixel) override;
    void commit();

    int64_t mEarliest = TimelineDiagramHelpers::kUnlimited;
    int64_t mLatest = TimelineDiagramHelpers::kUnlimited;
    bool mMoved = false;
    float mSecondsPerPixel = 0.0f;
    std::vector<std::unique_ptr<MoveTarget>> mTargets;
};

} // namespace ZStudio
