// A table of objects reached by positive integer handles. A handle carries the
// generation of its slot, so the handle of a removed object never names a later one:
// a slot comes back into use only after every other free slot, and with the next
// generation; a slot whose generations are used up is retired.
//
// The table has no lock of its own: its owner guards every call.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace zsys23 {

template <class T>
class HandleTable {
public:
    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Stores the object and returns its handle, or -1 when the table is full.
    int32_t add(std::unique_ptr<T> object)
    {
        uint32_t index;
        if (!m_free.empty()) {
            index = m_free.front();
            m_free.pop_front();
        } else {
            if (m_slots.size() > kMaxIndex)
                return -1;
            if (m_slots.empty())
                m_slots.emplace_back(); // index 0 is never given out
            index = uint32_t(m_slots.size());
            m_slots.emplace_back();
        }
        Slot& slot = m_slots[index];
        slot.object = std::move(object);
        return int32_t(slot.generation << kIndexBits | index);
    }

    // The object of a handle, or null for a handle that is stale, free or malformed.
    T* find(int32_t handle) const
    {
        if (handle <= 0)
            return nullptr;
        const uint32_t index = uint32_t(handle) & kMaxIndex;
        if (index == 0 || index >= m_slots.size())
            return nullptr;
        const Slot& slot = m_slots[index];
        return slot.generation == uint32_t(handle) >> kIndexBits ? slot.object.get() : nullptr;
    }

    // Takes the object out of the table; its handle is stale from now on.
    std::unique_ptr<T> remove(int32_t handle)
    {
        if (!find(handle))
            return nullptr;
        const uint32_t index = uint32_t(handle) & kMaxIndex;
        Slot& slot = m_slots[index];
        std::unique_ptr<T> object = std::move(slot.object);
        if (slot.generation < kMaxGeneration) {
            ++slot.generation;
            m_free.push_back(index);
        }
        return object;
    }

private:
    static constexpr uint32_t kIndexBits = 20;
    static constexpr uint32_t kMaxIndex = (1u << kIndexBits) - 1;
    static constexpr uint32_t kMaxGeneration = (1u << (31 - kIndexBits)) - 1; // handles stay positive

    struct Slot {
        std::unique_ptr<T> object;
        uint32_t generation = 1;
    };

    std::vector<Slot> m_slots;
    std::deque<uint32_t> m_free; // oldest first, so a freed slot waits as long as possible
};

} // namespace zsys23
