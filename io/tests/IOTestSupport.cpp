/*
 * Compresses test data with zlib and keeps a cache object in memory whose block reads wait in a
 * queue. readBlock fills the queue and completePending empties it, called by the test, the poll
 * callback or the destructor.
 */
#include "IOTestSupport.h"

#include <string.h>

#include <algorithm>

#include <zlib.h>

#include "zsys23.h"

namespace IOTest {

std::vector<uint8_t> deflated(const std::vector<uint8_t>& data, int windowBits)
{
    // Zeroed fields make zlib use its default allocator.
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can reach the
    // end of the stream.
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())) + 64);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Cache blocks post their callbacks through the engine message service.
[[maybe_unused]] const bool gMessageService = (ZTest::keepPluginLoaded("zmessage.so"), true);

MemoryCacheObject::MemoryCacheObject(std::vector<unsigned char> bytes, uint32_t blockSize, bool autoComplete)
    : mBytes(std::move(bytes)), mBlockSize(blockSize), mAutoComplete(autoComplete)
{
    if (mAutoComplete)
        ZIF_AddPollCallback(&MemoryCacheObject::poll, this);
}

MemoryCacheObject::~MemoryCacheObject()
{
    // Polling stops first, so no callback reaches a half-destroyed object; blocks still waiting
    // are then answered before the cache drops the object.
    if (mAutoComplete)
        ZIF_RemovePollCallback(&MemoryCacheObject::poll, this);
    completePending();
    ZIO::CReadCache cache;
    cache->removeObject(this);
}

ZUtils::Result MemoryCacheObject::readBlock(ZIO::CacheBlock* block)
{
    ++mReadsStarted;
    // A refused read is counted as started but not queued, and the block is completed as well as
    // the failure returned.
    if (refuseReads) {
        block->complete(0, kReadFailed);
        return kReadFailed;
    }
    mPending.emplace_back(block);
    return ZUtils::kSuccess;
}

size_t MemoryCacheObject::completePending()
{
    std::vector<ZUtils::Ptr<ZIO::CacheBlock>> pending;
    // The queue is swapped out so that a read started while a block completes joins the next round
    // instead of changing the vector being walked.
    pending.swap(mPending);
    for (const auto& block : pending) {
        uint64_t offset = block->getOffset();
        if (std::find(failing.begin(), failing.end(), offset) != failing.end()) {
            block->complete(0, kReadFailed);
            continue;
        }
        // With 10 bytes and blocks of 4, the block at offset 8 gets 2 bytes.
        uint64_t available = offset < mBytes.size() ? mBytes.size() - offset : 0;
        uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(available, block->getCapacity()));
        memcpy(block->getData(), mBytes.data() + offset, n);
        block->complete(n, ZUtils::kSuccess);
    }
    return pending.size();
}

int MemoryCacheObject::poll(void* object)
{
    static_cast<MemoryCacheObject*>(object)->completePending();
    return 0;
}

} // namespace IOTest
