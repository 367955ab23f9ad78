/*
 * Points OpenAL Soft at a wave file through a static object built before main, then reads that
 * file back by walking its RIFF chunks. The environment must be set before OpenAL starts, hence
 * the static.
 */
#include "ztest/WaveOutput.h"

#include <string.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "ztest/TestSupport.h"

namespace ZTest {

namespace {

// A folder of the program's own under the temporary folder, with the configuration.
struct OutputSetup {
    OutputSetup()
    {
        // The temporary stream closes at the end of this statement, so the configuration is on
        // disk at once.
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                            << "period_size = 441\nperiods = 2\n[wave]\nfile = " << wave << "\n";
    }

    // Member order matters: the paths need the folder and the variable needs the path. Destruction
    // runs backwards, restoring the environment before the folder goes.
    ZTest::TempFolder folder;
    std::string wave = folder / "output.wav";
    std::string conf = folder / "alsoft.conf";
    ZTest::ScopedEnvironment configuration{"ALSOFT_CONF", conf};
    ZTest::ScopedEnvironment drivers{"ALSOFT_DRIVERS", "wave"};
};

const OutputSetup sSetup;

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

const std::string& waveOutputPath()
{
    return sSetup.wave;
}

std::vector<int16_t> readWaveOutput(uint32_t* rate)
{
    std::ifstream in(sSetup.wave, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> frames;
    if (bytes.size() < 12 || memcmp(bytes.data(), "RIFF", 4) != 0)
        return frames;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = le32(&bytes[at + 4]);
        if (memcmp(&bytes[at], "fmt ", 4) == 0 && at + 16 <= bytes.size())
            *rate = le32(&bytes[at + 12]);
        if (memcmp(&bytes[at], "data", 4) == 0) {
            // A stated size beyond the file's end is cut to the bytes present.
            size_t end = std::min<size_t>(bytes.size(), at + 8 + size);
            frames.resize((end - at - 8) / 2);
            memcpy(frames.data(), &bytes[at + 8], frames.size() * 2);
            return frames;
        }
        // Chunks are padded to even length: a size of 5 moves on by 14.
        at += 8 + size + (size & 1);
    }
    return frames;
}

int peakOfWaveOutput()
{
    uint32_t rate = 0;
    int largest = 0;
    for (int16_t level : readWaveOutput(&rate))
        largest = std::max(largest, std::abs(static_cast<int>(level)));
    return largest;
}

} // namespace ZTest
