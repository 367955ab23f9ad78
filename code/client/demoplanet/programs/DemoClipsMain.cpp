// zdemoplanet_clips <folder>: writes the demo planet's clips into the folder (a build
// step; the folder is a build output).
#include <stdio.h>

#include <string>

#include "demoplanet/BuildStep.h"
#include "demoplanet/DemoPlanetClips.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const bool written = !DemoPlanet::writeClips(argv[1]).empty();
    return DemoPlanet::endBuildStep(argv[0], written, std::string("the clips could not be written into ") + argv[1]);
}
