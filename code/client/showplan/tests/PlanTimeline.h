// Placing a plan element on the plan's time line, for the tests of the application's
// elements (drawn in the overlay scene of misctest/OverlaySceneTest.h).
#pragma once

#include "misctest/OverlaySceneTest.h"
#include "zsshowplanbase/Time.h"
#include "zutils/Ptr.h"

namespace ShowPlanTest {

using MiscTest::OverlaySceneTest;

// Places the element on the time line from `start`, lasting `duration` (seconds).
void place(ZUtils::Unknown* element, float start, float duration);
// Seconds as a plan time.
ZShowPlan::Time planTime(float seconds);

} // namespace ShowPlanTest
