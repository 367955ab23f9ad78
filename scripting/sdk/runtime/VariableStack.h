// The variable stack of a script thread: the slots of its active frames, innermost
// last. A slot above the top keeps the cell its last user left when that was a cell of
// the stock null, int or float type that nothing else held (so that nothing of a
// script's data stays alive): the next frame to reach the slot takes the cell where it
// is, without making one.
#pragma once

#include <stddef.h>

#include <utility>
#include <vector>

#include "ValueImpl.h"
#include "zscripting/Runtime.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class FrameImpl;

class VariableStack {
public:
    // One slot; name and type point into the code's name table.
    struct Variable {
        FrameImpl* frame = nullptr;
        const char* name = nullptr;
        const char* type = nullptr;
        ZUtils::Ptr<Value> value;
        ValueImpl* cell = nullptr; // the value when it is a cell of ours, else null

        void hold(ZUtils::Ptr<Value> held)
        {
            value = std::move(held);
            cell = ValueImpl::of(value.get());
        }
        // The same for a value known to be a cell of ours (no type check).
        void holdCell(ZUtils::Ptr<ValueImpl> held)
        {
            cell = held.get();
            value = std::move(held);
        }
    };

    VariableStack() = default;
    VariableStack(VariableStack&& other) noexcept : mSlots(std::move(other.mSlots)), mTop(std::exchange(other.mTop, 0))
    {}

    // The slots in use.
    size_t size() const { return mTop; }
    bool empty() const { return mTop == 0; }
    Variable& operator[](size_t index) { return mSlots[index]; }
    const Variable& operator[](size_t index) const { return mSlots[index]; }
    Variable* data() { return mSlots.data(); }

    // The value of slot `slot`, which has none or lies at or above the top: the cell kept
    // there (nulled, unless `overwritten`: the caller replaces the whole value at once),
    // else a new null. Slots between the top and `slot` come into use without values.
    Value* make(size_t slot, bool overwritten)
    {
        // Mostly the slot just above the top, whose kept cell is taken at once.
        if (slot == mTop && slot < mSlots.size() && mSlots[slot].value) {
            ++mTop;
            Value* kept = mSlots[slot].value.get();
            if (!overwritten)
                kept->setNull();
            return kept;
        }
        return makeAnyway(slot, overwritten);
    }
    // The cell kept in slot `slot` just above the top when it is of type `type`, taken
    // into use as make() takes it (its value left as it is); null, nothing changed,
    // otherwise. Slots do not move.
    ValueImpl* takeKept(size_t slot, const Class* type)
    {
        if (slot != mTop || slot >= mSlots.size() || !mSlots[slot].cell || mSlots[slot].cell->type() != type)
            return nullptr;
        ++mTop;
        return mSlots[slot].cell;
    }
    // Lowers the top to `size`: the slots above let their values go, but for the cells
    // kept for the next frames (see above).
    void shrink(size_t size);
    // Lets every value go, the kept cells too.
    void clear();

private:
    // make() for a slot other than the one above the top, or without a kept cell.
    Value* makeAnyway(size_t slot, bool overwritten);
    // Lets a slot's value go (out of line: shrink() mostly keeps its cells).
    [[gnu::noinline]] static void release(Variable& variable);

    std::vector<Variable> mSlots; // in use below mTop, kept cells or nothing above it
    size_t mTop = 0;
};

} // namespace ZScripting
