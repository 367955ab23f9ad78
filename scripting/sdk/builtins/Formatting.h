// The text formatting of the sprintf built-in: printf-style directives over script
// values. Field widths and precisions are capped so that a format cannot ask for
// unbounded memory, and "%n" writes nothing.
#pragma once

#include <stdint.h>

#include <string>

#include "zscripting/Runtime.h"

namespace ZScripting {

// The largest field width or precision a directive may ask for; larger ones are cut.
constexpr int kMaxFieldWidth = 4096;

// Formats `count` values by `format` into `out`, raising errors on the frame's thread.
// Directives: %d %u %o %x %X %c (ints), %e %E %f %g %G (floats), %b (binary), %s, %O
// (the printed text), %t (the type name), %n (nothing) and %%, with the flags " +-0",
// widths and precisions. False when an argument was missing or unusable.
bool formatValues(Frame* frame, const char* format, uint32_t count, Value* const* values, std::string& out);

} // namespace ZScripting
