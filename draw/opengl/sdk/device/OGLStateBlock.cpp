/*
 * Fills a state storage with entries whose type matters and whose value is only a starting point,
 * choosing the value by the type of the standard state.
 */
#include "OGLStateBlock.h"

namespace ZDraw {

ZUtils::Result addPlaceholderState(StateStorage& states, uint32_t id, uint32_t index)
{
    if (!isStandardState(id))
        return ZUtils::raiseError(kStateInvalid, "Invalid index", drawLogCategory());
    switch (standardStateType(id)) {
    case kStateBool:
        return states.set(id, index, false);
    case kStateInt:
        return states.set(id, index, int32_t{0});
    case kStateFloat:
        return states.set(id, index, 0.0f);
    case kStateVec4f:
        return states.set(id, index, Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
    case kStateMatrix:
        return states.set(id, index, Matrix4f::identity);
    // Reports success without an entry, so such a state is neither saved nor restored.
    case kStateVec4i:
        return ZUtils::kSuccess;
    default:
        return ZUtils::raiseError(kStateInvalid, "State type mismatch", drawLogCategory());
    }
}

} // namespace ZDraw
