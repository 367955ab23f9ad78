// The input symbol table: every input symbol's name with its identifier.
#pragma once

#include "zutils/Symbol.h"

namespace ZInput {

// Binds every input symbol's name to its identifier.
ZUtils::Result mapInputSymbols(ZUtils::SymbolManager* manager);

} // namespace ZInput
