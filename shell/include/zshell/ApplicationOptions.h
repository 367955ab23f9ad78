// The option set of an application, where a mode declares its options:
//
//     ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
//     ZShell::declareOption(options.get(), frames.get(), "-frames", "=count:Frames to draw");
#pragma once

#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zutils/Ptr.h"

namespace ZShell {

// The application's option set; null without an application.
inline ZUtils::Ptr<Options> optionsOf(Application* application)
{
    ZUtils::Ptr<Options> options;
    if (application)
        application->getOptions(options.put());
    return options;
}

} // namespace ZShell
