// Moves data between script values and engine data for one reflected call, one engine
// attribute access, or the wrapping of an engine object in a script value. It works
// from the reflected type of each datum and lives on the stack of one call.
//
//     Marshaller marshaller(frame, true);
//     marshaller.invoke(method, interfacePointer, argc, argv, result); // in, call, back
#pragma once

#include <stdint.h>

#include "reflection/ReflectionRegistry.h"
#include "zreflection/Reflection.h"
#include "zscripting/Runtime.h"
#include "zutils/Allocator.h"
#include "zutils/Ptr.h"

namespace ZShell {
class Attribute;
}

namespace ZScripting {

class Marshaller {
public:
    // `toEngine`: for calls, the first direction (script to engine); for attributes,
    // true reads the attribute into the value and false writes it.
    Marshaller(Frame* frame, bool toEngine);
    ~Marshaller();
    Marshaller(const Marshaller&) = delete;
    Marshaller& operator=(const Marshaller&) = delete;

    void setType(ZReflection::Type* type);
    // Converts the arguments in, invokes the method on the interface pointer and
    // converts out parameters and the result back.
    ZUtils::Result invoke(ZReflection::Method* method, void* object, uint32_t argc, Value** argv, Value* result);
    // Reads or writes the attribute by the direction given at construction; 0x80000000
    // for an attribute type it does not handle.
    ZUtils::Result accessAttribute(Value* value, ZShell::Attribute* attribute);
    // Makes the value hold the engine object, typed by its class's component program,
    // the given program, the program named `name` or "ZUtils.Unknown".
    ZUtils::Result wrapObject(Value* value, ZUtils::Unknown* object, Class* program, const char* name);
    ZUtils::Ptr<Class> findProgram(const char* name);
    // A copy of the value cast to the program; `outcome` gets the cast's answer.
    ZUtils::Ptr<Value> castCopy(Value* value, Class* program, ZUtils::Result* outcome);
    // The program an attribute write cast the new value to.
    Class* castProgram() const { return mCastProgram.get(); }

private:
    ZUtils::Result convert(Value* value, void** entry);
    ZUtils::Result convertDirect(Value* value, void** entry);
    ZUtils::Result convertValue(Value* value, void* data);
    ZUtils::Result convertPointer(Value* value, void** entry);
    ZUtils::Result convertPointerPointer(Value* value, void** entry);
    // The value in a block of the type's size: allocated and filled on the way to the
    // engine, read back and released on the way from it.
    ZUtils::Result convertBlock(Value* value, void** entry);
    ZUtils::Result convertArray(Value* value, void** entry);
    ZUtils::Result convertEnumerator(Value* value, void** entry);
    ZUtils::Result convertTextList(Value* value, void** entry);
    int32_t readInteger(Value* value);
    void writeInteger(Value* value, int32_t number);
    // A zeroed block of at least a pointer's size.
    void* allocate(uint32_t size);
    void release(void* block);
    // The value's program when it is (or derives from) the program named `name`.
    bool holdsProgram(Value* value, Class* program);
    ZUtils::Unknown* engineObject(Value* value);

    Frame* mFrame;
    ZUtils::Allocator* mAllocator;
    void** mArguments = nullptr;
    void* mResultSlot = nullptr;
    bool mToEngine;
    ZUtils::Ptr<ZReflection::Type> mType;
    uint32_t mKind = 0;
    uint32_t mIndirection = 0;
    uint32_t mFlags = 0;
    ZUtils::Ptr<Class> mExpected;
    ZUtils::Ptr<Class> mCastProgram;
    EnumeratorKind mEnumerator = EnumeratorKind::None;
};

// Type flag of the marshaller: convert a value even when it counts as false.
inline constexpr uint32_t kConvertFalseValues = 8;

} // namespace ZScripting
