// zdemoplanet_application <scene database> <database> <content folder>: writes the demo
// planet of the scene database as the main program's application database and the
// infospace's root description that the demo's server offers as content (a build step;
// both are build outputs).
#include <stdio.h>

#include <string>

#include "demoplanet/BuildStep.h"
#include "demoplanet/DemoApplication.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: %s <scene database> <database> <content folder>\n", argv[0]);
        return 2;
    }
    DemoPlanet::recordInstallationRoot(argv[2]);
    std::string problem;
    const bool written = DemoPlanet::writeApplicationDatabase(argv[2], argv[1], &problem) &&
                         DemoPlanet::writeInfospace(argv[3], &problem);
    return DemoPlanet::endBuildStep(argv[0], written, problem);
}
