/*
 * Sets up sound for the audio tests and drives it by hand. A static initialiser selects the null
 * output before the audio plugins are loaded. Each test then gets the Screen's audio manager
 * freshly started, and its audio passes come from pass(), directly or through the two timed loops.
 */
#include "AudioTestSupport.h"

#include <math.h>
#include <stdlib.h>
#include <time.h>

#include <string>
#include <vector>

#include "zio/Streams.h"
#include "ziotest/MemoryMedia.h"
#include "zscene/Screen.h"
#include "zscenetest/AudioPlugins.h"
#include "zstore/Clip.h"
#include "ztest/TestSupport.h"
#include "ztest/WaveFile.h"
#include "zutils/Symbol.h"

namespace SceneTest {

namespace {

// Before any test starts OpenAL: no sound card is needed.
[[maybe_unused]] const bool gNullOutput = (setenv("ALSOFT_DRIVERS", "null", 1), ZSceneTest::keepAudioLoaded(), true);

} // namespace

ZUtils::Ptr<ZIO::MediaObject> absentMedia()
{
    auto media = ZUtils::make<ZIOTest::MemoryMedia>("", "audio/x-wav", "file:///nowhere/absent.wav");
    media->absent = true;
    return media;
}

// The length is cut down to whole frames, and each frame holds one sample per channel: 0.5 seconds
// in stereo gives 4000 frames and 8000 samples.
ZUtils::Ptr<ZIO::MediaObject> makeWave(float seconds, uint32_t channels)
{
    const uint32_t rate = 8000;
    const uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::vector<int16_t> samples;
    samples.reserve(frames * channels);
    for (uint32_t frame = 0; frame < frames; ++frame) {
        // The peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
        auto value = static_cast<int16_t>(8000.0 * sin(2.0 * M_PI * 440.0 * frame / rate));
        // Repeats the one value for each channel, so all channels carry the same tone.
        samples.insert(samples.end(), channels, value);
    }
    const std::string bytes = ZTest::pcm16Wave(rate, static_cast<uint16_t>(channels), samples);
    ZStore::CClip clip;
    EXPECT_TRUE(clip);
    if (!clip)
        return nullptr;
    clip->setMimeType("audio/x-wav");
    ZUtils::Ptr<ZIO::WriteStream> out;
    EXPECT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
    uint32_t written = 0;
    EXPECT_EQ(out->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written, true), ZUtils::kSuccess);
    // Lets go of the write stream before the clip is handed out, so no writer is still held here
    // when a test reads it.
    out = nullptr;
    return ZUtils::Ptr<ZIO::MediaObject>(clip.get());
}

void AudioTest::SetUp()
{
    ZScene::CScreen screen;
    ASSERT_TRUE(screen);
    ZUtils::Ptr<ZUtils::Unknown> manager;
    ASSERT_EQ(screen->getAudioManager(manager.put()), ZUtils::kSuccess);
    ASSERT_EQ(audio.query(manager.get()), ZUtils::kSuccess);
    // Whatever an earlier test started (the Screen's tests start it on the null draw
    // device, which has no window), this test starts the driver itself.
    audio->shutdown();
    ASSERT_EQ(audio->init(nullptr, nullptr, 0, nullptr), ZUtils::kSuccess);
}

void AudioTest::TearDown()
{
    // TearDown also runs when an assertion stopped SetUp, possibly before the manager was found.
    if (audio)
        audio->shutdown();
}

void AudioTest::pass()
{
    audio->update(ZUtils::Time::now());
}

void AudioTest::run(double seconds)
{
    ZUtils::Time end = ZUtils::Time::now() + ZUtils::Time(seconds);
    while (ZUtils::Time::now() < end) {
        pass();
        // Waits 10 ms between passes, so a run of 0.1 seconds makes about ten at most.
        timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

bool AudioTest::passUntil(const std::function<bool()>& done, double seconds)
{
    return ZTest::pollUntil(
        [&] {
            // The pass comes before the check, so the condition sees the effect of the latest
            // pass.
            pass();
            return done();
        },
        seconds);
}

uint32_t AudioTest::symbol(const char* name)
{
    ZUtils::CSymbolManager symbols;
    return symbols->intern(name);
}

} // namespace SceneTest
