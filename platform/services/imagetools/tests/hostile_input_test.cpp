#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>

#include "ImageTestSupport.h"
#include "zimagetools/ReadImage.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

using namespace ZImageTools;

namespace {

std::vector<unsigned char> fileOf(ZTest::TempFolder& folder, const char* name, uint32_t w, uint32_t h,
                                  const ZUtils::UUID& format)
{
    auto image = ImageTest::makeImage(format, w, h);
    ImageTest::fillPattern(image.get());
    EXPECT_EQ(ImageTest::writeImage(folder / name, image.get()), ZUtils::kSuccess);
    return ZTest::readFile(folder / name);
}

void putBig32(unsigned char* p, uint32_t v)
{
    p[0] = v >> 24, p[1] = (v >> 16) & 0xFF, p[2] = (v >> 8) & 0xFF, p[3] = v & 0xFF;
}

// Whether a file opens and reads; hostile files must answer false, not crash.
bool opensAndReads(const std::string& path)
{
    ZUtils::Result result = 0;
    auto source = ImageTest::openSource(path, &result);
    return source && ZImageTools::readWholeImage(source.get());
}

} // namespace

TEST(HostileInput, PngWithAHugeHeaderIsRefused)
{
    ZTest::TempFolder folder;
    auto bytes = fileOf(folder, "good.png", 4, 4, kFormatRGB8);
    ASSERT_GT(bytes.size(), 33u);
    // The IHDR data begin at byte 16: width, then height; mend the chunk's CRC.
    putBig32(bytes.data() + 16, 100000);
    putBig32(bytes.data() + 20, 100000);
    putBig32(bytes.data() + 29, uint32_t(crc32(0, bytes.data() + 12, 17)));
    ZTest::writeFile(folder / "huge.png", bytes);
    ZTest::LogRecorder log;
    EXPECT_FALSE(opensAndReads(folder / "huge.png"));
    EXPECT_GT(log.messages.size(), 0u) << "a failure leaves a log line";
}

TEST(HostileInput, PngWithAChunkLongerThanTheFileIsRefusedBeforeLibpngReadsIt)
{
    ZTest::TempFolder folder;
    auto bytes = fileOf(folder, "good.png", 4, 4, kFormatRGB8);
    // The chunk after IHDR (8 bytes of signature, then 12 + 13 of IHDR) claims 720 MB,
    // which libpng would allocate before finding the data end.
    ASSERT_GT(bytes.size(), 37u);
    putBig32(bytes.data() + 33, 0x2D00003D);
    ZTest::writeFile(folder / "long_chunk.png", bytes);
    ZTest::LogRecorder log;
    EXPECT_FALSE(opensAndReads(folder / "long_chunk.png"));
    EXPECT_GT(log.count("Not a PNG image"), 0u);
    EXPECT_EQ(log.count("PNG: "), 0u) << "libpng never read the chunk";
}

TEST(HostileInput, J2kWithAHugeHeaderIsRefused)
{
    ZTest::TempFolder folder;
    auto bytes = fileOf(folder, "good.j2k", 4, 4, kFormatL8);
    // SIZ follows SOC: marker, length, capabilities, then Xsiz and Ysiz.
    ASSERT_GT(bytes.size(), 16u);
    ASSERT_EQ(bytes[2], 0xFF);
    ASSERT_EQ(bytes[3], 0x51);
    putBig32(bytes.data() + 8, 100000);
    putBig32(bytes.data() + 12, 100000);
    ZTest::writeFile(folder / "huge.j2k", bytes);
    ZTest::LogRecorder log;
    EXPECT_FALSE(opensAndReads(folder / "huge.j2k"));
    EXPECT_GT(log.messages.size(), 0u);

    // The claim is refused from the size marker itself, before the decoder reads the
    // rest of the header: a stream that ends right after it is refused as too large.
    const size_t sizeMarkerEnd = 4 + (size_t(bytes[4]) << 8 | bytes[5]);
    ASSERT_LT(sizeMarkerEnd, bytes.size());
    bytes.resize(sizeMarkerEnd);
    ZTest::writeFile(folder / "huge_header_only.j2k", bytes);
    ZTest::LogRecorder refusal;
    EXPECT_FALSE(opensAndReads(folder / "huge_header_only.j2k"));
    EXPECT_GT(refusal.count("too large"), 0u);
    EXPECT_EQ(refusal.count("Not a JPEG 2000 code stream"), 0u);
}

// Truncations and flipped bytes across small files: each either reads or fails (a
// cut inside the header always fails; the J2K decoder takes a code stream cut in its
// data as a coarser image); none may crash or read out of bounds (the sanitizer
// build checks).
TEST(HostileInput, TruncatedAndCorruptedFilesFailCleanly)
{
    ZTest::TempFolder folder;
    ZTest::LogRecorder quiet;
    for (const char* name : {"good.png", "good.j2k", "good.jpg"}) {
        auto bytes = fileOf(folder, name, 13, 7, kFormatRGB8);
        std::string bad = folder / (std::string("bad.") + (std::strrchr(name, '.') + 1));
        for (size_t cut = 0; cut < bytes.size(); cut += 1 + bytes.size() / 40) {
            ZTest::writeFile(bad, std::vector<unsigned char>(bytes.begin(), bytes.begin() + cut));
            bool read = opensAndReads(bad);
            if (cut < 20) {
                EXPECT_FALSE(read) << name << " cut at " << cut;
            }
        }
        for (size_t at = 0; at < bytes.size(); at += 1 + bytes.size() / 60) {
            auto flipped = bytes;
            flipped[at] ^= 0xA5;
            ZTest::writeFile(bad, flipped);
            opensAndReads(bad);
        }
    }
}
