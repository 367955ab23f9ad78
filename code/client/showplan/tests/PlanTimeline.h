// Plan times in seconds and the placing of elements on the plan's time line
// (zsshowplantest/ElementChecks.h), for the tests of the application's elements
// (drawn in the overlay scene of misctest/OverlaySceneTest.h).
#pragma once

#include "misctest/OverlaySceneTest.h"
#include "zsshowplanbase/Time.h"
#include "zsshowplantest/ElementChecks.h"

namespace ShowPlanTest {

using MiscTest::OverlaySceneTest;

// Seconds as a plan time.
ZShowPlan::Time planTime(float seconds);

} // namespace ShowPlanTest
