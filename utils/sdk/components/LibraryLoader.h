// Loading the libraries that component registry files name.
#pragma once

#include <stdint.h>

#include "zutils/String.h"

namespace ZUtils {

// The file of a library: "zio" with versions 2 and 3 is "zio23.so", with 0 and 0
// "zio.so"; a name ending with ".dll" (exactly) is the same name ending with ".so".
String libraryFileName(const char* name, uint32_t major, uint32_t minor);

// Whether stand-by factories load the debug library of a class first: the
// configuration value "ZSDK"/"DebugRuntime" (non-zero), read when the foundation
// is loaded. selectDebugRuntime changes the choice for the rest of the process.
bool debugRuntimeSelected();
void selectDebugRuntime(bool debug);

} // namespace ZUtils
