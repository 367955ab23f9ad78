// The eleven primitive type objects (null, int, float, string, array, mapping, multiset,
// program, function, object, symbol), shared by every binding of the process: made with
// the first binding, freed with the last.
#pragma once

#include <stdint.h>

#include "zscripting/Runtime.h"

namespace ZScripting {

class ClassImpl;

// The data word of plain null: the address of one process-wide constant.
DataWord nullDatum();

class PrimitiveTypes {
public:
    // A binding holds the shared types while it lives.
    static void acquire();
    static void release();
    // The type object of a character; null for a character without one (or when no
    // binding exists).
    static ClassImpl* of(int32_t typeChar);
    // The "object" type, whose members a whole script object of `program` has after
    // the program's own (its parents included); null for any other value, and for the
    // parts of an object that belong to its parents.
    static ClassImpl* objectBuiltIns(Value* object, const Class* program);
};

} // namespace ZScripting
