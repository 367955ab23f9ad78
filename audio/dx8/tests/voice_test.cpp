// Voices of the driver: queued starts, positions, ends, the mono rule, releases.
#include "DX8DeviceProbe.h"
#include "ztest/LogRecorder.h"

namespace ZAudioTest {

namespace {

using Voices = DriverFixture;

// A 16-bit mono tone in undecoded form. At the default rate one second is 44100 bytes, the figure
// behind the byte positions in these tests.
ZUtils::Ptr<MemorySample> monoTone(float seconds, uint32_t rate = 22050)
{
    return ZUtils::make<MemorySample>(tone(rate, 1, seconds, 440.0f, 0.5f), rate, 1, false);
}

} // namespace

TEST_F(Voices, BufferHoldsExactlyTheSampleData)
{
    auto sample = monoTone(0.5f);
    uint32_t buffer = loadedBuffer(sample.get());
    ZAudio::DX8SoundBuffer& loaded = record(buffer);
    // The data size counts from the media's start: the header is not played.
    EXPECT_EQ(loaded.size, 22050u);
    EXPECT_EQ(loaded.sampleRate, 22050u);
    DSound::DWORD flags = 0;
    loaded.buffer->GetCaps(&flags, nullptr);
    // Mono in automatic mode: 3D control, effect control.
    EXPECT_TRUE(flags & DSound::DSBCAPS_CTRL3D);
    EXPECT_TRUE(flags & DSound::DSBCAPS_CTRLFX);
    // DirectSound does not allow pan control together with 3D control, so a 3D buffer has to go
    // without it.
    EXPECT_FALSE(flags & DSound::DSBCAPS_CTRLPAN);
}

TEST_F(Voices, StereoBufferModesAndDecodedLoad)
{
    auto stereo = ZUtils::make<MemorySample>(tone(22050, 2, 1.5f, 440.0f, 0.5f), 22050, 2, true);
    // Mode 0 lets the channel count decide, which gives stereo pan control; mode 2 asks for 3D
    // control whatever the channels.
    uint32_t automatic = loadedBuffer(stereo.get(), 0);
    uint32_t positional = loadedBuffer(stereo.get(), 2);
    DSound::DWORD flags = 0;
    record(automatic).buffer->GetCaps(&flags, nullptr);
    EXPECT_TRUE(flags & DSound::DSBCAPS_CTRLPAN);
    record(positional).buffer->GetCaps(&flags, nullptr);
    EXPECT_TRUE(flags & DSound::DSBCAPS_CTRL3D);
    // Decoded: every output byte (more than two 32 KiB blocks) is in the buffer.
    EXPECT_EQ(record(automatic).size, 22050u * 4 * 3 / 2);
}

TEST_F(Voices, StartOffsetAndPositionBeforeTheStart)
{
    auto sample = monoTone(3.0f);
    uint32_t buffer = loadedBuffer(sample.get());
    uint32_t voice = 0;
    ASSERT_EQ(device->createVoice(context, 0.0f, &voice), ZUtils::kSuccess);
    ASSERT_EQ(device->playFrom(voice, buffer, false, 2.0f), ZUtils::kSuccess);
    // Until the update starts the voice, its position is the queued start time, so the comparison
    // can be exact.
    EXPECT_EQ(device->getPosition(voice), 2.0f);
    EXPECT_FALSE(playing(voice));
    // Asked again before the update: started once, from the second time.
    ASSERT_EQ(device->playFrom(voice, buffer, false, 1.5f), ZUtils::kSuccess);
    device->update();
    EXPECT_TRUE(playing(voice));
    DSound::DWORD cursor = 0;
    record(buffer).buffer->GetCurrentPosition(&cursor, nullptr);
    // 1.5 s * 44100 bytes = 66150. The upper bound of 88200 is exactly the 2.0 s mark, so a start
    // from the first request would fail the test.
    EXPECT_GE(cursor, 66150u);
    EXPECT_LT(cursor, 66150u + 22050u);
    // Once the voice plays, the position comes from the moving cursor, so only a lower bound
    // holds.
    EXPECT_GE(device->getPosition(voice), 1.5f);
}

TEST_F(Voices, QueuedVolumeAndPanAreSentByTheUpdateThatStartsTheVoice)
{
    auto stereo = ZUtils::make<MemorySample>(tone(22050, 2, 1.0f, 440.0f, 0.5f), 22050, 2, false);
    uint32_t buffer = loadedBuffer(stereo.get(), 1);
    device->setMasterVolume(-3.0f);
    device->setContextVolume(context, -2.0f);
    uint32_t voice = 0;
    device->createVoice(context, -5.0f, &voice);
    device->setVoicePan(voice, 0.5f);
    device->play(voice, buffer, true);
    // Set after play but before the update: the queued start must use the voice's values at the
    // update, so -7 replaces the -5 given at creation.
    device->setVoiceVolume(voice, -7.0f);
    // Both start at 1 so that the zeros checked below must come from the buffer.
    DSound::LONG volume = 1;
    DSound::LONG pan = 1;
    record(buffer).buffer->GetVolume(&volume);
    record(buffer).buffer->GetPan(&pan);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(pan, 0);
    device->update();
    record(buffer).buffer->GetVolume(&volume);
    record(buffer).buffer->GetPan(&pan);
    // Master, context and voice volumes add up in decibels: -3 - 2 - 7 = -12, which is -1200 in
    // hundredths.
    EXPECT_EQ(volume, -1200);
    EXPECT_EQ(pan, 5000);
    // Playing: a new context volume reaches the voice at once.
    device->setContextVolume(context, -20.0f);
    record(buffer).buffer->GetVolume(&volume);
    // The same sum with the new context volume, -3 - 20 - 7 = -30, and no update in between.
    EXPECT_EQ(volume, -3000);
}

TEST_F(Voices, VoiceEndsAtTheEndOfItsBuffer)
{
    auto sample = monoTone(0.1f);
    uint32_t buffer = loadedBuffer(sample.get());
    uint32_t voice = 0;
    device->createVoice(context, -6.0f, &voice);
    device->play(voice, buffer, false);
    device->update();
    uint32_t voices = 0;
    // Statistic 0 counts playing voices, not existing ones: it falls to 0 below although the voice
    // has not been released.
    device->getStatistic(0, &voices);
    EXPECT_EQ(voices, 1u);
    // Four times the 0.1 s sample, which leaves room for output delay before the updates notice
    // the end.
    run(0.4);
    EXPECT_FALSE(playing(voice));
    device->getStatistic(0, &voices);
    EXPECT_EQ(voices, 0u);
}

// loopingVoice leaves its start in the queue. Stop must remove that entry, or the next update
// would start a voice the caller has already stopped.
TEST_F(Voices, StopBeforeTheUpdateCancelsTheQueuedStart)
{
    auto sample = monoTone(1.0f);
    uint32_t buffer = loadedBuffer(sample.get());
    uint32_t voice = loopingVoice(buffer);
    device->stop(voice);
    device->update();
    EXPECT_FALSE(playing(voice));
}

TEST_F(Voices, PositionalVoicesPlayOnlyMonoBuffers)
{
    auto stereo = ZUtils::make<MemorySample>(tone(22050, 2, 0.2f, 440.0f, 0.5f), 22050, 2, false);
    // Loading stereo data in positional mode is allowed; the refusal comes when a 3D voice tries
    // to play it.
    uint32_t buffer = loadedBuffer(stereo.get(), 2);
    uint32_t voice = 0;
    device->create3DVoice(context, 0.0f, &voice);
    ZTest::LogRecorder log;
    EXPECT_EQ(device->playFrom(voice, buffer, false, 0.0f), ZUtils::kFailure);
    EXPECT_EQ(log.count("Can only play mono positional sounds"), 1u);
    // The check comes before queueing, so a refused start leaves nothing for a later update to
    // carry out.
    EXPECT_EQ(ZAudio::DX8DeviceProbe::queued(*device), 0u);
}

TEST_F(Voices, PositionalDefaultsAndSettingsReachTheBufferAtTheCommit)
{
    auto sample = monoTone(1.0f);
    uint32_t buffer = loadedBuffer(sample.get());
    uint32_t flat = 0;
    device->createVoice(context, 0.0f, &flat);
    const float away[3] = {5, 0, 0};
    device->setVoicePosition(flat, away);
    // A voice made by createVoice ignores 3D settings: the position stays 0 although 5 was given.
    EXPECT_EQ(ZAudio::DX8DeviceProbe::voice(*device, flat)->position[0], 0.0f);

    uint32_t voice = 0;
    device->create3DVoice(context, 0.0f, &voice);
    // This refers to the driver's own record, so the later checks see its changes without fetching
    // it again.
    ZAudio::DX8Voice& record3D = *ZAudio::DX8DeviceProbe::voice(*device, voice);
    EXPECT_EQ(record3D.minDistance, 1.0f);
    EXPECT_EQ(record3D.maxDistance, 1e9f);
    device->play(voice, buffer, true);
    device->update();
    // The update that starts the voice also sends its initial 3D settings, which clears the
    // pending bits.
    EXPECT_EQ(record3D.pendingFlags, 0u);
    device->setVoicePosition(voice, away);
    device->setVoiceDistances(voice, 2.0f, 40.0f);
    // Each setter stores its value and marks a bit. The next update sends what is marked and
    // clears the bits, so several changes in one frame go out together.
    EXPECT_EQ(record3D.pendingFlags, uint32_t(ZAudio::kPendingPosition | ZAudio::kPendingDistances));
    device->update();
    EXPECT_EQ(record3D.pendingFlags, 0u);
    DSound::IDirectSound3DBuffer* buffer3D = nullptr;
    ASSERT_EQ(record(buffer).buffer->Query3DBuffer(&buffer3D), DSound::DS_OK);
    // 9 is no valid 3D mode, so the value checked below must have been written by GetMode.
    DSound::DWORD mode = 9;
    buffer3D->GetMode(&mode);
    EXPECT_EQ(mode, DSound::DS3DMODE_NORMAL);
    buffer3D->Release();
}

TEST_F(Voices, ReleasesInAnyOrder)
{
    auto sample = monoTone(0.5f);
    uint32_t buffer = loadedBuffer(sample.get());
    uint32_t voice = loopingVoice(buffer);
    device->update();
    // The context goes first: its voice stays, stopped, and forgets the context.
    ASSERT_EQ(device->releaseContext(context), ZUtils::kSuccess);
    EXPECT_FALSE(playing(voice));
    // The voice handle outlives its context and is still released on its own. Releasing it a
    // second time is refused as invalid data.
    EXPECT_EQ(device->releaseVoice(voice), ZUtils::kSuccess);
    EXPECT_EQ(device->releaseVoice(voice), ZUtils::kInvalidData);
    EXPECT_EQ(device->releaseBuffer(buffer), ZUtils::kSuccess);
    // Handle 0 and handles never given are refused.
    EXPECT_EQ(device->play(0, 0, false), ZUtils::kFailure);
    // The error code depends on the call: play reports kFailure for a bad handle, while the volume
    // setter reports kInvalidData.
    EXPECT_EQ(device->setVoiceVolume(42, 0.0f), ZUtils::kInvalidData);
}

TEST_F(Voices, DuplicatesCopyTheData)
{
    auto sample = monoTone(0.25f);
    uint32_t buffer = loadedBuffer(sample.get());
    uint32_t copy = 0;
    ASSERT_EQ(device->duplicateBuffer(buffer, &copy), ZUtils::kSuccess);
    void* a = nullptr;
    void* b = nullptr;
    DSound::DWORD sizeA = 0, sizeB = 0;
    // With DSBLOCK_ENTIREBUFFER the requested size of 0 is ignored, and the lock returns the whole
    // buffer in one piece.
    record(buffer).buffer->Lock(0, 0, &a, &sizeA, nullptr, nullptr, DSound::DSBLOCK_ENTIREBUFFER);
    record(copy).buffer->Lock(0, 0, &b, &sizeB, nullptr, nullptr, DSound::DSBLOCK_ENTIREBUFFER);
    // The sizes must match before memcmp, which reads sizeA bytes from both blocks.
    ASSERT_EQ(sizeA, sizeB);
    EXPECT_EQ(memcmp(a, b, sizeA), 0);
    record(buffer).buffer->Unlock(a, sizeA, nullptr, 0);
    record(copy).buffer->Unlock(b, sizeB, nullptr, 0);
    uint32_t empty = 0;
    device->createBuffer(0, &empty);
    // A buffer that was created but not loaded has no data to copy, so duplicating it fails.
    EXPECT_EQ(device->duplicateBuffer(empty, &copy), ZUtils::kFailure);
}

} // namespace ZAudioTest
