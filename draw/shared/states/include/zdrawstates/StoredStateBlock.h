// The state-block operations every driver's state blocks and shaders answer from their
// own state storage alike: clear, the list of keys, enable and disable, and the typed
// setters and getters.
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/StateKeys.h"

namespace ZDraw {

// Base is the block's implementation base: it implements the block's draw interface
// (StateBlock or a shader) and StateBlockBase.
template <class Base>
class StoredStateBlock : public Base {
public:
    using Base::Base;

    ZUtils::Result clear() override
    {
        // Only the block's own storage is emptied. Nothing is undone on a device to which the
        // block was applied earlier.
        this->states().clear();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector** out) override
    {
        return collectStateKeys(&this->states(), out);
    }
    // Enabling is a boolean set of true, so enableState(StateFog, 0) and setState(StateFog, 0,
    // true) make the same storage call.
    ZUtils::Result enableState(uint32_t id, uint32_t index) override { return this->states().set(id, index, true); }
    // Disabling hands false to the same set and does not ask for the key to be removed.
    ZUtils::Result disableState(uint32_t id, uint32_t index) override { return this->states().set(id, index, false); }
    bool isStateEnabled(uint32_t id, uint32_t index) override
    {
        // Starts false and counts only after a successful get, so a state the storage cannot give
        // as a boolean reads as disabled. The boolean getState returns the Result and so tells the
        // two cases apart.
        bool value = false;
        return ZUtils::succeeded(this->states().get(id, index, value)) && value;
    }
    // The argument's C++ type picks the overload and with it the stored type: a literal 1 goes to
    // the int32_t setter, so a boolean state needs true or false.
    ZUtils::Result setState(uint32_t id, uint32_t index, bool v) override { return this->states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, bool& v) override { return this->states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t v) override
    {
        // No override rule is applied here. The value reaches a device when
        // TypedStates::applyStateBlock walks the storage and hands each entry to setTyped.
        return this->states().set(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& v) override
    {
        return this->states().get(id, index, v);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, float v) override { return this->states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, float& v) override { return this->states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4f& v) override
    {
        return this->states().set(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Vec4f& v) override { return this->states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4i& v) override
    {
        // The block stores integer vectors beside the other types. The split comes on the device,
        // where setTypedState sends them to the user-state registry.
        return this->states().set(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Vec4i& v) override { return this->states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Matrix4f& v) override
    {
        return this->states().set(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Matrix4f& v) override
    {
        return this->states().get(id, index, v);
    }
};

} // namespace ZDraw
