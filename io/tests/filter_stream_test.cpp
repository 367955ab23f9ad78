// The filter streams: gzip and zlib decompression, buffering, damaged and truncated
// input, non-blocking reads and read listeners.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include <zlib.h>

#include "IOTestSupport.h"
#include "zio/FilterStreams.h"
#include "ziotest/MemoryPipe.h"
#include "zutils/Ptr.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ZUtils::Ptr;

void appendLittleEndian(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A gzip member with an extra field, a name, a comment and a header CRC.
Bytes gzipMember(const Bytes& data)
{
    Bytes bytes = {0x1F, 0x8B, 8, 0x02 | 0x04 | 0x08 | 0x10, 1, 2, 3, 4, 0, 3};
    bytes.insert(bytes.end(), {5, 0, 'e', 'x', 't', 'r', 'a'});
    for (char c : std::string("name.txt"))
        bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
    for (char c : std::string("a comment"))
        bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
    bytes.insert(bytes.end(), {0xAB, 0xCD}); // header CRC, skipped
    Bytes deflated = IOTest::deflated(data, -MAX_WBITS);
    bytes.insert(bytes.end(), deflated.begin(), deflated.end());
    appendLittleEndian(bytes, static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size()))));
    appendLittleEndian(bytes, static_cast<uint32_t>(data.size()));
    return bytes;
}

Bytes zlibStream(const Bytes& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

Bytes sample()
{
    return IOTest::pattern(100000);
}

// A filter of the class over a closed stream holding the bytes.
Ptr<ZIO::LayeredReadStream> filterOver(const ZUtils::UUID& filterClass, const Bytes& bytes)
{
    ZIOTest::MemoryPipe pipe;
    pipe.write(bytes.data(), bytes.size());
    pipe.buffer->close();
    Ptr<ZIO::LayeredReadStream> filter(filterClass);
    EXPECT_TRUE(filter);
    EXPECT_EQ(filter->setSource(pipe.in.get()), ZUtils::kSuccess);
    return filter;
}

// Everything the stream gives with blocking reads of `piece` bytes, and the result
// that ended it.
Bytes readAll(ZIO::ReadStream* stream, uint32_t piece, ZUtils::Result* ending)
{
    Bytes all;
    Bytes buffer(piece);
    for (;;) {
        uint32_t count = 0;
        ZUtils::Result result = stream->read(buffer.data(), piece, &count, true);
        if (result != ZUtils::kSuccess || count == 0) {
            *ending = result;
            return all;
        }
        all.insert(all.end(), buffer.begin(), buffer.begin() + count);
    }
}

TEST(FilterStreams, DecompressWholeStreamsWithAnyBufferSize)
{
    struct Case {
        const char* name;
        ZUtils::UUID filterClass;
        Bytes encoded;
    };
    Bytes data = sample();
    const Case cases[] = {
        {"gzip", ZIO::kGZippedStreamClass, gzipMember(data)},
        {"zlib", ZIO::kZippedStreamClass, zlibStream(data)},
        {"buffer", ZIO::kBufferStreamClass, data},
    };
    for (const Case& c : cases) {
        for (uint32_t piece : {1u, 7u, 8192u, 100000u}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(piece));
            if (piece == 1 && c.filterClass != ZIO::kGZippedStreamClass)
                continue; // one byte per call once is enough
            Ptr<ZIO::LayeredReadStream> filter = filterOver(c.filterClass, c.encoded);
            ZUtils::Result ending = -1;
            EXPECT_TRUE(readAll(filter.get(), piece, &ending) == data);
            EXPECT_EQ(ending, ZUtils::kSuccess);
            // The end stays the end.
            uint8_t byte;
            uint32_t count = 9;
            EXPECT_EQ(filter->read(&byte, 1, &count, false), ZUtils::kSuccess);
            EXPECT_EQ(count, 0u);
        }
    }
}

TEST(FilterStreams, DamagedOrTruncatedInputFails)
{
    Bytes data = sample();
    Bytes gzip = gzipMember(data);
    Bytes badCrc = gzip;
    badCrc[badCrc.size() - 8] ^= 0x01;
    Bytes badLength = gzip;
    badLength[badLength.size() - 1] ^= 0x01;
    Bytes badMagic = gzip;
    badMagic[1] = 0x8C;
    Bytes badMethod = gzip;
    badMethod[2] = 7;
    Bytes badFlags = gzip;
    badFlags[3] |= 0x20;
    Bytes zlib = zlibStream(data);
    Bytes badAdler = zlib;
    badAdler.back() ^= 0x01;
    auto cut = [](const Bytes& bytes, size_t keep) { return Bytes(bytes.begin(), bytes.begin() + long(keep)); };

    struct Case {
        const char* name;
        ZUtils::UUID filterClass;
        Bytes encoded;
    };
    const Case cases[] = {
        {"bad CRC", ZIO::kGZippedStreamClass, badCrc},
        {"bad length", ZIO::kGZippedStreamClass, badLength},
        {"bad magic", ZIO::kGZippedStreamClass, badMagic},
        {"bad method", ZIO::kGZippedStreamClass, badMethod},
        {"reserved flag", ZIO::kGZippedStreamClass, badFlags},
        {"cut in the header", ZIO::kGZippedStreamClass, cut(gzip, 12)},
        {"cut in the data", ZIO::kGZippedStreamClass, cut(gzip, gzip.size() / 2)},
        {"cut in the trailer", ZIO::kGZippedStreamClass, cut(gzip, gzip.size() - 3)},
        {"empty", ZIO::kGZippedStreamClass, Bytes()},
        {"zlib bad checksum", ZIO::kZippedStreamClass, badAdler},
        {"zlib cut", ZIO::kZippedStreamClass, cut(zlib, zlib.size() - 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<ZIO::LayeredReadStream> filter = filterOver(c.filterClass, c.encoded);
        ZUtils::Result ending = 0;
        readAll(filter.get(), 4096, &ending);
        EXPECT_EQ(ending, ZIO::kDecompressionFailed);
        // Also without waiting, the failure stays (no "try again" for ever).
        uint8_t buffer[16];
        uint32_t count = 0;
        EXPECT_EQ(filter->read(buffer, sizeof buffer, &count, false), ZIO::kDecompressionFailed);
    }
}

TEST(FilterStreams, NonBlockingReadWaitsForTheSource)
{
    Bytes data = sample();
    Bytes gzip = gzipMember(data);
    ZIOTest::MemoryPipe pipe;
    Ptr<ZIO::LayeredReadStream> filter(ZIO::kGZippedStreamClass);
    filter->setSource(pipe.in.get());
    size_t half = gzip.size() / 2;
    pipe.write(gzip.data(), half);

    Bytes got;
    Bytes buffer(4096);
    ZUtils::Result result = ZUtils::kSuccess;
    uint32_t count = 0;
    while ((result = filter->read(buffer.data(), 4096, &count, false)) == ZUtils::kSuccess && count)
        got.insert(got.end(), buffer.begin(), buffer.begin() + count);
    EXPECT_EQ(result, ZIO::kNotYet);
    EXPECT_LT(got.size(), data.size());

    pipe.write(gzip.data() + half, gzip.size() - half);
    pipe.buffer->close();
    ZUtils::Result ending = -1;
    Bytes rest = readAll(filter.get(), 4096, &ending);
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(ending, ZUtils::kSuccess);
    EXPECT_TRUE(got == data);
}

TEST(FilterStreams, NewSourceDropsWhatWasBuffered)
{
    Bytes first(100, 'a');
    Ptr<ZIO::LayeredReadStream> filter = filterOver(ZIO::kBufferStreamClass, first);
    uint8_t byte = 0;
    uint32_t count = 0;
    ASSERT_EQ(filter->read(&byte, 1, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(byte, 'a');

    ZIOTest::MemoryPipe second;
    Bytes b(3, 'b');
    second.write(b.data(), b.size());
    second.buffer->close();
    EXPECT_EQ(filter->setSource(second.in.get()), ZUtils::kSuccess);
    ZUtils::Result ending = -1;
    EXPECT_TRUE(readAll(filter.get(), 64, &ending) == b);

    const void* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(filter->advance(0, &data, &size, true), ZUtils::kNotImplemented);
}

// Reads without waiting whenever told; unregisters at the end or on a failure.
class Collector : public ZUtils::Implement<ZIO::ReadListener> {
public:
    void readDone(ZIO::ReadStream* stream) override
    {
        uint8_t buffer[1000];
        uint32_t count = 0;
        ZUtils::Result result = stream->read(buffer, sizeof buffer, &count, false);
        received.insert(received.end(), buffer, buffer + count);
        if (ZUtils::failed(result) || (result == ZUtils::kSuccess && count == 0)) {
            ending = result;
            done = true;
            stream->setReadListener(nullptr);
        }
    }
    Bytes received;
    ZUtils::Result ending = 1;
    bool done = false;
};

TEST(FilterStreams, ListenerHearsDecompressedDataAsTheSourceFills)
{
    Bytes data = sample();
    Bytes gzip = gzipMember(data);
    ZIOTest::MemoryPipe pipe;
    Ptr<ZIO::LayeredReadStream> filter(ZIO::kGZippedStreamClass);
    filter->setSource(pipe.in.get());
    Ptr<Collector> collector = IOTest::make<Collector>();
    ASSERT_EQ(filter->setReadListener(collector.get()), ZUtils::kSuccess);
    Ptr<Collector> second = IOTest::make<Collector>();
    {
        ZUtils::ErrorSuppression quiet(ZUtils::resultCode(0x80040A02));
        EXPECT_EQ(filter->setReadListener(second.get()), ZUtils::resultCode(0x80040A02));
    }
    for (size_t at = 0; at < gzip.size(); at += 1000) {
        pipe.write(gzip.data() + at, std::min<size_t>(1000, gzip.size() - at));
        IOTest::pollUntil([] { return false; }, 0.0);
    }
    pipe.buffer->close();
    EXPECT_TRUE(IOTest::pollUntil([&] { return collector->done; }));
    EXPECT_EQ(collector->ending, ZUtils::kSuccess);
    EXPECT_TRUE(collector->received == data);
}

} // namespace
