/*
 * Shuts down the background work queue, then turns a build step's outcome into its exit code.
 */
#include "demoplanet/BuildStep.h"

#include <stdio.h>

#include "zutils/WorkQueue.h"

namespace DemoPlanet {

int endBuildStep(const char* program, bool written, const std::string& problem)
{
    // Comes before the outcome is looked at, so a failed step shuts the queue down too.
    if (ZUtils::CBackgroundWorkQueue queue; queue)
        queue->shutdown();
    if (!written) {
        fprintf(stderr, "%s: %s\n", program, problem.c_str());
        return 1;
    }
    return 0;
}

} // namespace DemoPlanet
