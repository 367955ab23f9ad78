#include "PlanTimeline.h"

#include <gtest/gtest.h>

#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"

namespace ShowPlanTest {

void place(ZUtils::Unknown* element, float start, float duration)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ASSERT_EQ(timed.query(element), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
    ASSERT_EQ(timed->getTimeConnector(ZShowPlan::kStartPoint, connector.put()), ZUtils::kSuccess);
    connector->setTime(planTime(start), true);
    timed->setDuration(planTime(duration));
}

ZShowPlan::Time planTime(float seconds)
{
    return ZShowPlan::Time::fromSeconds(seconds);
}

} // namespace ShowPlanTest
