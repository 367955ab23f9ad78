// zworld_clips <image> <folder> [<deepest level>]: writes the world's colour clips,
// the equirectangular image of the Earth reprojected onto the planet's base shape,
// into the folder, down to the given level or, without one, to the level whose texels
// are as fine as the image's pixels, and the height clips of its land and sea down to
// the same level (a build step; the folder is a build output), and the level-0 cloud
// clips of its cloud cover.
// Prints "levels=<deepest level> clips=<count> heights=<count> clouds=<count>".
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "demoplanet/BuildStep.h"
#include "world/WorldClips.h"
#include "world/WorldClouds.h"
#include "world/WorldHeights.h"
#include "zutils/ProgramArguments.h"

int main(int argc, char** argv)
{
    ZUtils::ProgramArguments arguments("usage: zworld_clips <image> <folder> [<deepest level>]\n"
                                       "Writes the world's colour, height and cloud clips into the folder.");
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    const std::vector<std::string>& paths = arguments.operands();
    if (paths.size() != 2 && paths.size() != 3)
        return arguments.refuse();
    const std::string& folder = paths[1];
    World::EarthImage earth;
    std::string problem;
    bool written = earth.load(paths[0].c_str(), &problem);
    if (written) {
        const uint32_t deepest =
            paths.size() == 3 ? uint32_t(strtoul(paths[2].c_str(), nullptr, 10)) : World::deepestLevel(earth);
        const auto names = World::writeClips(earth, folder, deepest);
        const auto heights = names.empty() ? names : World::writeHeightClips(World::LandAndSea(earth), folder, deepest);
        const auto clouds = heights.empty() ? heights : World::writeCloudClips(folder);
        written = !clouds.empty();
        if (written)
            printf("levels=%u clips=%zu heights=%zu clouds=%zu\n", deepest, names.size(), heights.size(),
                   clouds.size());
        else
            problem = "the clips could not be written into " + folder;
    }
    return DemoPlanet::endBuildStep(argv[0], written, problem);
}
