// Helpers shared by the I/O library's tests: the shared test support under the
// library's test namespace, and a cache object kept in memory whose block reads the
// test completes when it likes.
#pragma once

#include <gtest/gtest.h>

#include <stdint.h>

#include <vector>

#include "zio/ReadCache.h"
#include "zio/ReadOnlyMedia.h"
#include "ztest/TestSupport.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace IOTest {

using ZTest::make;
using ZTest::pattern;
using ZTest::pollUntil;
using ZTest::readFile;
using ZTest::refCount;
using ZTest::TempFolder;
using ZTest::writeFile;

// The bytes compressed at zlib's best level by deflate with the window bits given:
// -MAX_WBITS for a raw stream, MAX_WBITS + 16 for a gzip one.
std::vector<uint8_t> deflated(const std::vector<uint8_t>& data, int windowBits);

// A cache object over bytes in memory. Block reads are recorded; the test completes
// them (completePending), or, with `autoComplete`, a poll callback completes them on
// the next poll. Reads of the blocks listed in `failing` fail with kReadFailed.
class MemoryCacheObject : public ZIO::ReadOnlyMedia<ZIO::CacheObject> {
public:
    static constexpr ZUtils::Result kReadFailed = ZUtils::resultCode(0x80040002);

    MemoryCacheObject(std::vector<unsigned char> bytes, uint32_t blockSize, bool autoComplete);
    ~MemoryCacheObject() override;

    uint64_t size() override { return mBytes.size(); }
    const char* mimeType() override { return "application/octet-stream"; }
    const char* encoding() override { return ""; }
    const char* uri() override { return "memory:"; }
    const char* path() override { return ""; }
    uint64_t lastModified() override { return ~0ull; }
    ZUtils::Result openRead(uint64_t, uint64_t, ZIO::ReadStream**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kSuccess; }
    uint32_t blockSize() override { return mBlockSize; }
    ZUtils::Result readBlock(ZIO::CacheBlock* block) override;

    // Completes every recorded read; the number completed.
    size_t completePending();
    size_t pendingCount() const { return mPending.size(); }
    // How many block reads were started.
    size_t readsStarted() const { return mReadsStarted; }
    // Reads of blocks at these offsets fail.
    std::vector<uint64_t> failing;
    // A read that cannot be started fails at once (readBlock's own failure).
    bool refuseReads = false;

private:
    static int poll(void* object);

    std::vector<unsigned char> mBytes;
    uint32_t mBlockSize;
    bool mAutoComplete;
    std::vector<ZUtils::Ptr<ZIO::CacheBlock>> mPending;
    size_t mReadsStarted = 0;
};

} // namespace IOTest
