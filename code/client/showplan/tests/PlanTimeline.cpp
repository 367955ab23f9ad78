/*
 * Turns seconds into plan times for the tests through the Time class's own conversion.
 */
#include "PlanTimeline.h"

namespace ShowPlanTest {

ZShowPlan::Time planTime(float seconds)
{
    return ZShowPlan::Time::fromSeconds(seconds);
}

} // namespace ShowPlanTest
