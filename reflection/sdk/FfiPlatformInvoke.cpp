/*
 * Turns a method record into a libffi call description once, then uses it for repeated calls on
 * live objects. prepare() must succeed first: its outcome is stored and invoke() returns a stored
 * failure before touching the object. Both sides share the argument order, with the object in
 * front of the described arguments.
 */
#include "FfiPlatformInvoke.h"

#include <string.h>

#include "ReflectionLog.h"

namespace ZReflection {

namespace {

// The libffi type of a value of the described type, and its size in bytes; null for
// values that cannot be passed (named value types, functions, unknown kinds).
ffi_type* valueType(const TypeRecord& type, uint32_t* size)
{
    const bool isSigned = type.flags & kTypeSigned;
    // Pointers are tested before the kind, so a pointer to a named type can be passed although the
    // named type by value cannot.
    if (type.pointerCount != 0) {
        *size = sizeof(void*);
        return &ffi_type_pointer;
    }
    switch (type.kind) {
    case kKindChar:
        *size = 1;
        return isSigned ? &ffi_type_sint8 : &ffi_type_uint8;
    case kKindBool:
        *size = 1;
        return &ffi_type_uint8;
    case kKindShort:
        *size = 2;
        return isSigned ? &ffi_type_sint16 : &ffi_type_uint16;
    case kKindInt:
    // Long is 32 bits wide here, like int, whatever the size of the platform's own long.
    case kKindLong:
        *size = 4;
        return isSigned ? &ffi_type_sint32 : &ffi_type_uint32;
    case kKindLongLong:
        *size = 8;
        return isSigned ? &ffi_type_sint64 : &ffi_type_uint64;
    case kKindFloat:
        *size = 4;
        return &ffi_type_float;
    case kKindDouble:
        *size = 8;
        return &ffi_type_double;
    default:
        *size = 0;
        return nullptr;
    }
}

ZUtils::Result refuse(const char* text)
{
    return ZUtils::raiseError(ZUtils::kInvalidData, text, reflectionCategory().id());
}

} // namespace

ZUtils::Result FfiPlatformInvoke::prepare(const MethodRecord& method, uint32_t virtualTableOffset)
{
    mTypes.clear();
    mArguments.clear();
    if (method.parameters.empty())
        return mPrepared = refuse("Method has no result type");
    // Entry 0 is the result, so the argument count is the size less one; the empty check above
    // keeps this from wrapping. The limit also bounds the fixed array in invoke().
    if (method.parameters.size() - 1 > kMaxInvokeArguments)
        return mPrepared = refuse("Method has too many arguments to be invoked");

    const TypeRecord& resultType = method.parameters[0];
    ffi_type* result = nullptr;
    // Only a plain void has no result; a void pointer goes through valueType() and is received as
    // a pointer.
    if (resultType.kind == kKindVoid && resultType.pointerCount == 0) {
        result = &ffi_type_void;
        mResultSize = 0;
    } else if (!(result = valueType(resultType, &mResultSize))) {
        return mPrepared = refuse("Method result cannot be received");
    }

    // For a method taking a double and a char pointer, mTypes becomes pointer, double, pointer,
    // while mArguments holds just the last two.
    mTypes.push_back(&ffi_type_pointer);
    for (size_t i = 1; i < method.parameters.size(); ++i) {
        uint32_t size = 0;
        ffi_type* type = valueType(method.parameters[i], &size);
        if (!type)
            return mPrepared = refuse("Method argument cannot be passed");
        mTypes.push_back(type);
        mArguments.push_back({type, method.parameters[i].pointerCount != 0});
    }
    // With 3 table entries in front and a method index of 2, the slot is 5.
    mSlot = virtualTableOffset + method.index;
    // The call interface keeps the address of mTypes' storage, so the vector must be complete here
    // and stay unchanged until the next prepare().
    if (ffi_prep_cif(&mCif, FFI_DEFAULT_ABI, static_cast<unsigned>(mTypes.size()), result, mTypes.data()) != FFI_OK)
        return mPrepared = refuse("Method call cannot be prepared");
    return mPrepared = ZUtils::kSuccess;
}

ZUtils::Result FfiPlatformInvoke::invoke(void* object, void** arguments, void* result)
{
    if (ZUtils::failed(mPrepared))
        return mPrepared;
    if (!object)
        return refuse("Method invoked without an object");
    if (!mArguments.empty() && !arguments)
        return refuse("Method invoked without its arguments");

    void* values[kMaxInvokeArguments + 1];
    // libffi wants the address of each argument's value, hence the address of the object pointer
    // and not the pointer itself.
    values[0] = &object;
    for (size_t i = 0; i < mArguments.size(); ++i) {
        if (mArguments[i].byPointerValue) {
            // The slot itself holds the pointer to pass, so null is a valid argument here; in the
            // other branch the slot must point at a value.
            values[i + 1] = &arguments[i];
        } else {
            if (!arguments[i])
                return refuse("Method argument has no value");
            values[i + 1] = arguments[i];
        }
    }

    void** table = *static_cast<void***>(object);
    void (*function)() = reinterpret_cast<void (*)()>(table[mSlot]);
    // libffi widens small integer results to a whole register.
    union {
        ffi_arg word;
        double real;
        uint8_t bytes[16];
    } received{};
    ffi_call(&mCif, function, &received, values);
    // A caller may pass a null result to discard it, and void methods have size 0, so nothing is
    // copied.
    if (result && mResultSize)
        memcpy(result, received.bytes, mResultSize);
    return ZUtils::kSuccess;
}

} // namespace ZReflection
