// The eleven primitive type objects (null, int, float, string, array, mapping, multiset,
// program, function, object, symbol), shared by every binding of the process: made with
// the first binding, freed with the last.
#pragma once

#include <stdint.h>

#include "class/ClassImpl.h"
#include "runtime/ValueImpl.h"
#include "zscripting/NativeModules.h"
#include "zscripting/Runtime.h"

namespace ZScripting {

// The data word of plain null: the address of one process-wide constant.
DataWord nullDatum();

class PrimitiveTypes {
public:
    // A binding holds the shared types while it lives.
    static void acquire();
    static void release();
    // The type object of a character; null for a character without one (or when no
    // binding exists).
    static ClassImpl* of(int32_t typeChar) { return typeChar >= 0 && typeChar < 128 ? sByChar[typeChar] : nullptr; }
    // The "object" type, whose members a whole script object of `program` has after
    // the program's own (its parents included); null for any other value, and for the
    // parts of an object that belong to its parents.
    static ClassImpl* objectBuiltIns(Value* object, const Class* program);
    // Whether `type` is a primitive type object whose members are still the stock ones.
    // (Inline: string and mapping operations ask it for their operands.)
    static bool isStock(const ClassImpl* type)
    {
        const int32_t typeChar = type ? type->primitiveTypeChar() : 0;
        return typeChar > 0 && typeChar < 128 && sByChar[typeChar] == type &&
               type->generation() == sStockGeneration[typeChar];
    }
    // '0', 'i' or 'f' when `type` is the stock null, int or float type (acquiring its
    // data copies a payload and leaves a cell's type as it is), else 0.
    // (Inline: it decides the hot paths of number writes and of returning calls.)
    static int32_t stockPayloadType(Class* type)
    {
        if (!type)
            return 0;
        const int32_t typeChar = type == of('i') ? 'i' : type == of('f') ? 'f' : type == of('0') ? '0' : 0;
        return typeChar && sByChar[typeChar]->generation() == sStockGeneration[typeChar] ? typeChar : 0;
    }
    // Value::assign, with a number of the stock int or float type copied in place into
    // a cell of ours holding one of the same type (as the type's own copy would do),
    // without a call.
    static ZUtils::Result assign(Value* destination, Value* source)
    {
        ValueImpl* from = ValueImpl::of(source);
        ValueImpl* to = from && destination != source ? ValueImpl::of(destination) : nullptr;
        if (!to || to->type() != from->type())
            return Value::assign(destination, source);
        const int32_t payload = stockPayloadType(from->type());
        if (payload != 'i' && payload != 'f')
            return Value::assign(destination, source);
        *reinterpret_cast<int32_t*>(to->getData()) = *reinterpret_cast<const int32_t*>(from->getData());
        return ZUtils::kSuccess;
    }
    // The function a value of the stock function type holds, when calling the value is
    // just a call of that function; else null.
    static Function* plainCallee(Value* value);
    // Whether calling any value of the function type is just a call of the function it
    // holds (the stock function type with its stock call member).
    // (Inline: every method call the interpreter makes at once asks it.)
    static bool callsFunctionsPlainly()
    {
        const ClassImpl* functions = of('F');
        return functions && sPlainCall && functions->generation() == sStockGeneration[int32_t{'F'}];
    }
    // When `wrap` is the stock wrapping member of null, int or float (`typeChar`), makes
    // the value's own copy of its payload as that member does and answers true; the same
    // for the stock string type's member, which gives the value the shared text of its own.
    static bool wrapPayload(int32_t typeChar, NativeFunction wrap, Value* value);
    // When `unwrap` is the stock string type's unwrapping member, lets the value's shared
    // text go as that member does and answers true.
    static bool unwrapPayload(int32_t typeChar, NativeFunction unwrap, Value* value);

private:
    // Values may be released while the process ends, after ordinary statics are gone:
    // these tables are constant-initialised and never destroyed.
    // The type objects by character, while a binding exists.
    static ClassImpl* sByChar[128];
    // The generation of each type object's stock members.
    static uint32_t sStockGeneration[128];
    // The function type's call member is callFunction alone.
    static bool sPlainCall;
};

} // namespace ZScripting
