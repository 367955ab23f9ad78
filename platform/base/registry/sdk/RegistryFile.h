// The registry file's text form.
//
//   # zregistry 1
//   key "Software" "CorvaneSoft" "ZSDK" "Log"
//   dword "Level" 3
//   sz "Logger" "console"
//
// A "key" line names a key by its path components (none for the root); the "dword"
// and "sz" lines after it are its values. Quoted texts escape "\\", "\"", "\n", "\r",
// "\t" and other control bytes as "\xHH"; every other byte is kept. Lines starting with
// "#" are comments; a line that cannot be read, or names a key deeper than
// maxKeyDepth, is skipped (with the values after it).
#pragma once

#include <string>
#include <string_view>

#include "RegistryTree.h"

namespace ZRegistry {

std::string serializeRegistry(const RegistryNode& root);
void parseRegistry(std::string_view text, RegistryNode& root);

} // namespace ZRegistry
