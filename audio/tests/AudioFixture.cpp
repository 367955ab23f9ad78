/*
 * Gives each test case its own audio manager, bound to a RecordingDevice and to a clock that
 * stands still until a test moves gNow. SetUp installs the clock and the manager before any buffer
 * or sound is made, and TearDown shuts the manager down while both are still in place.
 */
#include "AudioFixture.h"

#include "AudioCategory.h"

namespace ZAudioTest {

double gNow = 1000.0;

void AudioFixture::SetUp()
{
    gSampleSettings = TestSampleSettings();
    gNow = 1000.0;
    ZAudio::setAudioClockForTesting([] { return gNow; });
    manager = ZUtils::make<ZAudio::AudioManagerImpl>();
    // Buffers, sounds and contexts reach the library's manager: this case's one.
    ZAudio::AudioManagerImpl::setManagerForTesting(manager.get());
    device = ZUtils::make<RecordingDevice>();
    auto factory = ZUtils::make<DeviceFactory>(device.get());
    ASSERT_EQ(manager->createDevice(factory.get()), ZUtils::kSuccess);
    ASSERT_EQ(manager->initDevice(nullptr, nullptr), ZUtils::kSuccess);
    // Forgets what initialisation recorded, so a test can expect an empty list at its start.
    device->calls.clear();
}

void AudioFixture::TearDown()
{
    manager->shutdown();
    ZAudio::AudioManagerImpl::setManagerForTesting(nullptr);
    ZAudio::setAudioClockForTesting(nullptr);
}

ZUtils::Ptr<ZAudio::Buffer> AudioFixture::makeBuffer(bool load, uint32_t streamSize)
{
    ZAudio::CBuffer buffer;
    EXPECT_TRUE(buffer);
    buffer->setStreamSize(streamSize);
    auto media = ZUtils::make<TestMedia>();
    EXPECT_EQ(buffer->setMedia(media.get()), ZUtils::kSuccess);
    if (load) {
        EXPECT_EQ(buffer->setLoaded(true), ZUtils::kSuccess);
    }
    return buffer;
}

} // namespace ZAudioTest
