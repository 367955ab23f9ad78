// A table of objects reached by small positive integer handles from any thread.
// Lookups take no lock: the table grows in fixed chunks that never move once published.
// Freed handles are reused.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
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
        std::lock_guard<std::mutex> guard(m_lock);
        int32_t handle;
        if (!m_free.empty()) {
            handle = m_free.back();
            m_free.pop_back();
        } else {
            if (m_next >= kChunkCount * kChunkSize) return -1;
            handle = m_next++;
            Chunk* chunk = m_chunks[handle / kChunkSize].load(std::memory_order_relaxed);
            if (!chunk) {
                chunk = new Chunk();
                m_chunks[handle / kChunkSize].store(chunk, std::memory_order_release);
            }
        }
        slot(handle).store(object.release(), std::memory_order_release);
        return handle;
    }

    // The object of a handle, or null for a handle that is free or out of range.
    T* find(int32_t handle) const
    {
        if (handle <= 0 || handle >= kChunkCount * kChunkSize) return nullptr;
        Chunk* chunk = m_chunks[handle / kChunkSize].load(std::memory_order_acquire);
        return chunk ? chunk->slots[handle % kChunkSize].load(std::memory_order_acquire) : nullptr;
    }

    // Takes the object out of the table; its handle becomes free.
    std::unique_ptr<T> remove(int32_t handle)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!find(handle)) return nullptr;
        std::unique_ptr<T> object(slot(handle).exchange(nullptr, std::memory_order_acq_rel));
        m_free.push_back(handle);
        return object;
    }

private:
    static constexpr int32_t kChunkSize = 4096;
    static constexpr int32_t kChunkCount = 256;
    struct Chunk {
        std::atomic<T*> slots[kChunkSize] = {};
    };

    std::atomic<T*>& slot(int32_t handle)
    {
        return m_chunks[handle / kChunkSize].load(std::memory_order_relaxed)->slots[handle % kChunkSize];
    }

    std::mutex m_lock;
    std::atomic<Chunk*> m_chunks[kChunkCount] = {};
    std::vector<int32_t> m_free;
    int32_t m_next = 1; // handle 0 is never given out
};

} // namespace zsys23
