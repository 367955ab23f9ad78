// The three phases of the application stub run in turn, as a program's main runs them,
// and the program's exit code: 0, or 1, 2 or 3 for the phase that failed (init,
// processArguments, run). A command line that asked for the usage or the version is
// answered by processArguments (kFalse): the program ends there with 0.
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
    const ZUtils::Result arguments = application->processArguments();
    if (ZUtils::failed(arguments))
        return 2;
    if (arguments == ZUtils::kFalse)
        return 0;
    if (ZUtils::failed(application->run()))
        return 3;
    return 0;
}

} // namespace ZShell
