// zworld_clips <image> <folder> [<deepest level>]: writes the world's colour clips,
// the equirectangular image of the Earth reprojected onto the planet's base shape,
// into the folder, down to the given level or, without one, to the level whose texels
// are as fine as the image's pixels, and the height clips of its land and sea down to
// the same level (a build step; the folder is a build output), and the level-0 cloud
// clips of its cloud cover.
// Prints "levels=<deepest level> clips=<count> heights=<count> clouds=<count>".
#include <stdio.h>
#include <stdlib.h>

#include "demoplanet/BuildStep.h"
#include "world/WorldClips.h"
#include "world/WorldClouds.h"
#include "world/WorldHeights.h"

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "usage: %s <image> <folder> [<deepest level>]\n", argv[0]);
        return 2;
    }
    World::EarthImage earth;
    std::string problem;
    bool written = earth.load(argv[1], &problem);
    if (written) {
        const uint32_t deepest = argc == 4 ? uint32_t(strtoul(argv[3], nullptr, 10)) : World::deepestLevel(earth);
        const auto names = World::writeClips(earth, argv[2], deepest);
        const auto heights =
            names.empty() ? names : World::writeHeightClips(World::LandAndSea(earth), argv[2], deepest);
        const auto clouds = heights.empty() ? heights : World::writeCloudClips(argv[2]);
        written = !clouds.empty();
        if (written)
            printf("levels=%u clips=%zu heights=%zu clouds=%zu\n", deepest, names.size(), heights.size(),
                   clouds.size());
        else
            problem = std::string("the clips could not be written into ") + argv[2];
    }
    return DemoPlanet::endBuildStep(argv[0], written, problem);
}
