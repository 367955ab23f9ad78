// The three phases of the application stub run in turn, as a program's main runs them,
// and the program's exit code: 0, or 1, 2 or 3 for the phase that failed (init,
// processArguments, run). A command line that asked for the usage or the version is
// answered by processArguments (kFalse): the program ends there with 0. The
// application is shut down on every path.
//
//     ZShell::CApplication application;
//     application->setArguments(argc, argv);
//     return ZShell::runPhases(application.get());
#pragma once

#include <functional>

#include "zshell/Application.h"
#include "zutils/Result.h"

namespace ZShell {

// `beforeRun`, when given, runs once the command line is accepted and before the mode
// runs (a program's single-copy lock); false ends the program with 1.
inline int runPhases(Application* application, const std::function<bool()>& beforeRun = nullptr)
{
    int code = 0;
    if (ZUtils::failed(application->init())) {
        code = 1;
    } else {
        const ZUtils::Result arguments = application->processArguments();
        if (ZUtils::failed(arguments))
            code = 2;
        else if (arguments != ZUtils::kFalse && beforeRun && !beforeRun())
            code = 1;
        else if (arguments != ZUtils::kFalse && ZUtils::failed(application->run()))
            code = 3;
    }
    // However the run ended (the usage, a refused command line, a failed mode), the
    // services it started end before the program does, as after a successful run.
    application->shutdown();
    return code;
}

} // namespace ZShell
