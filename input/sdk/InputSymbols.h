// The input symbol table, ended by an entry without name.
#pragma once

#include <stdint.h>

#include "zinput/Symbols.h"

namespace ZInput {

struct SymbolRow {
    const char* name;
    uint32_t id;
};

extern const SymbolRow kInputSymbols[];

} // namespace ZInput
