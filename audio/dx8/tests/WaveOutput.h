// The driver's tests play through OpenAL Soft's wave-file output, set up for the whole
// test program before OpenAL starts: no sound card is needed, and what was played can
// be read back from the file once the output is closed.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace ZAudioTest {

// The file the output writes (rewritten each time an output opens).
const std::string& waveOutputPath();

// The 16-bit stereo frames of the written file (left, right interleaved); empty when it
// cannot be read.
std::vector<int16_t> readWaveOutput(uint32_t* rate);

} // namespace ZAudioTest
