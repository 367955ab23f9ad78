// zshellhost: runs the application stub with the command line, so that any installed
// application mode can be run from a shell:
//
//     zshellhost --help                        the usage, the modes, the file types
//     zshellhost --version                     the framework's version line
//     zshellhost --mode=<name> [inputs...]     runs the mode
//     zshellhost <mode> [inputs...]            the same, the mode named first
//     zshellhost plugins.zcom --mode=<name>    a registry input makes more modes known
//
// The three phases of the stub give the exit codes 1, 2 and 3 when they fail.
#include <stdio.h>

#include "zshell/Application.h"
#include "zshell/RunPhases.h"

int main(int argc, char** argv)
{
    ZShell::CApplication application;
    if (!application) {
        fprintf(stderr, "zshellhost: the application shell (zshell) could not be loaded\n");
        return 1;
    }
    application->setArguments(argc, argv);
    return ZShell::runPhases(application.get());
}
