/*
 * Builds a WAV file in memory, byte by byte from the lowest, so the result does not depend on the
 * machine's byte order.
 */
#include "ztest/WaveFile.h"

namespace ZTest {

namespace {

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

std::string pcm16WaveHeader(uint32_t rate, uint16_t channels, uint32_t dataSize)
{
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own 8 opening bytes: 44 - 8 = 36, so 1000 bytes of samples give
    // 1036.
    put32(bytes, 36 + dataSize);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1); // PCM
    put16(bytes, channels);
    put32(bytes, rate);
    // Bytes per second: 22050 mono gives 44100.
    put32(bytes, rate * channels * 2);
    put16(bytes, channels * 2u);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataSize);
    return bytes;
}

std::string pcm16Wave(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples)
{
    std::string bytes = pcm16WaveHeader(rate, channels, static_cast<uint32_t>(samples.size() * 2));
    // The cast keeps the two's complement bits: -2 is written as FE FF.
    for (int16_t sample : samples)
        put16(bytes, static_cast<uint16_t>(sample));
    return bytes;
}

} // namespace ZTest
