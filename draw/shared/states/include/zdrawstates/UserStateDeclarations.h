// The declarations of user-defined states a draw device answers (declare, undeclare,
// info, and the default with its range per value type), kept in the device's user-state
// registry. Every draw device answers them alike.
#pragma once

#include <stdint.h>

#include "zdrawstates/UserStateRegistry.h"

namespace ZDraw {

// Base is the device's implementation base (it implements the Renderer interface).
template <class Base>
class UserStateDeclarations : public Base {
public:
    ZUtils::Result declareUserState(uint32_t id, uint32_t index, uint32_t type, const char* text) override
    {
        // The key is the pair (id, index), so one identifier at index 0 and at index 1 makes two
        // separate declarations.
        return mUserStates.declare(id, index, type, text);
    }
    ZUtils::Result undeclareUserState(uint32_t id, uint32_t index) override { return mUserStates.undeclare(id, index); }
    ZUtils::Result getUserStateInfo(uint32_t id, uint32_t index, uint32_t& type, const char*& text) override
    {
        return mUserStates.info(id, index, type, text);
    }

    // Matrices and booleans have no range: the value stands for its own bounds.
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, const Matrix4f& value) override
    {
        // The registry's setDefault skips the bounds for matrices, since a record has only two
        // matrix slots, current and default. The second and third arguments just fill the
        // parameter list.
        return mUserStates.setDefault(id, index, value, value, value);
    }
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, const Vec4i& v, const Vec4i& lo,
                                       const Vec4i& hi) override
    {
        // setDefault writes v, lo and hi to slots 1, 2 and 3 of the record, and v to slot 0 (the
        // current value) as long as setValue has not run for this key.
        return mUserStates.setDefault(id, index, v, lo, hi);
    }
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, const Vec4f& v, const Vec4f& lo,
                                       const Vec4f& hi) override
    {
        return mUserStates.setDefault(id, index, v, lo, hi);
    }
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, float v, float lo, float hi) override
    {
        // Example: with v 0.5 and the range 0 to 1, a key never set now reads 0.5, while one set
        // to 2 earlier keeps its own value, clamped to 1.
        return mUserStates.setDefault(id, index, v, lo, hi);
    }
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, int32_t v, int32_t lo, int32_t hi) override
    {
        // The overload must match the declared type: the registry looks the key up with the type
        // code of int32_t, so a key declared as float is refused here.
        return mUserStates.setDefault(id, index, v, lo, hi);
    }
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, bool value) override
    {
        // Booleans also have just two slots, current and default, so the repeated value is never
        // stored as a bound.
        return mUserStates.setDefault(id, index, value, value, value);
    }
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, Matrix4f& value) override
    {
        // Needed only to bind the reference parameters for the bounds; getDefault leaves them
        // untouched for a matrix.
        Matrix4f unused;
        return mUserStates.getDefault(id, index, value, unused, unused);
    }
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, Vec4i& v, Vec4i& lo, Vec4i& hi) override
    {
        // Gives the default from slot 1, not the current value, which is read through the device's
        // getState.
        return mUserStates.getDefault(id, index, v, lo, hi);
    }
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, Vec4f& v, Vec4f& lo, Vec4f& hi) override
    {
        return mUserStates.getDefault(id, index, v, lo, hi);
    }
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, float& v, float& lo, float& hi) override
    {
        return mUserStates.getDefault(id, index, v, lo, hi);
    }
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, int32_t& v, int32_t& lo, int32_t& hi) override
    {
        return mUserStates.getDefault(id, index, v, lo, hi);
    }
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, bool& value) override
    {
        bool unused = false;
        return mUserStates.getDefault(id, index, value, unused, unused);
    }

protected:
    // Shared with the deriving device, which passes it to setTypedState and getTypedState.
    // Declarations made here and values set there must meet in one registry, because a value is
    // accepted only for a declared key.
    UserStateRegistry mUserStates;
};

} // namespace ZDraw
