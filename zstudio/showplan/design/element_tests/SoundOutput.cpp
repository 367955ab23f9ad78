#include "SoundOutput.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "ziotest/MemoryMedia.h"
#include "zscene/Screen.h"
#include "ztest/TestSupport.h"
#include "zutils/WorkQueue.h"

namespace PlanElementsTest {

namespace {

// A folder of the program's own with OpenAL's configuration, made before any test
// starts OpenAL; the audio libraries stay loaded for the whole program.
struct OutputSetup {
    OutputSetup()
    {
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                            << "period_size = 441\nperiods = 2\n[wave]\nfile = " << wave << "\n";
        ZTest::keepPluginLoaded("zaudio.so");
        ZTest::keepPluginLoaded("zaudiodx8.so");
        ZTest::shutDownWorkQueueAtEnd();
    }

    ZTest::TempFolder folder;
    std::string wave = folder / "output.wav";
    std::string conf = folder / "alsoft.conf";
    ZTest::ScopedEnvironment configuration{"ALSOFT_CONF", conf};
    ZTest::ScopedEnvironment drivers{"ALSOFT_DRIVERS", "wave"};
};

const OutputSetup sSetup;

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

uint32_t le32(const std::string& bytes, size_t at)
{
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

class NothingToDo final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
};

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

void SoundOutput::drainWorkQueue()
{
    ZUtils::CBackgroundWorkQueue queue;
    queue->submit(ZUtils::make<NothingToDo>().get(), nullptr, nullptr, nullptr);
}

std::vector<int16_t> SoundOutput::close(uint32_t* rate)
{
    audio->shutdown();
    std::ifstream in(sSetup.wave, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> frames;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0)
        return frames;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = le32(bytes, at + 4);
        if (bytes.compare(at, 4, "fmt ") == 0 && at + 16 <= bytes.size())
            *rate = le32(bytes, at + 12);
        if (bytes.compare(at, 4, "data") == 0) {
            size_t end = std::min<size_t>(bytes.size(), at + 8 + size);
            frames.resize((end - at - 8) / 2);
            memcpy(frames.data(), bytes.data() + at + 8, frames.size() * 2);
            return frames;
        }
        at += 8 + size + (size & 1);
    }
    return frames;
}

} // namespace PlanElementsTest
