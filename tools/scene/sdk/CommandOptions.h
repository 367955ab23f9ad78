// Typed options of the build tools' console commands.
#pragma once

#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zutils/Ptr.h"

namespace ZScene {

// An option of the handle's class with its names ("s-size") and declaration
// ("=size:help"), added to the options; null when the class cannot be made.
template <class Handle>
auto addOption(ZShell::Options* options, const char* names, const char* declaration)
{
    Handle option;
    if (option && options) {
        option->setNames(names);
        option->setDescription(declaration);
        options->addOption(option.get());
    }
    return option;
}

} // namespace ZScene
