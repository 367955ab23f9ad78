// Fixed symbols of a library: names bound to the ids its shaders and stored objects use,
// mapped into the symbol manager by the library's symbol provider.
//
//     constexpr ZUtils::SymbolBinding kBindings[] = {{"CloudColour", kCloudColour}, ...};
//     return ZUtils::mapSymbols(manager, kBindings);
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "zutils/Symbol.h"

namespace ZUtils {

struct SymbolBinding {
    const char* name;
    uint32_t id;
};

template <size_t N>
Result mapSymbols(SymbolManager* manager, const SymbolBinding (&bindings)[N])
{
    for (const SymbolBinding& binding : bindings)
        manager->map(binding.name, binding.id);
    return kSuccess;
}

} // namespace ZUtils
