// The text formatting of the sprintf built-in: printf-style directives over script
// values, with field widths and precisions capped so that a format cannot ask for
// unbounded memory, and "%n" accepted but writing nothing.
#pragma once

#include <stdint.h>

#include <string>

#include "zscripting/Runtime.h"

namespace ZScripting {

// The largest field width or precision a directive may ask for; larger ones are cut.
constexpr int kMaxFieldWidth = 4096;

// Formats `count` values by `format`. Directives: %d %i %u %x %X %o %c %s %f %F %e %E %g %G
// %O (any value as text) and %%, with the flags "-+ 0#", widths and precisions (also "*").
// A directive without a value left formats nothing.
std::string formatValues(const char* format, uint32_t count, Value* const* values);

} // namespace ZScripting
