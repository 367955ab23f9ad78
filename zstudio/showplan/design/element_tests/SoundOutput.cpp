#include "SoundOutput.h"

#include <gtest/gtest.h>
#include <math.h>

#include <string>

#include "ziotest/MemoryMedia.h"
#include "zscene/Screen.h"
#include "zscenetest/AudioPlugins.h"
#include "ztest/TestSupport.h"
#include "ztest/WaveOutput.h"

namespace PlanElementsTest {

namespace {

// The audio libraries stay loaded for the whole program.
[[maybe_unused]] const bool gAudioKept = (ZSceneTest::keepAudioLoaded(), ZTest::shutDownWorkQueueAtEnd(), true);

void put16(std::string& bytes, uint32_t value)
{
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& bytes, uint32_t value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

} // namespace

ZUtils::Ptr<ZIO::MediaObject> toneSample(float seconds, float amplitude)
{
    const uint32_t rate = 22050;
    const auto frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::string bytes = "RIFF";
    put32(bytes, 36 + frames * 2);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);
    put16(bytes, 1);
    put32(bytes, rate);
    put32(bytes, rate * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, frames * 2);
    for (uint32_t frame = 0; frame < frames; ++frame)
        put16(bytes, static_cast<uint16_t>(
                         static_cast<int16_t>(32767.0 * amplitude * sin(2.0 * M_PI * 440.0 * frame / rate))));
    return ZUtils::make<ZIOTest::MemoryMedia>(bytes, "audio/x-wav", "memory:tone.wav");
}

SoundOutput::SoundOutput()
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZUtils::Unknown> manager;
    EXPECT_TRUE(screen);
    if (!screen || ZUtils::failed(screen->getAudioManager(manager.put())) || ZUtils::failed(audio.query(manager.get())))
        return;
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
    audio->shutdown();
    return ZTest::readWaveOutput(rate);
}

} // namespace PlanElementsTest
