/*
 * Hands the program's arguments to runTestsOnHost and returns its result as the exit code.
 */
#include "zstudiohosttest/TestsOnHost.h"

int main(int argc, char** argv)
{
    return ZStudioHostTest::runTestsOnHost(argc, argv);
}
