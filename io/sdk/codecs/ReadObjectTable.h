// The objects a codec has read, by stream id. Writers hand out stream ids in order
// (1, 2, 3 ...), so the ids of a stream mostly arrive one after the other: those are
// kept in a vector indexed by id (from the process allocator, ProcessAllocation.h);
// any other id goes to a map.
#pragma once

#include <stdint.h>

#include <unordered_map>
#include <vector>

#include "ProcessAllocation.h"
#include "zio/Persistent.h"

namespace ZIO {

class ReadObjectTable {
public:
    void clear()
    {
        mInOrder.clear();
        mOthers.clear();
    }

    // The object read under the id, or null.
    Persistent* find(uint32_t id) const
    {
        if (id - 1u < mInOrder.size() && mInOrder[id - 1u])
            return mInOrder[id - 1u];
        auto other = mOthers.find(id);
        return other == mOthers.end() ? nullptr : other->second;
    }

    // Binds the id to the object (not null), in place of any object bound before.
    void assign(uint32_t id, Persistent* object)
    {
        if (id != 0 && id - 1u <= mInOrder.size()) {
            if (id - 1u == mInOrder.size())
                mInOrder.push_back(object);
            else
                mInOrder[id - 1u] = object;
            if (!mOthers.empty())
                mOthers.erase(id);
            return;
        }
        mOthers.insert_or_assign(id, object);
    }

    void erase(uint32_t id)
    {
        if (id - 1u < mInOrder.size())
            mInOrder[id - 1u] = nullptr;
        mOthers.erase(id);
    }

private:
    std::vector<Persistent*, ProcessAllocation<Persistent*>> mInOrder; // the object of id i + 1 at i; null when none
    std::unordered_map<uint32_t, Persistent*> mOthers;
};

} // namespace ZIO
