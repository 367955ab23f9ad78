// The option set of the application a mode or handler is attached to:
//
//     ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
//     if (!options) return ZUtils::kFailure;
#pragma once

#include "zshell/Application.h"
#include "zshell/Options.h"
#include "zutils/Ptr.h"

namespace ZShell {

// The application's options, with a reference; null when there is no application or
// it gives none.
inline ZUtils::Ptr<Options> optionsOf(Application* application)
{
    ZUtils::Ptr<Options> options;
    if (application)
        application->getOptions(options.put());
    return options;
}

} // namespace ZShell
