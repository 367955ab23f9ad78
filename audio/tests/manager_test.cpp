// The audio manager: driver choice, start through the renderer's window, volumes,
// listener, cache, codecs, file types and the per-frame update.
#include <memory>

#include "AudioFixture.h"
#include "WindowRenderer.h"
#include "zaudio/AudioManager.h"
#include "zaudio/Sample.h"
#include "zdrawwindow/DrawWindow.h"
#include "zio/URIManager.h"
#include "ztest/FirstStatistic.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Config.h"
#include "zutils/FactoryRegistration.h"
#include "zwindow/FakeWindowSystem.h"

namespace ZAudioTest {

namespace {

constexpr ZUtils::UUID kRecordingDeviceClass = ZUtils::UUID::literal("{0E7F1C3A-5D2B-4A69-8C14-3B9E7D6A2F01}");

// The recording driver as an installed class, for the configuration and the search.
class InstalledDevice : public RecordingDevice {
public:
    static int sCreated;
    InstalledDevice() { ++sCreated; }
};
int InstalledDevice::sCreated = 0;

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<InstalledDevice>> sInstalledDevice(
    kRecordingDeviceClass, "ZAudioTest::InstalledDevice", "The audio tests' driver");

ZUtils::Ptr<ZAudio::AudioManagerImpl> freshManager()
{
    return ZUtils::make<ZAudio::AudioManagerImpl>();
}

void setDriverValue(const char* text)
{
    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> section;
    ASSERT_EQ(config->openEntry("ZAudio", true, section.put()), ZUtils::kSuccess);
    ASSERT_EQ(section->setString("Driver", text), ZUtils::kSuccess);
}

} // namespace

TEST(AudioManager, ConfiguredDriverIsCreatedByClassId)
{
    setDriverValue("{0E7F1C3A-5D2B-4A69-8C14-3B9E7D6A2F01}");
    auto manager = freshManager();
    int before = InstalledDevice::sCreated;
    ASSERT_EQ(manager->createDevice(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(InstalledDevice::sCreated, before + 1);
    EXPECT_EQ(manager->getVoiceLimit(), 32);
    // A device with 64 KiB of memory bounds the cache.
    EXPECT_EQ(manager->getMaxCacheSize(), 65536u);
    EXPECT_EQ(manager->getCacheSize(), 65536u);
    EXPECT_EQ(manager->setCacheSize(65537), ZUtils::kInvalidData);
    EXPECT_EQ(manager->getCacheSize(), 65536u);
    EXPECT_EQ(manager->setCacheSize(65536), ZUtils::kSuccess);
    EXPECT_EQ(manager->getFreeCacheSize(), manager->getCacheSize());
}

TEST(AudioManager, UnusableDriverValuesFallThroughToAnInstalledDriver)
{
    for (const char* value : {"", "not a class id", "{0E7F1C3A-5D2B-4A69-8C14-3B9E7D6A2F99}"}) {
        SCOPED_TRACE(value);
        setDriverValue(value);
        auto manager = freshManager();
        EXPECT_EQ(manager->createDevice(nullptr), ZUtils::kSuccess);
        EXPECT_NE(manager->getDevice(), nullptr);
    }
}

TEST(AudioManager, WithoutDeviceEveryOperationAnswersItsDefault)
{
    auto manager = freshManager();
    float position[3] = {1, 2, 3};
    ZMath::Quat4f turned(0, 1, 0, 0);
    EXPECT_EQ(manager->setListener(position, position, turned), ZAudio::kNoAudioDevice);
    float gotPosition[3] = {9, 9, 9};
    ZMath::Quat4f gotOrientation(9, 9, 9, 9);
    manager->getListener(gotPosition, nullptr, &gotOrientation);
    EXPECT_EQ(gotPosition[0], 0.0f);
    EXPECT_EQ(gotOrientation.w, 1.0f);
    EXPECT_EQ(gotOrientation.y, 0.0f);
    ZAudio::SoundDriverParam caps{8, nullptr};
    EXPECT_EQ(manager->getCaps(&caps), ZAudio::kNoAudioDevice);
    EXPECT_EQ(manager->initDevice(nullptr, nullptr), ZAudio::kNoAudioDevice);
    uint32_t value = 7;
    EXPECT_EQ(manager->getStatistic(0, &value), ZUtils::kFailure);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(manager->getVoiceLimit(), 0);
    EXPECT_EQ(manager->getMinimumVolume(), -50.0f);
    EXPECT_EQ(manager->update(), ZUtils::kSuccess);
    EXPECT_EQ(manager->resetStatistics(), ZUtils::kSuccess);
}

TEST(AudioManager, StartVisitsTheRenderersWindowAndSendsTheMasterVolume)
{
    ZWindow::FakeWindowSystem windows;
    ZWindow::ScopedWindowSystem installed(windows);
    auto drawWindow = ZUtils::make<ZDraw::DrawWindow>(nullptr, "audio", 0, 0, 64, 48, false, false);
    ASSERT_NE(drawWindow->window(), nullptr);
    auto renderer = ZUtils::make<WindowRenderer>(drawWindow->window());

    auto manager = freshManager();
    auto device = ZUtils::make<RecordingDevice>();
    auto factory = ZUtils::make<DeviceFactory>(device.get());
    ASSERT_EQ(manager->createDevice(factory.get()), ZUtils::kSuccess);
    // Set before the start, stored, and sent once the device runs; above 0 is 0.
    manager->setMasterVolume(-12.0f);
    EXPECT_EQ(device->count("setMasterVolume"), 0u);
    ASSERT_EQ(manager->initDevice(nullptr, renderer.get()), ZUtils::kSuccess);
    ASSERT_NE(device->window, nullptr);
    EXPECT_EQ(*static_cast<ZWindow::Window**>(device->window), drawWindow->window());
    EXPECT_EQ(device->masterVolume, -12.0f);
    manager->setMasterVolume(3.0f);
    EXPECT_EQ(manager->getMasterVolume(), 0.0f);
    EXPECT_EQ(device->masterVolume, 0.0f);
    // A second start does nothing.
    device->calls.clear();
    EXPECT_EQ(manager->initDevice(nullptr, renderer.get()), ZUtils::kSuccess);
    EXPECT_EQ(device->count("init"), 0u);
}

TEST(AudioManager, FailingDeviceStartAndUpdateAreReported)
{
    auto manager = freshManager();
    auto device = ZUtils::make<RecordingDevice>();
    device->failures["init"] = ZUtils::resultCode(0x88780078);
    device->failures["update"] = ZUtils::kFailure;
    auto factory = ZUtils::make<DeviceFactory>(device.get());
    manager->createDevice(factory.get());
    ZTest::LogRecorder log;
    EXPECT_EQ(manager->initDevice(nullptr, nullptr), ZUtils::resultCode(0x88780078));
    EXPECT_EQ(log.count("Could not initialize device"), 1u);
    EXPECT_FALSE(manager->isInitialized());
    EXPECT_EQ(manager->update(), ZUtils::kInvalidData);
}

TEST(AudioManager, ShutdownLetsANewDeviceStart)
{
    auto manager = freshManager();
    auto first = ZUtils::make<RecordingDevice>();
    auto firstFactory = ZUtils::make<DeviceFactory>(first.get());
    manager->createDevice(firstFactory.get());
    ASSERT_EQ(manager->initDevice(nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(manager->shutdown(), ZUtils::kSuccess);
    EXPECT_FALSE(manager->isInitialized());
    auto second = ZUtils::make<RecordingDevice>();
    auto secondFactory = ZUtils::make<DeviceFactory>(second.get());
    manager->createDevice(secondFactory.get());
    ASSERT_EQ(manager->initDevice(nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(second->count("init"), 1u);
    EXPECT_TRUE(manager->isInitialized());
}

TEST(AudioManager, CodecTable)
{
    auto manager = freshManager();
    ASSERT_EQ(manager->getCodecCount(), 6u);
    const char* names[] = {"Pcm", "Microsoft Adpcm", "Vag Adpcm", "Microsoft WMA", "Stereo Vag Adpcm", "Wii Dsp Adpcm"};
    uint32_t firstId = 0;
    for (uint32_t i = 0; i < 6; ++i) {
        const char* name = nullptr;
        uint32_t id = 0;
        ASSERT_EQ(manager->getCodec(i, &name, &id), ZUtils::kSuccess);
        EXPECT_STREQ(name, names[i]);
        if (i == 0)
            firstId = id;
        EXPECT_EQ(id, firstId + i);
    }
    uint32_t id = 0;
    ASSERT_EQ(manager->registerCodec("Test", &id), ZUtils::kSuccess);
    EXPECT_EQ(id, firstId + 6);
    EXPECT_STREQ(manager->getCodecName(id), "Test");
    EXPECT_EQ(manager->getCodecName(99999), nullptr);
    EXPECT_EQ(manager->getCodec(7, nullptr, &id), ZUtils::kInvalidData);
    EXPECT_EQ(manager->unregisterCodec(firstId + 6), ZUtils::kSuccess);
    EXPECT_EQ(manager->unregisterCodec(firstId + 6), ZAudio::kNoSuchCodec);
    EXPECT_EQ(manager->getCodecCount(), 6u);
}

TEST(AudioManager, FileTypesAndSampleHandlers)
{
    auto manager = freshManager();
    ZUtils::Ptr<ZUtils::StringCollector> extensions;
    ZUtils::Ptr<ZUtils::StringCollector> types;
    ASSERT_EQ(manager->getFileMimeTypes(extensions.put(), types.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::UUIDCollector> classes;
    ZUtils::Ptr<ZUtils::StringCollector> handled;
    EXPECT_EQ(manager->getMediaHandlers(ZAudio::Format::kIID, classes.put(), handled.put()), ZUtils::kFailure);
    ASSERT_EQ(manager->getMediaHandlers(ZAudio::Sample::kIID, classes.put(), handled.put()), ZUtils::kSuccess);
    EXPECT_EQ(extensions->remaining(), 6u);
    EXPECT_EQ(types->remaining(), 6u);
    ASSERT_EQ(handled->remaining(), 3u);
    const char* mimeTypes[3] = {};
    ZUtils::UUID classIds[3];
    handled->next(3, mimeTypes, nullptr);
    classes->next(3, classIds, nullptr);
    EXPECT_STREQ(mimeTypes[0], "audio/x-wav");
    EXPECT_STREQ(mimeTypes[2], "audio/x-mp3");
    EXPECT_EQ(classIds[0], ZAudio::kCLSIDWaveSample);
    EXPECT_EQ(classIds[2], ZAudio::kCLSIDCompressedSample);

    // Through the URI manager: ".mp3" is audio and MP3 samples have a handler class.
    ZIO::CURIManager uris;
    const char* mime = nullptr;
    const char* encoding = nullptr;
    ASSERT_EQ(uris->getMimeType("music/theme.mp3", &mime, &encoding), ZUtils::kSuccess);
    EXPECT_STREQ(mime, "audio/x-mp3");
    ASSERT_EQ(uris->getMimeType("sfx/step.dsp", &mime, &encoding), ZUtils::kSuccess);
    EXPECT_STREQ(mime, "audio/x-wii-dsp");
}

TEST(AudioManager, StatisticText)
{
    auto manager = freshManager();
    auto device = ZUtils::make<RecordingDevice>();
    auto factory = ZUtils::make<DeviceFactory>(device.get());
    manager->createDevice(factory.get());
    ZUtils::Ptr<ZUtils::Statistic> sounds = ZTest::firstStatistic(manager.get());
    ASSERT_TRUE(sounds);
    EXPECT_STREQ(sounds->getName(), "Sounds");
    EXPECT_STREQ(sounds->getText(), "Total:12.3k Voices:3\n");
}

} // namespace ZAudioTest
