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
// of the test program (its failure, with the child's output, the test's) and answers
// true: the test has nothing left to do in this process.
inline bool ranApartAfterADemo()
{
    if (!demoRanHere())
        return false;
    ZTest::runCurrentTestAlone();
    return true;
}

} // namespace DemoPlanetTest
