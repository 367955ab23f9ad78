// The three phases of the application stub run in turn, as a program's main runs them,
// and the program's exit code: 0, or 1, 2 or 3 for the phase that failed (init,
// processArguments, run).
//
//     ZShell::CApplication application;
//     application->setArguments(argc, argv);
//     return ZShell::runPhases(application.get());
#pragma once

#include "zshell/Application.h"
#include "zutils/Result.h"

namespace ZShell {

inline int runPhases(Application* application)
{
    if (ZUtils::failed(application->init()))
        return 1;
    if (ZUtils::failed(application->processArguments()))
        return 2;
    if (ZUtils::failed(application->run()))
        return 3;
    return 0;
}

} // namespace ZShell
