// Calls a described method on a live component through libffi: the signature is
// turned once into a call interface, and every call goes through the component's
// table of virtual operations. No code is generated at run time.
//
// The table is laid out as this compiler lays it out: ZUtils::Unknown's three
// operations, then each interface's own operations in declaration order, overloads
// included in that order. A method record's position among its interface's methods
// (which is its declaration order) therefore gives its table entry; the stored
// msvcVTableIndex, which groups overloads, is not used here.
#pragma once

#include <stdint.h>

#include <ffi.h>

#include <vector>

#include "zreflection/Reflection.h"
#include "zutils/Implement.h"

namespace ZReflection {

class FfiPlatformInvoke final : public ZUtils::Implement<PlatformInvoke> {
public:
    ZUtils::Result prepare(const MethodRecord& method, uint32_t virtualTableOffset) override;
    ZUtils::Result invoke(void* object, void** arguments, void* result) override;

private:
    // How one argument reaches the callee: by the pointer in its slot, or by the
    // value at the address in its slot.
    struct Argument {
        ffi_type* type;
        bool byPointerValue;
    };

    ZUtils::Result mPrepared = ZUtils::kFailure; // nothing prepared yet
    ffi_cif mCif{};
    std::vector<ffi_type*> mTypes; // the object, then the arguments
    std::vector<Argument> mArguments;
    uint32_t mResultSize = 0;
    uint32_t mSlot = 0;
};

} // namespace ZReflection
