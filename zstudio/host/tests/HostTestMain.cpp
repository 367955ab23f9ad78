// The host's tests, with the test plug-in's registry read by the host.
#include "zstudiohosttest/TestsOnHost.h"

int main(int argc, char** argv)
{
    return ZStudioHostTest::runTestsOnHost(argc, argv, "zstudiohosttest.zcom");
}
