// zworld_application <scene database> <star catalogue> <city markers> <database> <content folder>: writes the world as
// the main program's application database and the infospace's root description that
// the chunk server offers as content (a build step; both are build outputs).
#include <stdio.h>

#include <string>

#include "demoplanet/BuildStep.h"
#include "demoplanet/DemoApplication.h"
#include "world/WorldApplication.h"

int main(int argc, char** argv)
{
    if (argc != 6) {
        fprintf(stderr, "usage: %s <scene database> <star catalogue> <city markers> <database> <content folder>\n",
                argv[0]);
        return 2;
    }
    DemoPlanet::recordInstallationRoot(argv[4]);
    std::string problem;
    const bool written = World::writeApplicationDatabase(argv[4], argv[1], argv[2], argv[3], argv[5], &problem);
    return DemoPlanet::endBuildStep(argv[0], written, problem);
}
