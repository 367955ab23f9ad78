// zdemoplanet_clips <folder>: writes the demo planet's clips into the folder (a build
// step; the folder is a build output).
#include <stdio.h>

#include "demoplanet/DemoPlanetClips.h"
#include "zutils/WorkQueue.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const auto names = DemoPlanet::writeClips(argv[1]);
    // The planet's classes start the background work queue; it ends with the program.
    if (ZUtils::CBackgroundWorkQueue queue; queue)
        queue->shutdown();
    if (names.empty()) {
        fprintf(stderr, "%s: the clips could not be written into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
