// The audio editor's decoded sample: PCM bytes as signed values (8-bit unsigned less
// 128, 16-bit little-endian signed), the frame rate from the data rate, samples
// outside the frames as 0, and the per-column extremes a waveform lane asks for, from
// single frames or from blocks of 128.
#include <gtest/gtest.h>

#include <vector>

#include "play2daudio/SampleData.h"

namespace {

using ZStudio::PlayAudioEditorDlgHelpers::SampleData;

TEST(SampleData, DecodesBytesAsSignedSamples)
{
    SampleData eight;
    eight.decode({200, 0, 128, 255}, 8, 1, 1, 8 * 1000);
    EXPECT_EQ(eight.rate(), 1000);
    EXPECT_EQ(eight.frames(), 4);
    EXPECT_EQ(eight.divisor(), 128);
    const int decoded[] = {72, -128, 0, 127};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(eight.sample(i, 0), decoded[i]) << i;
    EXPECT_EQ(eight.sample(4, 0), 0) << "past the end";
    EXPECT_EQ(eight.sample(-1, 0), 0);

    // Two channels of 16 bits: frame 0 is (1, -2), frame 1 (-32768, 32767).
    SampleData sixteen;
    sixteen.decode({1, 0, 0xFE, 0xFF, 0x00, 0x80, 0xFF, 0x7F}, 16, 4, 2, 16 * 2 * 4000);
    EXPECT_EQ(sixteen.rate(), 4000);
    EXPECT_EQ(sixteen.frames(), 2);
    EXPECT_EQ(sixteen.divisor(), 32768);
    EXPECT_EQ(sixteen.sample(0, 1), -2);
    EXPECT_EQ(sixteen.sample(1, 0), -32768);
    EXPECT_EQ(sixteen.sample(1, 1), 32767);
    EXPECT_FLOAT_EQ(sixteen.duration(), 0.0005f);
}

TEST(SampleData, ReducesColumnsFromFramesOrBlocks)
{
    // 1024 frames at 1000 Hz of a ramp: frame f holds f (8-bit data would clip; 16-bit).
    std::vector<uint8_t> bytes;
    for (int f = 0; f < 1024; ++f) {
        bytes.push_back(static_cast<uint8_t>(f & 0xFF));
        bytes.push_back(static_cast<uint8_t>(f >> 8));
    }
    SampleData ramp;
    ramp.decode(bytes, 16, 2, 1, 16 * 1000);
    const struct {
        const char* what;
        float tStart, tEnd;
        int columns;
        std::vector<int> minimums, maximums;
    } cases[] = {
        // 10 frames a column: from the column's first frame to the next column's.
        {"frames", 0.0f, 0.02f, 3, {0, 10, 20}, {10, 20, 30}},
        // Exactly 128 frames a column: whole blocks, each column from the block where the
        // one before ended.
        {"blocks", 0.0f, 0.256f, 3, {0, 128, 256}, {255, 383, 511}},
        // Before the sample: zeros.
        {"before", -0.05f, -0.03f, 2, {0, 0}, {0, 0}},
    };
    for (const auto& each : cases) {
        std::vector<int> minimums(static_cast<size_t>(each.columns)), maximums(static_cast<size_t>(each.columns));
        ramp.reduce(each.tStart, each.tEnd, each.columns, 0, minimums.data(), maximums.data());
        EXPECT_EQ(minimums, each.minimums) << each.what;
        EXPECT_EQ(maximums, each.maximums) << each.what;
    }
}

} // namespace
