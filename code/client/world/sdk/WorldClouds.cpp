#include "world/WorldClouds.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "demoplanet/FrameCapture.h"
#include "world/WorldHeights.h"

namespace World {

namespace {

// The cover: weather (a few broad octaves, the first this many cycles across the unit
// sphere) that decides where the sky is overcast, fair or clear, over cells (finer
// octaves) that break it into scattered clouds a few degrees across. Each octave is
// twice as fine as the one before and of this much less weight.
constexpr uint32_t kWeatherOctaves = 3;
constexpr float kWeatherFrequency = 3.0f;
constexpr float kWeatherPersistence = 0.5f;
constexpr uint32_t kCellOctaves = 4;
constexpr float kCellFrequency = 32.0f;
constexpr float kCellPersistence = 0.55f;
// The seed of the first weather octave, the first of those of the cells after them,
// and of the noise tables; it leaves the herd's ground under scattered clouds.
constexpr uint32_t kCloudSeed = 25;
// How much the weather moves the cells' value; where that value starts clouds, and how
// much more makes them thick.
constexpr float kWeatherWeight = 1.6f;
constexpr float kClearBelow = 0.55f;
constexpr float kThickening = 0.16f;
constexpr uint32_t kTableSize = 256;

} // namespace

std::string cloudClipName(uint32_t group, uint32_t level, uint32_t x, uint32_t y)
{
    char name[64];
    snprintf(name, sizeof name, kCloudClipFormat, int(group), int(level), int(x), int(y));
    return name;
}

float cloudCoverAt(const ZMath::Vec4f& direction)
{
    static const FractalNoise weather(kWeatherOctaves, kWeatherFrequency, kWeatherPersistence, kCloudSeed);
    static const FractalNoise cells(kCellOctaves, kCellFrequency, kCellPersistence, kCloudSeed + kWeatherOctaves);
    const float value = cells.at(direction) + kWeatherWeight * (weather.at(direction) - 0.5f);
    return std::clamp((value - kClearBelow) / kThickening, 0.0f, 1.0f);
}

std::vector<std::string> writeCloudClips(const std::string& folder)
{
    return writeChunkClips(
        folder, [](const HV::ChunkKey& chunk) { return cloudClipName(chunk.group, 0, 0, 0); }, cloudCoverAt, 0, 0,
        kCloudClipSize, 0);
}

bool writeCloudNoiseTables(const std::string& permutation, const std::string& gradients)
{
    std::vector<uint8_t> order(kTableSize);
    std::iota(order.begin(), order.end(), uint8_t(0));
    std::mt19937 random(kCloudSeed);
    std::shuffle(order.begin(), order.end(), random);
    // The noise reads a corner's gradient at the entry the permutation gives,
    // perm(perm(x) + y): the directions go round in the order of the entries, which
    // the permutation scatters. (Laid out in the permutation's own order, the last
    // lookup undid it: the corner (x, y) took the direction perm(x) + y steps round,
    // so that the gradients turned by a step from one cell to the next along y and
    // the noise came out as stripes along it.)
    std::vector<DemoPlanet::Rgba> entries(kTableSize), directions(kTableSize);
    for (uint32_t i = 0; i < kTableSize; ++i) {
        entries[i] = {order[i], 0, 0, 255};
        const double angle = 2.0 * M_PI * double(i) / double(kTableSize);
        directions[i] = {uint8_t(lround(127.5 + 127.5 * cos(angle))), uint8_t(lround(127.5 + 127.5 * sin(angle))), 0,
                         255};
    }
    return DemoPlanet::writePng(permutation, entries, kTableSize, 1) &&
           DemoPlanet::writePng(gradients, directions, kTableSize, 1);
}

} // namespace World
