// The type check of a typed state call.
#include "zdrawstates/TypedStates.h"

#include "zdrawstates/StateStorage.h"

namespace ZDraw {

ZUtils::Result checkStateType(uint32_t id, uint32_t type, const char* message)
{
    const uint32_t expected = standardStateType(id);
    if (expected != 0 && expected != type)
        return ZUtils::raiseError(kStateTypeMismatch, message, drawLogCategory());
    return ZUtils::kSuccess;
}

} // namespace ZDraw
