// The base of the native modules' loaders: each module's source defines install, and a
// loader whose module adds members to the engine's reflected programs overrides
// extendInterface; the others add nothing there.
#pragma once

#include "zscripting/Runtime.h"
#include "zutils/Implement.h"

namespace ZScripting {

class ModuleLoader : public ZUtils::Implement<Loader> {
public:
    ZUtils::Result extendInterface(Class*, const ZUtils::UUID&) override { return ZUtils::kSuccess; }
};

} // namespace ZScripting
