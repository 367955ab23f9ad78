// The log categories of the scene's code: "scene" for the graph's own faults, "io" for
// stored forms that cannot be read.
#pragma once

#include "zutils/LogSite.h"

namespace ZScene {

inline ZUtils::LogCategory& sceneCategory()
{
    static ZUtils::LogCategory category("scene");
    return category;
}

inline ZUtils::LogCategory& ioCategory()
{
    static ZUtils::LogCategory category("io");
    return category;
}

} // namespace ZScene
