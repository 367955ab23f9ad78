// String-table markers in displayed texts: "<!<" name ">!>" stands for the string
// table's text of the symbol with that name, or for "Missing entry for string 'name'"
// when no symbol has the name. Replacements are not scanned again; a marker with no
// closing ">!>" and everything after it stay as they are.
#pragma once

#include "zutils/String.h"

namespace ZScene {

ZUtils::String replaceStringMarkers(const char* utf8);

} // namespace ZScene
