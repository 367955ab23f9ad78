// The members of program values: calling one makes an object of the program; the
// others read its name, source, description, members and parents.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

// The members of the "program" type object, ending with an empty entry.
extern const MemberDefinition kProgramBuiltIns[];

// An array of one program value per parent of `program` that is a program, in
// declaration order.
void writeParents(Class* program, Value* result);

} // namespace ZScripting
