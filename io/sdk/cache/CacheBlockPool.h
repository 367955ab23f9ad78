// Buffers and events that cache blocks leave behind, kept for the next blocks: a
// sequential read makes and drops one block per block size read, and a fresh 64 KiB
// buffer costs its page faults on every first touch. A few of each are kept.
#pragma once

#include <stdint.h>

#include <mutex>
#include <vector>

namespace ZIO {

class CacheBlockPool {
public:
    static constexpr size_t kKept = 8;

    // The process's pool, which lasts to the end of the process.
    static CacheBlockPool& instance();

    CacheBlockPool() = default;
    // Frees the buffers and events kept.
    ~CacheBlockPool();
    CacheBlockPool(const CacheBlockPool&) = delete;
    CacheBlockPool& operator=(const CacheBlockPool&) = delete;

    // A buffer of `capacity` bytes (contents not set), or null without memory.
    uint8_t* takeBuffer(uint32_t capacity);
    void giveBuffer(uint8_t* buffer, uint32_t capacity);
    // A manual-reset event, not set.
    int32_t takeEvent();
    // The event must have no waiters.
    void giveEvent(int32_t event);

private:
    struct Buffer {
        uint8_t* data;
        uint32_t capacity;
    };

    // Blocks may end on the file reader's thread.
    std::mutex mLock;
    std::vector<Buffer> mBuffers;
    std::vector<int32_t> mEvents;
};

} // namespace ZIO
