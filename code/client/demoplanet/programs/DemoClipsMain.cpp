// zdemoplanet_clips <folder>: writes the demo planet's clips into the folder (a build
// step; the folder is a build output).
#include <stdio.h>

#include <string>

#include "demoplanet/BuildStep.h"
#include "demoplanet/DemoPlanetClips.h"
#include "zutils/ProgramArguments.h"

int main(int argc, char** argv)
{
    ZUtils::ProgramArguments arguments("usage: zdemoplanet_clips <folder>\n"
                                       "Writes the demo planet's clips into the folder.");
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    if (arguments.operands().size() != 1)
        return arguments.refuse();
    const std::string folder = arguments.operands()[0];
    const bool written = !DemoPlanet::writeClips(folder).empty();
    return DemoPlanet::endBuildStep(argv[0], written, "the clips could not be written into " + folder);
}
