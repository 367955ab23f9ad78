// zworld_application <scene database> <star catalogue> <city markers> <database> <content folder>: writes the world as
// the main program's application database and the infospace's root description that
// the chunk server offers as content (a build step; both are build outputs).
#include <stdio.h>

#include <string>
#include <vector>

#include "demoplanet/BuildStep.h"
#include "demoplanet/DemoApplication.h"
#include "world/WorldApplication.h"
#include "zutils/ProgramArguments.h"

int main(int argc, char** argv)
{
    ZUtils::ProgramArguments arguments(
        "usage: zworld_application <scene database> <star catalogue> <city markers> <database> <content folder>\n"
        "Writes the world's application database and its infospace.");
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    const std::vector<std::string>& paths = arguments.operands();
    if (paths.size() != 5)
        return arguments.refuse();
    DemoPlanet::recordInstallationRoot(paths[3].c_str());
    std::string problem;
    const bool written = World::writeApplicationDatabase(paths[3], paths[0], paths[1], paths[2], paths[4], &problem);
    return DemoPlanet::endBuildStep(argv[0], written, problem);
}
