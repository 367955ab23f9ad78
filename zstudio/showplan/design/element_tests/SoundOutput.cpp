/*
 * Makes tones in memory and runs the Screen's audio manager so that its output can be read back as
 * samples. A test constructs the output, calls pass() repeatedly while its plan runs, then close()
 * once for the frames.
 */
#include "SoundOutput.h"

#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "ziotest/MemoryMedia.h"
#include "zscene/Screen.h"
#include "zscenetest/AudioPlugins.h"
#include "ztest/TestSupport.h"
#include "ztest/WaveFile.h"
#include "ztest/WaveOutput.h"

namespace PlanElementsTest {

namespace {

// The audio libraries stay loaded for the whole program.
[[maybe_unused]] const bool gAudioKept = (ZSceneTest::keepAudioLoaded(), ZTest::shutDownWorkQueueAtEnd(), true);

} // namespace

ZUtils::Ptr<ZIO::MediaObject> toneSample(float seconds, float amplitude)
{
    const uint32_t rate = 22050;
    // The fraction of a frame is dropped: 2.5 s give 55125 frames.
    const auto frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::vector<int16_t> samples(frames);
    for (uint32_t frame = 0; frame < frames; ++frame)
        samples[frame] = static_cast<int16_t>(32767.0 * amplitude * sin(2.0 * M_PI * 440.0 * frame / rate));
    const std::string bytes = ZTest::pcm16Wave(rate, 1, samples);
    return ZUtils::make<ZIOTest::MemoryMedia>(bytes, "audio/x-wav", "memory:tone.wav");
}

SoundOutput::SoundOutput()
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZUtils::Unknown> manager;
    EXPECT_TRUE(screen);
    // On failure the audio pointer may stay null, so a test checks it before calling pass() or
    // close().
    if (!screen || ZUtils::failed(screen->getAudioManager(manager.put())) || ZUtils::failed(audio.query(manager.get())))
        return;
    // The manager belongs to the Screen and may already be running; it is shut down before being
    // started again.
    audio->shutdown();
    EXPECT_EQ(audio->init(nullptr, nullptr, 0, nullptr), ZUtils::kSuccess);
}

SoundOutput::~SoundOutput()
{
    if (audio)
        audio->shutdown();
}

void SoundOutput::pass()
{
    audio->update(ZUtils::Time::now());
}

std::vector<int16_t> SoundOutput::close(uint32_t* rate)
{
    // The shutdown must come first, as it finishes the file read next.
    audio->shutdown();
    return ZTest::readWaveOutput(rate);
}

} // namespace PlanElementsTest
