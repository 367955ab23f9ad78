// The contract tests against the recording test host: its classes are linked in and
// its record starts empty.
#include <gtest/gtest.h>

#include "zsdescriptionstest/StudioHost.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    StudioHost::reset();
    return RUN_ALL_TESTS();
}
