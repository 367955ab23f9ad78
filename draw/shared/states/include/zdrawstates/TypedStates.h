// The typed state calls of a draw device (enable, disable, the sets and gets of every
// value type) and the steps of a set and a get that every device takes before its own
// keeping: the type check of a standard state, the override rule, the diffuse colour and
// alpha as one colour, and integer vectors as user states.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "zdraw/DrawTypes.h"
#include "zdrawstates/OverrideBlocks.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/StateStorage.h"
#include "zdrawstates/States.h"
#include "zdrawstates/UserStateRegistry.h"
#include "zutils/Result.h"

namespace ZDraw {

// kStateTypeMismatch with `message` when a standard state is asked for with another type
// than its own; user states take any type.
ZUtils::Result checkStateType(uint32_t id, uint32_t type, const char* message = "State type mismatch");

// A typed set after the type check. A state an override block holds keeps the block's
// value: the set succeeds and changes nothing. The diffuse colour and the diffuse alpha
// are one colour, so while a block holds one of them a set of the other changes only its
// own part. Integer vectors are always user states. Every other value goes to `keep`
// (called as keep(id, index, value), never with an integer vector), the device's own
// keeping, which also decides what goes to the user states.
template <class T, class Kept, class Keep>
ZUtils::Result setTypedState(uint32_t id, uint32_t index, const T& value, const OverrideBlocks& overrides,
                             UserStateRegistry& userStates, Kept& kept, Keep&& keep)
{
    if (overrides.holds(id))
        return ZUtils::kSuccess;
    if constexpr (std::is_same_v<T, Vec4i>) {
        return userStates.setValue(id, index, value);
    } else {
        if constexpr (std::is_same_v<T, Vec4f>) {
            if (id == StateDiffuseColor && overrides.holds(StateDiffuseAlpha)) {
                kept.setDiffuseRgb(value);
                return ZUtils::kSuccess;
            }
        }
        if constexpr (std::is_same_v<T, float>) {
            if (id == StateDiffuseAlpha && overrides.holds(StateDiffuseColor))
                return ZUtils::kSuccess;
        }
        return keep(id, index, value);
    }
}

// A typed get after the type check: integer vectors from the user states, every other
// value from `fetch` (called as fetch(id, index, value)).
template <class T, class Fetch>
ZUtils::Result getTypedState(uint32_t id, uint32_t index, T& value, UserStateRegistry& userStates, Fetch&& fetch)
{
    if constexpr (std::is_same_v<T, Vec4i>)
        return userStates.getValue(id, index, value);
    else
        return fetch(id, index, value);
}

// The typed state calls of the Renderer interface, each handed to the device's own
// setTyped and getTyped, and the device's override blocks (Device derives from this;
// Base is its implementation base).
template <class Device, class Base>
class TypedStates : public Base {
public:
    ZUtils::Result enableState(uint32_t id, uint32_t index) override { return device().setTyped(id, index, true); }
    ZUtils::Result disableState(uint32_t id, uint32_t index) override { return device().setTyped(id, index, false); }
    bool isStateEnabled(uint32_t id, uint32_t index) override
    {
        bool value = false;
        return device().getTyped(id, index, value) == ZUtils::kSuccess && value;
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, bool v) override { return device().setTyped(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, bool& v) override { return device().getTyped(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t v) override { return device().setTyped(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& v) override
    {
        return device().getTyped(id, index, v);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, float v) override { return device().setTyped(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, float& v) override { return device().getTyped(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4f& v) override
    {
        return device().setTyped(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Vec4f& v) override { return device().getTyped(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4i& v) override
    {
        return device().setTyped(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Vec4i& v) override { return device().getTyped(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Matrix4f& v) override
    {
        return device().setTyped(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Matrix4f& v) override
    {
        return device().getTyped(id, index, v);
    }

    ZUtils::Result addOverride(StateBlock* block) override
    {
        return mOverrides.add(block, [this](StateBlockBase& base) { return applyStateBlock(base.states()); });
    }
    ZUtils::Result removeOverride(StateBlock* block) override { return mOverrides.remove(block); }
    ZUtils::Result getOverrides(ZUtils::UnknownCollector** blocks) override { return mOverrides.collect(blocks); }

    // Sets every state the storage holds on the device, or reads the device's values
    // into them; the first refusal stops the walk.
    ZUtils::Result applyStateBlock(StateStorage& block)
    {
        return block.forEach(
            [this](const StateKey& key, auto& value) { return device().setTyped(key.id, key.index, value); });
    }
    ZUtils::Result captureStateBlock(StateStorage& block)
    {
        return block.forEach(
            [this](const StateKey& key, auto& value) { return device().getTyped(key.id, key.index, value); });
    }

protected:
    OverrideBlocks mOverrides;

private:
    Device& device() { return static_cast<Device&>(*this); }
};

} // namespace ZDraw
