// What the ZStore script module offers the rest of the library besides its loader
// (ModuleLoader.h).
#pragma once

#include "zutils/Unknown.h"

namespace ZScripting {

// The name under which a stored object's database lists it; null for an object that is
// not stored or has no name.
const char* storedObjectName(ZUtils::Unknown* object);

} // namespace ZScripting
