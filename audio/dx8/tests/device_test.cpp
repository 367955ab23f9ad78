// The driver's start, its output-device list, limits, statistics and level conversions.
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "DX8DeviceProbe.h"
#include "ztest/LogRecorder.h"
#include "zutils/LogSite.h"

namespace ZAudioTest {

using ZAudio::DX8Device;

// Levels are hundredths of a decibel held between -10000 and 0, and the fraction is dropped toward
// zero: -12.345 dB is -1234.5 hundredths and gives -1234, where rounding down would give -1235.
// -150 dB stops at -10000, and a positive sum such as 3 dB becomes 0.
TEST(DX8Levels, VolumeAndPanConversions)
{
    struct Row {
        float sum;
        int32_t level;
    } volumes[] = {{-12.345f, -1234}, {-150.0f, -10000}, {3.0f, 0}, {0.0f, 0}, {-0.004f, 0}};
    for (const Row& row : volumes)
        EXPECT_EQ(DX8Device::volumeLevel(row.sum), row.level) << row.sum;
    // Pan maps linearly from -1..1 to -10000..10000, so 0.5 gives 5000.
    struct PanRow {
        float pan;
        int32_t level;
    } pans[] = {{-1.0f, -10000}, {0.0f, 0}, {1.0f, 10000}, {0.5f, 5000}, {-0.5f, -5000}};
    for (const PanRow& row : pans)
        EXPECT_EQ(DX8Device::panLevel(row.pan), row.level) << row.pan;
}

TEST(DX8Start, ParameterBlockChecks)
{
    auto device = ZUtils::make<DX8Device>();
    ZTest::LogRecorder log;
    // The size is right here, so the null pointer is what gets refused; the next block reverses
    // this, with a valid pointer and a wrong size.
    ZAudio::SoundDriverParam noBlock{sizeof(ZAudio::DX8Param), nullptr};
    EXPECT_EQ(device->init(&noBlock, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("SoundDriverParam::param_ must be a valid value"), 1u);
    ZAudio::DX8Param start{};
    ZAudio::SoundDriverParam wrongSize{16, &start};
    EXPECT_EQ(device->init(&wrongSize, nullptr), ZUtils::kInvalidData);
    // The size is computed with sizeof because a structure holding a pointer can differ in size
    // between 32-bit and 64-bit builds.
    std::string expected = "SoundDriverParam::size_ has an invalid size (the size of DX8Param is " +
                           std::to_string(sizeof(ZAudio::DX8Param)) + ")";
    EXPECT_EQ(log.count(expected), 1u);
    // A refused start must leave the device unstarted, so that the same object can still be
    // started below.
    EXPECT_FALSE(device->isInitialized());
    // An unknown device name opens the default device.
    start.deviceName_ = "No such output";
    start.priority_ = 1;
    start.sampleRate_ = 22050;
    ZAudio::SoundDriverParam good{sizeof(ZAudio::DX8Param), &start};
    EXPECT_EQ(device->init(&good, nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(device->isInitialized());
    EXPECT_TRUE(ZAudio::DX8DeviceProbe::hasListener(*device));
    // The block refused above is accepted now: init on a running device returns success without
    // checking its parameters.
    EXPECT_EQ(device->init(&noBlock, nullptr), ZUtils::kSuccess);
}

// Without any sound output the driver starts on the silent output and says so once, as
// a warning; nothing is reported as an error. Run in a fresh process, as OpenAL reads
// its configuration once.
TEST(DX8Start, WithoutASoundOutputTheDriverStartsSilentWithOneWarning)
{
    // The threadsafe style runs the test binary again for the child; the fast style would only
    // fork and inherit whatever OpenAL state earlier tests had set up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [] {
        // OpenAL's wave writer without a file to write: no output opens.
        setenv("ALSOFT_DRIVERS", "wave", 1);
        // An empty configuration file replaces one the environment may already name; the last
        // argument lets setenv overwrite it.
        setenv("ALSOFT_CONF", "/dev/null", 1);
        auto device = ZUtils::make<DX8Device>();
        ZTest::LogRecorder log;
        // Exit code 1 means the start failed and 2 means the log was wrong, so a failing run tells
        // which check broke.
        if (device->init(nullptr, nullptr) != ZUtils::kSuccess)
            _exit(1);
        size_t warnings = 0, errors = 0;
        for (const ZTest::LogRecorder::Message& message : log.messages) {
            // More severe levels have lower numbers, so this counts errors and anything worse;
            // each comparison adds 0 or 1.
            errors += message.level <= ZUtils::kLogError;
            warnings += message.level == ZUtils::kLogWarning;
        }
        // The text must appear once and the total must also be one, which rules out a second
        // warning with other words.
        if (log.count("sounds play silently") != 1 || warnings != 1 || errors != 0)
            _exit(2);
        _exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

TEST(DX8Start, UpdateBeforeStartFails)
{
    auto device = ZUtils::make<DX8Device>();
    EXPECT_EQ(device->update(), ZUtils::kFailure);
}

TEST(DX8Start, WindowOfTheHintOrTheDesktop)
{
    auto device = ZUtils::make<DX8Device>();
    int window = 0;
    // The window hint is an array of pointers whose first entry leads to the window; the address
    // of a local is enough here.
    void* record[2] = {&window, nullptr};
    EXPECT_EQ(device->init(nullptr, record), ZUtils::kSuccess);
    auto second = ZUtils::make<DX8Device>();
    EXPECT_EQ(second->init(nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(DX8Device::desktopWindowUsed());
}

TEST(DX8Caps, OutputDeviceListAndLimits)
{
    auto device = ZUtils::make<DX8Device>();
    char text[512];
    // The filler shows which bytes getCaps writes: none on the size query, and none past the list
    // on the real one.
    memset(text, 'x', sizeof text);
    // With capacity 0 the call succeeds, stores the needed size in capacity and leaves the text
    // alone.
    ZAudio::SoundDriverCaps block{0, text};
    ZAudio::SoundDriverParam caps{ZAudio::kCapsBlockSize, &block};
    ASSERT_EQ(device->getCaps(&caps), ZUtils::kSuccess);
    // Saved now, because capacity is overwritten with the real buffer size before the second call.
    uint32_t needed = block.capacity;
    // The list ends with an additional zero after the last name's own: the 20-letter default name
    // alone takes 22 bytes.
    EXPECT_GT(needed, strlen("Primary Sound Driver") + 1);
    EXPECT_EQ(text[0], 'x');
    block.capacity = sizeof text;
    ASSERT_EQ(device->getCaps(&caps), ZUtils::kSuccess);
    EXPECT_STREQ(text, "Primary Sound Driver");
    EXPECT_EQ(text[needed - 1], 0);
    EXPECT_EQ(text[needed - 2], 0);
    EXPECT_EQ(text[needed], 'x');
    ZAudio::SoundDriverParam badSize{4, &block};
    EXPECT_EQ(device->getCaps(&badSize), ZUtils::kInvalidData);

    EXPECT_FALSE(device->hasUnlimitedMemory());
    EXPECT_EQ(device->getMemorySize(), 0xFFFFFFFFu);
    EXPECT_EQ(device->getVoiceLimit(), -1);
    EXPECT_EQ(device->getMinimumVolume(), -100.0f);
    uint32_t value = 0;
    EXPECT_EQ(device->getStatistic(5, &value), ZUtils::kInvalidData);
    // Kind 4 is accepted while 5 is refused, which fixes the upper end of the statistic kinds.
    EXPECT_EQ(device->getStatistic(4, &value), ZUtils::kSuccess);
}

} // namespace ZAudioTest
