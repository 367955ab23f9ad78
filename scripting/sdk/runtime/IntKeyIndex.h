// A mapping's index of its stock int keys: the value of each key, in an ElementSlot (a
// null or int value has no cell until one is asked for). Keys counted up from 0 (the
// common case: a mapping filled by a loop) live in a dense array where the key is the
// position, read without hashing; every other key is hashed in a table of its own. A
// key is in the dense array exactly when it is below the array's length.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <unordered_map>
#include <vector>

#include "ElementSlot.h"
#include "zscripting/Runtime.h"

namespace ZScripting {

class IntKeyIndex {
public:
    size_t size() const { return mCount; }
    void clear();
    // The slot of `key`, or null.
    ElementSlot* slot(int32_t key)
    {
        if (static_cast<uint32_t>(key) < mDense.size()) {
            ElementSlot& slot = mDense[static_cast<uint32_t>(key)];
            return slot ? &slot : nullptr;
        }
        if (mSparse.empty())
            return nullptr;
        auto entry = mSparse.find(key);
        return entry == mSparse.end() ? nullptr : &entry->second;
    }
    // The value cell of `key` (made now when the slot has none), or null.
    Value* find(int32_t key)
    {
        ElementSlot* found = slot(key);
        return found ? found->cell() : nullptr;
    }
    // Files `value` under `key` unless the key is there already; the slot filed, or null.
    ElementSlot* add(int32_t key, ElementSlot value);
    // Takes `key` out when it is there (and, with `only`, holds that very cell).
    bool remove(int32_t key, const Value* only = nullptr);
    // Calls `visit(key, value cell)` for every key, in no particular order (making the
    // cells slots have none of yet).
    template <class Visit>
    void forEach(Visit visit)
    {
        for (size_t key = 0; key < mDense.size(); ++key)
            if (mDense[key])
                visit(static_cast<int32_t>(key), mDense[key].cell());
        for (auto& [key, value] : mSparse)
            visit(key, value.cell());
    }

private:
    // After the dense array grew: the keys it now reaches move over from the table.
    void takeFollowingKeys();

    std::vector<ElementSlot> mDense; // by key; empty where a key is missing
    std::unordered_map<int32_t, ElementSlot> mSparse;
    size_t mCount = 0;
};

} // namespace ZScripting
