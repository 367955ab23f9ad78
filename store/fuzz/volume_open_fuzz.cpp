// libFuzzer target: random bytes as the medium of a ".z2" volume. Opening reads the
// volume header, the free-space record (or recovers the free space from the
// elements) and the root table; every named element is then opened and read to its
// end. Whatever the bytes, the volume must fail cleanly or succeed, never read or
// write out of bounds, allocate from sizes it was not given, or hang.
//
// The first input byte chooses the mode: odd opens the volume writable, then writes
// one more named element and commits (into the in-memory medium), which exercises
// allocation from the free space that was read.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "VolumeFuzzing.h"
#include "zio/Media.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace {

// A medium over a byte vector: reads see the bytes, writes grow and overwrite them.
class MemoryMedium final : public ZUtils::Implement<ZIO::MediaObject> {
public:
    MemoryMedium(const uint8_t* data, size_t size) : mBytes(data, data + size) {}

    uint64_t size() override { return mBytes.size(); }
    const char* mimeType() override { return "application/x-zfile-v2"; }
    const char* encoding() override { return ""; }
    const char* uri() override { return "memory:fuzz.z2"; }
    const char* path() override { return ""; }
    uint64_t lastModified() override { return ~0ull; }
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override
    {
        uint64_t end = length == 0 ? mBytes.size() : offset + length;
        *stream = new (ZUtils::CAllocator::theAllocator()) Reader(mBytes, offset, end);
        return ZUtils::kSuccess;
    }
    ZUtils::Result openWrite(uint64_t offset, ZIO::WriteStream** stream) override
    {
        *stream = new (ZUtils::CAllocator::theAllocator()) Writer(mBytes, offset);
        return ZUtils::kSuccess;
    }
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result create(bool) override
    {
        mBytes.clear();
        return ZUtils::kSuccess;
    }
    bool exists() override { return true; }
    ZUtils::Result remove() override { return ZUtils::kNotImplemented; }
    ZUtils::Result flush() override { return ZUtils::kSuccess; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kNotImplemented; }

private:
    class Reader final : public ZUtils::Implement<ZIO::ReadStream> {
    public:
        Reader(const std::vector<uint8_t>& bytes, uint64_t position, uint64_t end)
            : mBytes(bytes), mPosition(position), mEnd(std::min<uint64_t>(end, bytes.size()))
        {}
        ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool) override
        {
            uint64_t n = mEnd > mPosition ? std::min<uint64_t>(size, mEnd - mPosition) : 0;
            if (n)
                memcpy(buffer, mBytes.data() + mPosition, n);
            mPosition += n;
            *count = uint32_t(n);
            return ZUtils::kSuccess;
        }
        ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
        ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kNotImplemented; }

    private:
        const std::vector<uint8_t>& mBytes;
        uint64_t mPosition;
        uint64_t mEnd;
    };

    class Writer final : public ZUtils::Implement<ZIO::WriteStream> {
    public:
        Writer(std::vector<uint8_t>& bytes, uint64_t position) : mBytes(bytes), mPosition(position) {}
        ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool) override
        {
            // A volume that places an element far beyond its input is refused rather
            // than grown without bound.
            if (mPosition + size > kMaxSize)
                return ZUtils::kFailure;
            if (mBytes.size() < mPosition + size)
                mBytes.resize(mPosition + size);
            if (size)
                memcpy(mBytes.data() + mPosition, data, size);
            mPosition += size;
            *written = size;
            return ZUtils::kSuccess;
        }
        ZUtils::Result setWriteListener(ZIO::WriteListener*) override { return ZUtils::kNotImplemented; }

    private:
        static constexpr uint64_t kMaxSize = 64u << 20;
        std::vector<uint8_t>& mBytes;
        uint64_t mPosition;
    };

    std::vector<uint8_t> mBytes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VolumeFuzzing::quietExpectedErrors();
    if (size == 0)
        return 0;
    ZUtils::Ptr<ZIO::MediaObject> medium = ZUtils::make<MemoryMedium>(data + 1, size - 1);
    VolumeFuzzing::exercise(medium.get(), data[0] & 1);
    return 0;
}
