#include "IntKeyIndex.h"

namespace ZScripting {

void IntKeyIndex::clear()
{
    // The cells go once the index is empty (letting them go may run natives).
    auto dense = std::move(mDense);
    auto sparse = std::move(mSparse);
    mDense.clear();
    mSparse.clear();
    mCount = 0;
}

ElementSlot* IntKeyIndex::add(int32_t key, ElementSlot value)
{
    const auto position = static_cast<uint32_t>(key);
    ElementSlot* filed = nullptr;
    if (position < mDense.size()) {
        ElementSlot& slot = mDense[position];
        if (slot)
            return nullptr;
        slot = std::move(value);
        filed = &slot;
    } else if (position == mDense.size() && key >= 0) {
        if (!mSparse.empty() && mSparse.count(key))
            return nullptr;
        mDense.push_back(std::move(value));
        takeFollowingKeys();
        filed = &mDense[position];
    } else {
        auto [entry, added] = mSparse.try_emplace(key, std::move(value));
        if (!added)
            return nullptr;
        filed = &entry->second;
    }
    ++mCount;
    return filed;
}

void IntKeyIndex::takeFollowingKeys()
{
    while (!mSparse.empty()) {
        auto entry = mSparse.find(static_cast<int32_t>(mDense.size()));
        if (entry == mSparse.end())
            return;
        mDense.push_back(std::move(entry->second));
        mSparse.erase(entry);
    }
}

bool IntKeyIndex::remove(int32_t key, const Value* only)
{
    // The cell goes only once the index is whole again: letting it go may run natives.
    ElementSlot removed;
    const auto position = static_cast<uint32_t>(key);
    if (position < mDense.size()) {
        ElementSlot& slot = mDense[position];
        if (!slot || (only && slot.storedCell() != only))
            return false;
        removed = std::move(slot);
        // The array ends at its last key, so that keys past it are filed as they come.
        while (!mDense.empty() && !mDense.back())
            mDense.pop_back();
    } else {
        auto entry = mSparse.find(key);
        if (entry == mSparse.end() || (only && entry->second.storedCell() != only))
            return false;
        removed = std::move(entry->second);
        mSparse.erase(entry);
    }
    --mCount;
    return true;
}

} // namespace ZScripting
