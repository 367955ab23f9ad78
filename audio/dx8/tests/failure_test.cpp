// The driver where the sound output refuses: no primary buffer (so no listener), failed
// locks and failed cursor queries.
#include "DX8DeviceProbe.h"
#include "ztest/LogRecorder.h"

namespace ZAudioTest {

namespace {

// Injected failures are set through free functions, not on the device, so they can outlast a test.
// Setting each operation to DS_OK with a count of 0 clears what is left, such as the unused part
// of the 100 cursor failures below.
class Failures : public DriverFixture {
protected:
    void TearDown() override
    {
        DSound::failNext(DSound::Operation::Lock, DSound::DS_OK, 0);
        DSound::failNext(DSound::Operation::GetCurrentPosition, DSound::DS_OK, 0);
    }
};

} // namespace

// A plain TEST, because the failure must be armed before init and the fixture's device is already
// started.
TEST(DX8WithoutListener, StartsAndUpdatesWithoutTouchingTheMissingListener)
{
    auto device = ZUtils::make<ZAudio::DX8Device>();
    ZTest::LogRecorder log;
    DSound::failNext(DSound::Operation::CreatePrimaryBuffer, DSound::DSERR_ALLOCATED);
    ASSERT_EQ(device->init(nullptr, nullptr), ZUtils::kSuccess);
    // The log joins the driver's own text with the description of the DirectSound error code.
    EXPECT_EQ(log.count("Could not retrieve the DirectSound primary buffer : The call failed because resources"), 1u);
    EXPECT_TRUE(device->isInitialized());
    EXPECT_FALSE(ZAudio::DX8DeviceProbe::hasListener(*device));
    const float position[3] = {1, 2, 3};
    // A missing listener is no error for the caller: the call still reports success, and so does
    // the update that follows.
    EXPECT_EQ(device->setListener(position, position, ZMath::Quat4f(0, 0, 0, 1)), ZUtils::kSuccess);
    EXPECT_EQ(device->update(), ZUtils::kSuccess);
}

TEST_F(Failures, FailedLockLoadsNothing)
{
    auto sample = ZUtils::make<MemorySample>(tone(22050, 1, 0.1f, 440.0f, 0.5f), 22050, 1, false);
    uint32_t buffer = 0;
    device->createBuffer(0, &buffer);
    ZTest::LogRecorder log;
    // Armed after createBuffer and directly before the load, so that the load's lock is the one
    // that fails.
    DSound::failNext(DSound::Operation::Lock, DSound::DSERR_BUFFERLOST);
    EXPECT_EQ(device->loadBuffer(sample.get(), sample->getDataSize(), buffer), ZUtils::kFailure);
    EXPECT_EQ(log.count("Could not lock buffer memory : The buffer memory has been lost, and must be restored"), 1u);
}

TEST_F(Failures, StreamWritesNothingThroughAFailedLockOrAfterAFailedCursorQuery)
{
    auto sample = ZUtils::make<MemorySample>(tone(22050, 1, 1.0f, 440.0f, 0.5f), 22050, 1, false);
    uint32_t stream = 0;
    // Creation already fills the ring, so the failure is armed before it. The stream is still
    // created, but its read position and write offset stay at the start, so no data is skipped.
    DSound::failNext(DSound::Operation::Lock, DSound::DSERR_INVALIDCALL);
    ASSERT_EQ(device->createStreamBuffer(sample.get(), 4410, &stream), ZUtils::kSuccess);
    ZAudio::DX8StreamBuffer& ring = *ZAudio::DX8DeviceProbe::stream(*device, stream);
    EXPECT_EQ(ring.readPosition, ring.startPosition);
    EXPECT_EQ(ring.writeOffset, 0u);

    uint32_t voice = 0;
    device->createStreamVoice(context, 0.0f, &voice);
    device->playStream(voice, stream, true);
    device->update();
    // Taken after the update that starts the stream, so that data read by the start does not count
    // as a refill.
    uint32_t before = ring.readPosition;
    ZTest::LogRecorder log;
    // The count of 100 makes repeated queries fail during the run, not just the first.
    DSound::failNext(DSound::Operation::GetCurrentPosition, DSound::DSERR_GENERIC, 100);
    run(0.05);
    // Without a cursor the driver cannot tell which part of the ring is free, so it must read
    // nothing.
    EXPECT_EQ(ring.readPosition, before);
    // Each failed query may log, hence a lower bound in place of an exact count.
    EXPECT_GE(log.count("Could not get current position : An undetermined error occurred"), 1u);
}

} // namespace ZAudioTest
