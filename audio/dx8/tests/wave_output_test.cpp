// The whole path: the audio manager picks the driver, a buffer reads a WAV file through
// the sample handler, two sounds play one after the other at 0 dB and -6 dB, and the
// wave-file output shows both, each as long as the sample, the second at half the level.
#include <math.h>
#include <string.h>
#include <time.h>

#include <fstream>
#include <optional>

#include "MemorySample.h"
#include "zaudio/AudioManager.h"
#include "zaudio/Buffer.h"
#include "zaudio/Context.h"
#include "zaudio/Sound.h"
#include "zaudiodx8/DX8Param.h"
#include "zio/URIManager.h"
#include "zsys23.h"
#include "ztest/TestSupport.h"
#include "ztest/WaveFile.h"
#include "ztest/WaveOutput.h"

namespace ZAudioTest {

using ZTest::readWaveOutput;

namespace {

void writeWav(const std::string& path, const std::vector<uint8_t>& data, uint32_t rate, uint16_t channels)
{
    std::ofstream out(path, std::ios::binary);
    out << ZTest::pcm16WaveHeader(rate, channels, static_cast<uint32_t>(data.size()));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// An audio manager with its device up and a buffer reading a WAV file. The block that holds
// it ends before the wave-file output is read, so that the output is complete.
struct Playback {
    ZTest::TempFolder folder;
    ZAudio::CAudioManager audio;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZAudio::CBuffer buffer;

    // Starts the device and gives the buffer a WAV file of the 16-bit samples at 22050 Hz,
    // the buffer set to `mode` first when given.
    void open(const std::vector<uint8_t>& data, uint16_t channels, std::optional<uint32_t> mode)
    {
        ASSERT_TRUE(audio);
        const std::string path = folder / "sound.wav";
        writeWav(path, data, 22050, channels);
        ASSERT_EQ(audio->createDevice(nullptr), ZUtils::kSuccess);
        ASSERT_EQ(audio->initDevice(nullptr, nullptr), ZUtils::kSuccess);
        ASSERT_EQ(uris->resolve(path.c_str(), media.put()), ZUtils::kSuccess);
        if (mode)
            buffer->setMode(*mode);
        ASSERT_EQ(buffer->setMedia(media.get()), ZUtils::kSuccess);
    }

    // Runs the manager's updates until the sound stops (at most the given seconds).
    void playThrough(ZAudio::Sound* sound, double seconds)
    {
        double end = ZIF_ZeroBasedTime() + seconds;
        while (ZIF_ZeroBasedTime() < end) {
            audio->update();
            if (sound && sound->getState() != ZAudio::kSoundPlaying)
                return;
            timespec pause{0, 4 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
    }

    // Plays the sound to its end (at most 2 seconds), then lets `silence` seconds of
    // quiet follow it.
    void playOut(ZAudio::Sound* sound, double silence)
    {
        ASSERT_EQ(sound->play(), ZUtils::kSuccess);
        playThrough(sound, 2.0);
        EXPECT_EQ(sound->getState(), ZAudio::kSoundStopped);
        playThrough(nullptr, silence);
    }
};

struct Burst {
    size_t first; // frame
    size_t frames;
    double rms; // of the left channel
};

// The stretches of 10 ms windows whose level is clearly above silence.
std::vector<Burst> bursts(const std::vector<int16_t>& samples, uint32_t rate)
{
    std::vector<Burst> found;
    size_t window = rate / 100;
    size_t frames = samples.size() / 2;
    bool inside = false;
    double energy = 0.0;
    for (size_t start = 0; start + window <= frames; start += window) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i)
            sum += double(samples[2 * i]) * samples[2 * i];
        bool loud = sqrt(sum / window) > 500.0;
        if (loud && !inside) {
            found.push_back({start, 0, 0.0});
            energy = 0.0;
        }
        if (loud) {
            found.back().frames += window;
            energy += sum;
            found.back().rms = sqrt(energy / found.back().frames);
        }
        inside = loud;
    }
    return found;
}

} // namespace

TEST(WaveOutput, PlayedSoundsComeOutAsLongAndAsLoudAsPlayed)
{
    constexpr float kAmplitude = 0.5f;
    {
        Playback playback;
        ASSERT_NO_FATAL_FAILURE(
            playback.open(tone(22050, 1, 0.5f, 441.0f, kAmplitude), 1, ZAudio::kBufferNonPositional));
        EXPECT_NEAR(playback.buffer->getDuration(), 0.5f, 0.001f);
        ZAudio::CSound2D loud;
        ZAudio::CSound2D quiet;
        loud->setBuffer(playback.buffer.get());
        quiet->setBuffer(playback.buffer.get());
        quiet->setVolume(-6.0206f);

        playback.playThrough(nullptr, 0.2);
        ASSERT_NO_FATAL_FAILURE(playback.playOut(loud.get(), 0.3));
        ASSERT_NO_FATAL_FAILURE(playback.playOut(quiet.get(), 0.3));
        playback.audio->shutdown();
    }

    uint32_t rate = 0;
    std::vector<int16_t> samples = readWaveOutput(&rate);
    ASSERT_EQ(rate, 44100u);
    std::vector<Burst> found = bursts(samples, rate);
    ASSERT_EQ(found.size(), 2u);
    for (const Burst& burst : found)
        EXPECT_NEAR(double(burst.frames) / rate, 0.5, 0.03);
    double played = 32767.0 * kAmplitude / sqrt(2.0);
    EXPECT_GT(found[0].rms, 0.5 * played);
    EXPECT_LT(found[0].rms, 1.05 * played);
    EXPECT_NEAR(found[1].rms / found[0].rms, 0.5, 0.04);
}

TEST(WaveOutput, StereoSoundPannedRightIsHeardOnTheRight)
{
    {
        Playback playback;
        ASSERT_NO_FATAL_FAILURE(playback.open(tone(22050, 2, 0.3f, 441.0f, 0.5f), 2, std::nullopt));
        ZAudio::CSound2D sound;
        sound->setBuffer(playback.buffer.get());
        sound->setPan(1.0f);
        ASSERT_NO_FATAL_FAILURE(playback.playOut(sound.get(), 0.2));
        playback.audio->shutdown();
    }
    uint32_t rate = 0;
    std::vector<int16_t> samples = readWaveOutput(&rate);
    double left = 0.0;
    double right = 0.0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        left += double(samples[i]) * samples[i];
        right += double(samples[i + 1]) * samples[i + 1];
    }
    EXPECT_GT(right, 1e9);
    EXPECT_LT(left, right / 20.0);
}

TEST(WaveOutput, ReverbOfAContextLeavesATail)
{
    {
        Playback playback;
        ASSERT_NO_FATAL_FAILURE(playback.open(tone(22050, 1, 0.2f, 441.0f, 0.8f), 1, ZAudio::kBufferNonPositional));
        ZAudio::CSound2D dry;
        ZAudio::CSound2D wet;
        dry->setBuffer(playback.buffer.get());
        wet->setBuffer(playback.buffer.get());
        ZAudio::CContext hall;
        hall->setEffect(ZAudio::kEffectReverb);
        hall->setIntParameter(1, 0, 7); // the concert hall
        wet->setContext(hall.get());

        ASSERT_NO_FATAL_FAILURE(playback.playOut(dry.get(), 1.0));
        ASSERT_NO_FATAL_FAILURE(playback.playOut(wet.get(), 1.5));
        playback.audio->shutdown();
    }
    uint32_t rate = 0;
    std::vector<int16_t> samples = readWaveOutput(&rate);
    std::vector<Burst> found = bursts(samples, rate);
    ASSERT_GE(found.size(), 2u);
    EXPECT_NEAR(double(found[0].frames) / rate, 0.2, 0.03);
    // The reverberated burst rings on well past its 0.2 seconds.
    EXPECT_GT(double(found[1].frames) / rate, 0.45);
}

} // namespace ZAudioTest
