/*
 * Checks the edge stream coding and the walk over border pixels without any tile file. encode and
 * decode wrap the coder pair, so the tests can compare exact bytes, round trips and cut-off input.
 * The walk's tests fix both the number and the order of the pixels, since the stream gives values
 * without positions.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "EdgeStream.h"

using namespace HV;

namespace {

std::vector<uint8_t> encode(const std::vector<int32_t>& values)
{
    std::vector<uint8_t> out;
    EdgeEncoder encoder(out);
    for (int32_t v : values)
        encoder.add(v);
    // Writes the last run, which stays open until the encoder knows that no equal value follows.
    encoder.finish();
    return out;
}

std::vector<int64_t> decode(const std::vector<uint8_t>& bytes, size_t count)
{
    std::vector<int64_t> values;
    EdgeDecoder decoder(bytes.data(), bytes.size());
    int64_t v;
    // Ends at `count` or at the first value the decoder cannot give, so a short result shows a
    // stream that ended early.
    while (values.size() < count && decoder.next(v))
        values.push_back(v);
    return values;
}

} // namespace

TEST(EdgeStream, RunsAreCodedAsTheFormatGivesThem)
{
    struct Case {
        std::vector<int32_t> values;
        std::vector<uint8_t> bytes;
    };
    // The top two bits of a control byte are the kind, and lengths and magnitudes are stored less
    // one. 0x51 is 01 0 10 001: kind 1, positive, a run of 3, magnitude 2. 0xD1 0x01 0x2B 0x01 is
    // kind 3 with a run byte (1 for 2) and two magnitude bytes, low one first: 0x012B is 299, for
    // 300. Magnitudes 8 and 32 are the largest of kinds 1 and 2.
    const Case cases[] = {
        {{-9}, {0xA8}},
        {{40}, {0xC0, 0x27}},
        {{2, 2, 2}, {0x51}},
        {{2, 2, 2, 2, 2}, {0x59, 0x41}},
        {{-1}, {0x60}},
        {{8}, {0x47}},
        {{32}, {0x9F}},
        {{-33}, {0xE0, 0x20}},
        {{300, 300}, {0xD1, 0x01, 0x2B, 0x01}},
        {{65535}, {0xC1, 0xFE, 0xFF}},
        {{0, 0, 0, 5}, {0x02, 0x44}},
        {std::vector<int32_t>(256 + 1, 100), {0xD0, 0xFF, 0x63, 0xC0, 0x63}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode(c.values), c.bytes) << "first value " << c.values[0] << ", " << c.values.size() << " values";
        // Asks for one value more than was coded, so a decoder that made up an extra one would be
        // caught.
        auto back = decode(c.bytes, c.values.size() + 1);
        EXPECT_EQ(back, std::vector<int64_t>(c.values.begin(), c.values.end()));
    }
}

TEST(EdgeStream, ZeroBordersTakeOneByteASixtyFourRun)
{
    for (size_t count : {1u, 63u, 64u, 65u, 200u}) {
        auto bytes = encode(std::vector<int32_t>(count, 0));
        // A zero run holds up to 64 values in its low six bits: 64 zeros take one byte, 65 take
        // two and 200 take four.
        EXPECT_EQ(bytes.size(), (count + 63) / 64) << count;
        for (uint8_t b : bytes)
            EXPECT_EQ(b & 0xC0, 0);
    }
}

TEST(EdgeStream, RandomDeltasRoundTrip)
{
    std::mt19937 random(7);
    std::vector<int32_t> values;
    for (int i = 0; i < 5000; ++i) {
        // Gives -65535 to 65535, every difference two 16-bit values can have. The small values
        // below reach the zero and one-byte kinds, which this range would rarely hit.
        int32_t v = int32_t(random() % 131071) - 65535;
        if (random() % 3 == 0)
            v = int32_t(random() % 17) - 8;
        // Runs of up to 300 go past the 256 a single kind 3 run can hold, so splitting is tested
        // too.
        int repeat = 1 + int(random() % 300);
        for (int k = 0; k < repeat && values.size() < 200000; ++k)
            values.push_back(v);
    }
    auto back = decode(encode(values), values.size());
    EXPECT_EQ(back, std::vector<int64_t>(values.begin(), values.end()));
}

TEST(EdgeStream, TheDecoderStopsAtTheEndOfItsBytes)
{
    // A kind-3 run whose run byte or magnitude bytes are missing gives no value.
    for (std::vector<uint8_t> cut : {std::vector<uint8_t>{0xD0}, {0xD1, 0x05, 0x01}, {0xC3, 0x01, 0x02}, {}}) {
        // 0xD1 needs two magnitude bytes after its run byte and has one; 0xC3 needs four and has
        // two.
        EdgeDecoder decoder(cut.data(), cut.size());
        int64_t v;
        EXPECT_FALSE(decoder.next(v));
    }
}

TEST(EdgeStream, BorderWalkVisitsTheEdgePixels)
{
    struct Case {
        uint32_t w, h, b;
        uint64_t count;
    };
    // The count is the whole less the interior: 10 x 8 with boundary 2 leaves 6 x 4 inside, so 56.
    // Where the two sides meet, as in 5 x 3 with boundary 2, all 15 pixels are border. A boundary
    // of 0 is held to 8 here, not to an empty border.
    const Case cases[] = {
        {1, 1, 1, 1},  {10, 8, 1, 10 * 8 - 8 * 6},     {10, 8, 2, 10 * 8 - 6 * 4}, {4, 4, 2, 16}, {5, 3, 2, 15},
        {10, 8, 0, 8}, {64, 64, 3, 64 * 64 - 58 * 58},
    };
    for (const auto& c : cases) {
        uint64_t walked = 0;
        walkBorder(c.w, c.h, c.b, [&](uint32_t, uint32_t) {
            ++walked;
            return true;
        });
        EXPECT_EQ(walked, c.count) << c.w << "x" << c.h << " b" << c.b;
        // The reader limits the edge stream's length by this count, so it has to agree with the
        // walk.
        EXPECT_EQ(borderPixelCount(c.w, c.h, c.b), c.count) << c.w << "x" << c.h << " b" << c.b;
    }
    std::vector<std::pair<uint32_t, uint32_t>> order;
    walkBorder(4, 3, 1, [&](uint32_t x, uint32_t y) {
        order.emplace_back(x, y);
        return true;
    });
    // Rows from the top, left to right, with just the two ends of the middle row. Another order
    // would give stored values to the wrong pixels.
    std::vector<std::pair<uint32_t, uint32_t>> want = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1},
                                                       {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
    EXPECT_EQ(order, want);
    // A visitor that answers false ends the walk: a short edge stream ends it early.
    order.clear();
    walkBorder(4, 3, 1, [&](uint32_t x, uint32_t y) {
        order.emplace_back(x, y);
        // False on the third visit, which still counts, so three pixels are recorded.
        return order.size() < 3;
    });
    want.resize(3);
    EXPECT_EQ(order, want);
}
