// 16-bit PCM WAV files for the tests that hand sounds to the audio classes: the RIFF
// header (one "fmt " chunk, then the "data" chunk), little-endian, as the sample
// handler reads it.
//
//     std::vector<int16_t> samples = ...;                  // channels interleaved
//     std::string wave = ZTest::pcm16Wave(22050, 1, samples);
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace ZTest {

// The 44 bytes that open a file of `dataSize` bytes of samples.
std::string pcm16WaveHeader(uint32_t rate, uint16_t channels, uint32_t dataSize);

// The whole file: the header, then the samples (channels interleaved).
std::string pcm16Wave(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples);

} // namespace ZTest
