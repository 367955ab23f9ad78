/*
 * Cuts the globe's image into colour clips, one for each chunk of the planet's quadtrees.
 * deepestLevel() finds how many levels the image's resolution is worth, chunksDownTo() lists the
 * chunks to that depth, and writeClips() samples EarthImage::colourAt() for each and returns the
 * file names in the same order. The depth is passed in, so the caller decides whether to use the
 * one worked out here.
 */
#include "world/WorldClips.h"

#include <math.h>
#include <stdio.h>

#include <filesystem>

#include "demoplanet/DemoPlanetClips.h"

namespace World {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Levels beyond any image's need.
constexpr uint32_t kLevelLimit = 12;

double angleBetween(const ZMath::Vec4f& a, const ZMath::Vec4f& b)
{
    const double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    const double la = sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
    const double lb = sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
    // Rounding can carry the cosine of nearly equal directions past 1, where acos has no value.
    return acos(std::min(1.0, std::max(-1.0, dot / (la * lb))));
}

} // namespace

std::string colourClipName(uint32_t group, uint32_t level, uint32_t x, uint32_t y)
{
    char name[64];
    snprintf(name, sizeof name, kColourClipFormat, int(group), int(level), int(x), int(y));
    return name;
}

uint32_t deepestLevel(const EarthImage& earth)
{
    ZUtils::Ptr<HV::Planet> planet = DemoPlanet::makeSphereMapping();
    if (!planet || !earth.width())
        return 0;
    const double pixel = 2.0 * kPi / double(earth.width());
    // Two neighbouring texels across the middle of group 0's root chunk.
    const float middle = 0.5f, step = 1.0f / float(DemoPlanet::kClipSize - 1);
    ZMath::Vec4f a, b;
    if (ZUtils::failed(planet->getSpherePoint({middle, middle}, HV::ChunkKey{0, 0, 0, 0}, &a)) ||
        ZUtils::failed(planet->getSpherePoint({middle + step, middle}, HV::ChunkKey{0, 0, 0, 0}, &b)))
        return 0;
    // The angle is measured once, at the root, and halved for each level, as a chunk's side
    // halves. With 1 degree at the root and an image 3600 pixels wide (0.1 degree each), it goes
    // 0.5, 0.25, 0.125, 0.0625: level 4.
    double texel = angleBetween(a, b);
    uint32_t level = 0;
    while (texel > pixel && level < kLevelLimit) {
        texel /= 2.0;
        ++level;
    }
    return level;
}

// `deepest` is included, and each group runs from coarse to fine: a depth of 2 gives 1 + 4 + 16 =
// 21 chunks per group.
std::vector<HV::ChunkKey> chunksDownTo(uint32_t deepest)
{
    std::vector<HV::ChunkKey> chunks;
    for (uint32_t group = 0; group < DemoPlanet::kGroupCount; ++group)
        for (uint32_t level = 0; level <= deepest; ++level)
            for (uint32_t y = 0; y < 1u << level; ++y)
                for (uint32_t x = 0; x < 1u << level; ++x)
                    chunks.push_back(HV::ChunkKey{group, level, x, y});
    return chunks;
}

std::vector<std::string> writeClips(const EarthImage& earth, const std::string& folder, uint32_t deepest)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ZUtils::Ptr<HV::Planet> planet = DemoPlanet::makeSphereMapping();
    if (!planet)
        return {};
    const DemoPlanet::ColourAt colourAt = [&earth](const ZMath::Vec4f& direction) { return earth.colourAt(direction); };
    std::vector<std::string> names;
    for (const HV::ChunkKey& chunk : chunksDownTo(deepest)) {
        std::string name = colourClipName(chunk.group, chunk.level, chunk.x, chunk.y);
        // One failed clip gives up the whole list, so a caller never gets a partial one; files
        // written before it stay in the folder.
        if (!DemoPlanet::writeColourClip(planet.get(), chunk, (std::filesystem::path(folder) / name).string(),
                                         colourAt))
            return {};
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace World
