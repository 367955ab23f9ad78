// OpenAL Soft's wave-file output for a test program: its configuration (a file in a
// folder of the program's own, named by the environment) is set up before the first
// test of a program that reads the output, so that OpenAL, once started, plays into a
// wave file and needs no sound card; what was played can be read back from the file
// once the output is closed.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace ZTest {

// The file the output writes (rewritten each time an output opens).
const std::string& waveOutputPath();

// The 16-bit stereo frames of the written file (left, right interleaved) and their
// rate; empty when it cannot be read.
std::vector<int16_t> readWaveOutput(uint32_t* rate);

// The largest 16-bit level of the written file (0 when nothing was written).
int peakOfWaveOutput();

} // namespace ZTest
