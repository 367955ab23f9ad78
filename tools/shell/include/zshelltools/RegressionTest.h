// Regression tests run by the mode "regression" of library "zshelltools". Any
// installed class that announces RegressionTest is a test; the mode creates one of
// each, orders them by name, runs the chosen ones after their dependencies (names
// of tests or of groups) and sums up.
#pragma once

#include "zshell/Application.h"
#include "zutils/Enumerators.h"
#include "zutils/Unknown.h"

namespace ZShell {

// The console a test writes through (the application's search path, input and
// loggers).
class RegressionHarness : public Console {
public:
    Z_INTERFACE(RegressionHarness, Console, "{E667E0C3-4FEA-11DC-9900-0019D1030FFD}");
};

class RegressionTest : public ZUtils::Unknown {
public:
    Z_INTERFACE(RegressionTest, ZUtils::Unknown, "{E667E0C2-4FEA-11DC-9900-0019D1030FFD}");

    // Runs the test; a failure code means it failed.
    virtual ZUtils::Result run(RegressionHarness* harness) = 0;
    // The test's unique name.
    virtual const char* name() = 0;
    // One line, shown before the run and in the list of tests.
    virtual const char* description() = 0;
    // A new enumerator (possibly empty) of the groups the test belongs to.
    virtual ZUtils::Result getGroups(ZUtils::EnumString** out) = 0;
    // A new enumerator (possibly empty) of the tests or groups that must run first.
    virtual ZUtils::Result getDependencies(ZUtils::EnumString** out) = 0;
};

} // namespace ZShell
