// The members of arrays, multisets, mappings and function values, and of the predef program
// "Iterator" that wraps a container's iterator.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

// The members after the wrapping ones, each table ending with an empty entry.
extern const MemberDefinition kArrayBuiltIns[];
extern const MemberDefinition kMultisetBuiltIns[];
extern const MemberDefinition kMappingBuiltIns[];
extern const MemberDefinition kFunctionBuiltIns[];
// The members of the program "Iterator".
extern const MemberDefinition kIteratorMembers[];

// Makes `result` an object of the program "predef.Iterator" holding `iterator`.
void wrapIterator(Iterator* iterator, Value* result);

} // namespace ZScripting
