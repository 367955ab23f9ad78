// zdemoplanet_application <scene database> <database> <content folder>: writes the demo
// planet of the scene database as the main program's application database and the
// infospace's root description that the demo's server offers as content (a build step;
// both are build outputs).
#include <stdio.h>

#include <string>
#include <vector>

#include "demoplanet/BuildStep.h"
#include "demoplanet/DemoApplication.h"
#include "zutils/ProgramArguments.h"

int main(int argc, char** argv)
{
    ZUtils::ProgramArguments arguments("usage: zdemoplanet_application <scene database> <database> <content folder>\n"
                                       "Writes the demo planet's application database and its infospace.");
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    const std::vector<std::string>& paths = arguments.operands();
    if (paths.size() != 3)
        return arguments.refuse();
    DemoPlanet::recordInstallationRoot(paths[1].c_str());
    std::string problem;
    const bool written = DemoPlanet::writeApplicationDatabase(paths[1], paths[0], &problem) &&
                         DemoPlanet::writeInfospace(paths[2], &problem);
    return DemoPlanet::endBuildStep(argv[0], written, problem);
}
