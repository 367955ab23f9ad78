// The members of the "object" type: reading and writing a script object's members by
// name, and listing them as key/value items. A script object is typed by its own
// program; these members serve it where the program has no member of the name.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

// The members of the "object" type object, ending with an empty entry.
extern const MemberDefinition kObjectBuiltIns[];

} // namespace ZScripting
