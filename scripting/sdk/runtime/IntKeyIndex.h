// A mapping's index of its stock int keys: the value cell of each key. Keys counted up
// from 0 (the common case: a mapping filled by a loop) live in a dense array where the
// key is the position, read without hashing; every other key is hashed in a table of
// its own. A key is in the dense array exactly when it is below the array's length.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <unordered_map>
#include <vector>

#include "zutils/Ptr.h"
#include "zscripting/Runtime.h"

namespace ZScripting {

class IntKeyIndex {
public:
    size_t size() const { return mCount; }
    void clear();
    // The value cell of `key`, or null.
    Value* find(int32_t key) const
    {
        if (static_cast<uint32_t>(key) < mDense.size())
            return mDense[static_cast<uint32_t>(key)].get();
        if (mSparse.empty())
            return nullptr;
        auto entry = mSparse.find(key);
        return entry == mSparse.end() ? nullptr : entry->second.get();
    }
    // Files `value` under `key` unless the key is there already; whether it was added.
    bool add(int32_t key, ZUtils::Ptr<Value> value);
    // Takes `key` out when it is there (and, with `only`, holds that very cell).
    bool remove(int32_t key, const Value* only = nullptr);
    // Calls `visit(key, value cell)` for every key, in no particular order.
    template <class Visit>
    void forEach(Visit visit) const
    {
        for (size_t key = 0; key < mDense.size(); ++key)
            if (mDense[key])
                visit(static_cast<int32_t>(key), mDense[key].get());
        for (const auto& [key, value] : mSparse)
            visit(key, value.get());
    }

private:
    // After the dense array grew: the keys it now reaches move over from the table.
    void takeFollowingKeys();

    std::vector<ZUtils::Ptr<Value>> mDense; // by key; null where a key is missing
    std::unordered_map<int32_t, ZUtils::Ptr<Value>> mSparse;
    size_t mCount = 0;
};

} // namespace ZScripting
