// Declaring a mode's options: the application's option set, and an option named,
// described and added to it.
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

// Gives the option its names and description, then adds it to the set.
inline void declareOption(Options* options, Option* option, const char* names, const char* description)
{
    option->setNames(names);
    option->setDescription(description);
    options->addOption(option);
}

} // namespace ZShell
