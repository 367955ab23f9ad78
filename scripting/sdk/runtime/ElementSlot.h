// A container's hold on one element: a counted value cell or, until something asks for
// the element's cell, a plain null or an int of the stock int type kept in the word
// itself. Loops that fill and read containers of numbers then make no cell per element
// (and touch no type object's count); the first request for the cell makes it, holding
// what the word held, and the slot keeps that cell from then on, so that every later
// reader sees the same stored cell.
//
// The word is 0 for an empty slot (no element), kNullWord for a null, the int in the
// upper half above kIntTag for an int, else the address of the counted cell.
#pragma once

#include <stdint.h>

#include <utility>

#include "ValueImpl.h"
#include "types/PrimitiveTypes.h"
#include "zscripting/Runtime.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class ElementSlot {
public:
    // An empty slot.
    ElementSlot() = default;
    explicit ElementSlot(ZUtils::Ptr<Value> cell) : mWord(reinterpret_cast<uintptr_t>(cell.detach())) {}
    ElementSlot(ElementSlot&& other) noexcept : mWord(std::exchange(other.mWord, 0)) {}
    ElementSlot& operator=(ElementSlot&& other) noexcept
    {
        // The old element goes after the slot took the new one.
        ElementSlot old(std::move(other));
        std::swap(mWord, old.mWord);
        return *this;
    }
    ElementSlot(const ElementSlot&) = delete;
    ElementSlot& operator=(const ElementSlot&) = delete;
    ~ElementSlot()
    {
        if (holdsCell())
            reinterpret_cast<Value*>(mWord)->release();
    }

    // A null element without a cell.
    static ElementSlot null()
    {
        ElementSlot slot;
        slot.mWord = kNullWord;
        return slot;
    }

    bool empty() const { return mWord == 0; }
    explicit operator bool() const { return mWord != 0; }

    // The element's cell, made now when the slot holds a null or an int (not counted:
    // the slot holds it); null for an empty slot.
    Value* cell()
    {
        if (holdsCell() || !mWord)
            return reinterpret_cast<Value*>(mWord);
        return makeCell();
    }
    // The cell when the slot holds one already; else null.
    Value* storedCell() const { return holdsCell() ? reinterpret_cast<Value*>(mWord) : nullptr; }

    // The element when it is an int of `ints` (the stock int type).
    bool readInt(Class* ints, int32_t& value) const
    {
        if ((mWord & kIntTag) != 0) {
            value = static_cast<int32_t>(static_cast<uint32_t>(mWord >> 32));
            return true;
        }
        return holdsCell() && readCellInt(reinterpret_cast<Value*>(mWord), ints, value);
    }
    // Makes the element the int `value` of `ints` (the stock int type) when it is null
    // or an int already, as the stock assignment would; false, with nothing changed, for
    // an element of another type or an empty slot.
    bool writeInt(Class* ints, int32_t value)
    {
        if (mWord == kNullWord || (mWord & kIntTag) != 0) {
            *this = ofInt(value);
            return true;
        }
        return holdsCell() && writeCellInt(reinterpret_cast<Value*>(mWord), ints, value);
    }

    // An int element without a cell.
    static ElementSlot ofInt(int32_t value)
    {
        ElementSlot slot;
        slot.mWord = (static_cast<uintptr_t>(static_cast<uint32_t>(value)) << 32) | kIntTag;
        return slot;
    }
    // readInt and writeInt for an element's cell.
    static bool readCellInt(Value* cell, Class* ints, int32_t& value)
    {
        ValueImpl* held = ValueImpl::of(cell);
        if (!held || held->type() != ints)
            return false;
        value = held->intPayload();
        return true;
    }
    static bool writeCellInt(Value* cell, Class* ints, int32_t value)
    {
        ValueImpl* held = ValueImpl::of(cell);
        if (!held)
            return false;
        if (held->type() == ints)
            held->setIntPayload(value);
        else if (PrimitiveTypes::stockPayloadType(held->type()) == '0')
            held->setInt(value);
        else
            return false;
        return true;
    }

private:
    static constexpr uintptr_t kIntTag = 1;
    static constexpr uintptr_t kNullWord = 2;

    bool holdsCell() const { return mWord > kNullWord && (mWord & kIntTag) == 0; }
    Value* makeCell();

    uintptr_t mWord = 0;
};

static_assert(sizeof(uintptr_t) == 8, "an int element is kept in the upper half of the slot's word");

} // namespace ZScripting
