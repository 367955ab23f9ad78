// Context effects: pitch through the frequency, the standard effects' parameters.
#include <string.h>

#include "DX8DeviceProbe.h"
#include "ztest/LogRecorder.h"

namespace ZAudioTest {

namespace {

// Fixture for tests that choose the context's effect first and then call playingBuffer, so that
// the buffer starts with that effect. The later parameter calls therefore act on a voice that is
// already playing.
class Effects : public DriverFixture {
protected:
    // A playing voice of the context on a mono buffer of the rate.
    uint32_t playingBuffer(uint32_t rate)
    {
        sample = ZUtils::make<MemorySample>(tone(rate, 1, 1.0f, 440.0f, 0.5f), rate, 1, false);
        uint32_t buffer = loadedBuffer(sample.get());
        voice = loopingVoice(buffer);
        // loopingVoice only queues the start; this update carries it out.
        device->update();
        return buffer;
    }

    // Kept in the fixture so that the sample outlives playingBuffer and lasts through the test.
    ZUtils::Ptr<MemorySample> sample;
    uint32_t voice = 0;
};

} // namespace

TEST_F(Effects, PitchRatioSetsTheFrequency)
{
    device->setContextEffect(context, ZAudio::kEffectPitch);
    uint32_t buffer = playingBuffer(44100);
    // Parameter 0 is a ratio applied to the buffer's own rate: 44100 * 0.5 = 22050.
    ASSERT_EQ(device->setContextFloatParameter(context, 0, 0, 0.5f), ZUtils::kSuccess);
    DSound::DWORD frequency = 0;
    record(buffer).buffer->GetFrequency(&frequency);
    EXPECT_EQ(frequency, 22050u);
    DSound::DWORD flags = 0;
    record(buffer).buffer->GetCaps(&flags, nullptr);
    // Pitch needs frequency control alone, so the buffer is made without effect control.
    EXPECT_TRUE(flags & DSound::DSBCAPS_CTRLFREQUENCY);
    EXPECT_FALSE(flags & DSound::DSBCAPS_CTRLFX);
    // Another id is kept but fails.
    EXPECT_EQ(device->setContextFloatParameter(context, 3, 0, 1.0f), ZUtils::kFailure);
}

// DirectSound fixes a buffer's control flags at creation, so moving from frequency control to an
// effect takes a new buffer. The new one must take over the playing state, the looping and roughly
// the cursor.
TEST_F(Effects, SwitchingFromPitchToChorusRebuildsThePlayingBuffer)
{
    device->setContextEffect(context, ZAudio::kEffectPitch);
    uint32_t buffer = playingBuffer(22050);
    // Moves the cursor about 4410 bytes (0.1 s at 22050 Hz, 2 bytes a frame), far from the wrap at
    // 44100.
    run(0.1);
    DSound::DWORD before = 0;
    record(buffer).buffer->GetCurrentPosition(&before, nullptr);
    ASSERT_EQ(device->setContextEffect(context, ZAudio::kEffectChorus), ZUtils::kSuccess);
    DSound::DWORD after = 0;
    DSound::DWORD status = 0;
    record(buffer).buffer->GetCurrentPosition(&after, nullptr);
    record(buffer).buffer->GetStatus(&status);
    EXPECT_TRUE(status & DSound::DSBSTATUS_PLAYING);
    EXPECT_TRUE(status & DSound::DSBSTATUS_LOOPING);
    // Allows the new cursor to lie up to 0.1 s behind the old one. The margin is added on the left
    // because the positions are unsigned and a subtraction could wrap.
    EXPECT_GE(after + 4410, before);
    EXPECT_TRUE(record(buffer).effectKind == ZAudio::kEffectChorus);
    DSound::IDirectSoundFXParams* chorus = nullptr;
    ASSERT_EQ(record(buffer).buffer->GetObjectInPath(DSound::EffectClass::Chorus, 0, &chorus), DSound::DS_OK);
    // GetObjectInPath hands out a counted reference, which the caller must release.
    chorus->Release();
}

TEST_F(Effects, ParametersReachTheirFields)
{
    device->setContextEffect(context, ZAudio::kEffectCompressor);
    // The buffer takes the effect when the voice starts.
    uint32_t buffer = playingBuffer(22050);
    // Id 142 lands in the compressor's threshold. The value is set while the voice plays, so it
    // must reach the live effect; -12.5 is exact in binary, which allows the plain equality below.
    ASSERT_EQ(device->setContextFloatParameter(context, 142, 0, -12.5f), ZUtils::kSuccess);
    DSound::IDirectSoundFXParams* compressor = nullptr;
    ASSERT_EQ(record(buffer).buffer->GetObjectInPath(DSound::EffectClass::Compressor, 0, &compressor), DSound::DS_OK);
    DSound::DSFXCompressor block{};
    compressor->GetAllParameters(&block, sizeof block);
    EXPECT_EQ(block.fThreshold, -12.5f);
    compressor->Release();
}

TEST_F(Effects, ReverbPresetsAndUnknownIds)
{
    device->setContextEffect(context, ZAudio::kEffectReverb);
    uint32_t buffer = playingBuffer(22050);
    DSound::IDirectSoundFXParams* reverb = nullptr;
    ASSERT_EQ(record(buffer).buffer->GetObjectInPath(DSound::EffectClass::I3DL2Reverb, 0, &reverb), DSound::DS_OK);
    DSound::DWORD preset = 0;
    // The driver's preset numbers lie one below DirectSound's, so 5 selects preset 6.
    device->setContextIntParameter(context, 1, 0, 5);
    reverb->GetPreset(&preset);
    EXPECT_EQ(preset, 6u);
    // 30 has no DirectSound counterpart, as the presets end at 29, and falls back to preset 0. The
    // variable still holds 6 from the last read, so the 0 must come from the effect.
    device->setContextIntParameter(context, 1, 0, 30);
    reverb->GetPreset(&preset);
    EXPECT_EQ(preset, 0u);
    reverb->Release();
    // An id that is no field of the effect changes nothing and logs nothing.
    ZTest::LogRecorder log;
    // This differs from the pitch effect, where an unknown id returns kFailure.
    EXPECT_EQ(device->setContextIntParameter(context, 119, 0, 1), ZUtils::kSuccess);
    EXPECT_TRUE(log.messages.empty());
}

} // namespace ZAudioTest
