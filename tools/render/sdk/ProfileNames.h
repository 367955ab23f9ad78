// The names a profile compiler knows from the start: the named constants, the phase
// names and the standard state names with their identifiers.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

namespace ZRender {

std::vector<std::pair<std::string, int32_t>> builtInConstants();
std::vector<std::pair<std::string, uint32_t>> builtInPhases();
// The n-th standard state name has the identifier 0x20000 + n.
std::vector<std::pair<std::string, uint32_t>> builtInStateNames();

} // namespace ZRender
