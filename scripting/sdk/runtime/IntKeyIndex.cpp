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

bool IntKeyIndex::add(int32_t key, ZUtils::Ptr<Value> value)
{
    const auto position = static_cast<uint32_t>(key);
    if (position < mDense.size()) {
        ZUtils::Ptr<Value>& slot = mDense[position];
        if (slot)
            return false;
        slot = std::move(value);
    } else if (position == mDense.size() && key >= 0) {
        if (!mSparse.empty() && mSparse.count(key))
            return false;
        mDense.push_back(std::move(value));
        takeFollowingKeys();
    } else if (!mSparse.try_emplace(key, std::move(value)).second) {
        return false;
    }
    ++mCount;
    return true;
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
    ZUtils::Ptr<Value> removed;
    const auto position = static_cast<uint32_t>(key);
    if (position < mDense.size()) {
        ZUtils::Ptr<Value>& slot = mDense[position];
        if (!slot || (only && slot.get() != only))
            return false;
        removed = std::move(slot);
        // The array ends at its last key, so that keys past it are filed as they come.
        while (!mDense.empty() && !mDense.back())
            mDense.pop_back();
    } else {
        auto entry = mSparse.find(key);
        if (entry == mSparse.end() || (only && entry->second.get() != only))
            return false;
        removed = std::move(entry->second);
        mSparse.erase(entry);
    }
    --mCount;
    return true;
}

} // namespace ZScripting
