// A demo runs once per process: closing it stops the process's task schedulers and
// shuts its background work queue down, as the program's end does. A test of a process
// that has run a demo already runs again alone in a new process.
#pragma once

#include "ztest/TestSupport.h"

namespace DemoPlanetTest {

// Whether this process has made a demo; a test that makes one sets it.
inline bool& demoRanHere()
{
    static bool ran = false;
    return ran;
}

// Once this process has run a demo, runs the current test again alone in a new process
// and answers true (ZTest::ranApartIf).
inline bool ranApartAfterADemo()
{
    return ZTest::ranApartIf(demoRanHere());
}

} // namespace DemoPlanetTest
