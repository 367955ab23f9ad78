// What the store's codecs share about the group each coded reference is written in:
// its name, and what reading a null reference does with the pointer it replaces.
#pragma once

#include "zutils/Unknown.h"

namespace ZStore {

constexpr const char* kReferenceGroup = "object-reference";

// Lets go of the object the pointer holds, if any, and clears the pointer.
inline void releaseHeld(void** object)
{
    if (ZUtils::Unknown* held = static_cast<ZUtils::Unknown*>(*object)) {
        *object = nullptr;
        held->release();
    }
}

} // namespace ZStore
