// zdemoplanet_clips <folder>: writes the demo planet's clips into the folder (a build
// step; the folder is a build output).
#include <stdio.h>

#include "demoplanet/DemoPlanetClips.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const auto names = DemoPlanet::writeClips(argv[1]);
    if (names.empty()) {
        fprintf(stderr, "%s: the clips could not be written into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
