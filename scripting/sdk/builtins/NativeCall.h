// What every built-in member starts with: "this", the result and the arguments of its
// frame, and small helpers over values and containers.
#pragma once

#include <stdint.h>

#include "zscripting/Runtime.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZScripting {

struct Call {
    explicit Call(Frame* frame) : frame(frame)
    {
        frame->objectContext(self.put());
        frame->result(result.put());
    }
    uint32_t count() const { return frame->argumentCount(); }
    Value* argument(uint32_t index) const { return frame->arguments()[index]; }
    int32_t intSelf() const { return self ? self->toInt() : 0; }
    float floatSelf() const { return self ? self->toFloat() : 0.0f; }
    // The name of the member that runs.
    const char* name() const { return frame->name(); }
    // The name of the frame's program ("" without one).
    const char* programName() const;

    Frame* frame;
    ZUtils::Ptr<Value> self;
    ZUtils::Ptr<Value> result;
};

// The type character of a value's type object (0 without one).
int32_t typeCharOf(Value* value);
ZUtils::Ptr<Class> typeOf(Value* value);
// Reads member `name` of the value's own type object, past its "->" member (the
// body of a type's "->" and "[]" reads its members this way).
ZUtils::Result readOwnMember(Value* object, const char* name, Value* result);
ZUtils::Result writeOwnMember(Value* object, const char* name, Value* value);
// A new null cell of the running binding.
ZUtils::Ptr<Value> freshValue();
// The container a value holds (null when it holds none of that kind).
ZUtils::Ptr<Array> arrayOf(Value* value);
ZUtils::Ptr<Mapping> mappingOf(Value* value);
// Makes `value` a new empty array and answers it.
ZUtils::Ptr<Array> newArray(Value* value);
ZUtils::Ptr<Mapping> newMapping(Value* value);
// Makes a new array in a fresh value, lets `fill` (called with the array) fill it, then
// assigns that value to `result`.
template <class Fill>
void answerNewArray(Value* result, Fill fill)
{
    ZUtils::Ptr<Value> answer = freshValue();
    ZUtils::Ptr<Array> array = newArray(answer.get());
    fill(array.get());
    Value::assign(result, answer.get());
}
// Appends a new element to `array`; with `source`, the element becomes a copy of it.
ZUtils::Ptr<Value> appendElement(Array* array, Value* source = nullptr);
// Element `index` (null past the end).
ZUtils::Ptr<Value> elementAt(Array* array, uint32_t index);
// Stores `value` under a copy of `key`.
void storePair(Mapping* mapping, Value* key, Value* value);
void storeNamed(Mapping* mapping, const char* key, Value* value);

} // namespace ZScripting
