// Ring streams: filled at creation and play, refilled while playing, stopped at the end.
#include "DX8DeviceProbe.h"

namespace ZAudioTest {

namespace {

using Streams = DriverFixture;

} // namespace

// The sample has 0.3 * 22050 = 6615 frames of 2 bytes, so 13230 bytes after a 44-byte header. The
// ring holds 4410 bytes, or 0.1 s, so playing to the end needs several refills.
TEST_F(Streams, RingIsFilledFromTheDataStartAndPlaysToTheEnd)
{
    auto sample = ZUtils::make<MemorySample>(tone(22050, 1, 0.3f, 440.0f, 0.5f), 22050, 1, false);
    uint32_t stream = 0;
    ASSERT_EQ(device->createStreamBuffer(sample.get(), 4410, &stream), ZUtils::kSuccess);
    ZAudio::DX8StreamBuffer& ring = *ZAudio::DX8DeviceProbe::stream(*device, stream);
    EXPECT_EQ(ring.startPosition, 44u);
    EXPECT_EQ(ring.endPosition, 44u + 13230u);
    EXPECT_EQ(ring.readPosition, 44u + 4410u);
    // Creation filled the whole ring, so the write offset has wrapped from 4410 back to 0.
    EXPECT_EQ(ring.writeOffset, 0u);
    uint32_t voice = 0;
    device->createStreamVoice(context, 0.0f, &voice);
    ASSERT_EQ(device->playStream(voice, stream, false), ZUtils::kSuccess);
    device->update();
    EXPECT_TRUE(playing(voice));
    // Twice the sample's length, which leaves time for the ring to drain after the last read.
    run(0.6);
    EXPECT_FALSE(playing(voice));
    // Every byte of the data was read, and nothing past it.
    EXPECT_EQ(ring.readPosition, ring.startPosition);
    // Stopping at the end also puts the stream back to its starting state, with the end mark
    // cleared.
    EXPECT_FALSE(ring.endReached);
}

TEST_F(Streams, LoopingStreamKeepsPlayingAndSeeksDecodedData)
{
    // The last argument makes the sample a decoded one, whose position moves by seeks that the
    // sample counts.
    auto sample = ZUtils::make<MemorySample>(tone(22050, 1, 0.1f, 440.0f, 0.5f), 22050, 1, true);
    uint32_t stream = 0;
    ASSERT_EQ(device->createStreamBuffer(sample.get(), 2205, &stream), ZUtils::kSuccess);
    uint32_t voice = 0;
    device->createStreamVoice(context, 0.0f, &voice);
    ASSERT_EQ(device->playStreamFrom(voice, stream, true, 0.05f), ZUtils::kSuccess);
    // The seek happens inside playStreamFrom, before any update, and creating the stream made
    // none.
    EXPECT_EQ(sample->seeks, 1u);
    device->update();
    // Starting 0.05 s into a 0.1 s sample, 0.35 s of playing passes its end several times. The
    // bound of 3 below is the first seek plus two returns to the start.
    run(0.35);
    EXPECT_TRUE(playing(voice));
    // The decoder went back to the start at least once for each loop.
    EXPECT_GE(sample->seeks, 3u);
    EXPECT_GT(device->getPosition(voice), -1.0f);
    device->stop(voice);
    // The stop takes effect at once, without an update.
    EXPECT_FALSE(playing(voice));
}

TEST_F(Streams, DuplicateReadsTheSameSampleFromItsStart)
{
    auto sample = ZUtils::make<MemorySample>(tone(22050, 1, 0.5f, 440.0f, 0.5f), 22050, 1, false);
    uint32_t stream = 0;
    device->createStreamBuffer(sample.get(), 4410, &stream);
    uint32_t copy = 0;
    ASSERT_EQ(device->duplicateStreamBuffer(stream, &copy), ZUtils::kSuccess);
    ZAudio::DX8StreamBuffer& duplicate = *ZAudio::DX8DeviceProbe::stream(*device, copy);
    // The copy filled its own ring from the data's start: 44 + 4410, the same place the source
    // reached at its creation.
    EXPECT_EQ(duplicate.readPosition, 44u + 4410u);
    EXPECT_EQ(duplicate.ring.size, 4410u);
    EXPECT_EQ(device->releaseStreamBuffer(copy), ZUtils::kSuccess);
    // A released handle must be refused as a source, even though the same variable is also the
    // output.
    EXPECT_EQ(device->duplicateStreamBuffer(copy, &copy), ZUtils::kFailure);
}

} // namespace ZAudioTest
