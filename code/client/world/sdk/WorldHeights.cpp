#include "world/WorldHeights.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "demoplanet/DemoPlanetClips.h"
#include "demoplanet/PlanetSurface.h"
#include "world/WorldClips.h"

namespace World {

namespace {

// How far the distances are worked out (pixels): beyond it every place counts as this
// far from the coast.
constexpr float kReach = 24.0f;
// Land reaches its full relief this far inland, the sea its floor this far offshore.
// Land rises slowly from its coast and the sea floor falls fast from it, so that
// between a sample on land and its neighbour at sea (a chunk's height and colour
// texels, coarser than the image far out) the height crosses the sea's level near the
// land's sample, where the colour is still the land's: a coarse coast then draws the
// sea over the blend of the two colours, not the ground in the image's sea colour.
constexpr float kInland = kReach;
constexpr float kShelf = 10.0f;
// The coast's step above and below the sea.
constexpr float kShore = 0.02f;
// The relief's octaves: the first this many cycles across the unit sphere, each next
// one twice as fine and of this much less weight.
constexpr uint32_t kReliefOctaves = 7;
constexpr float kReliefFrequency = 3.0f;
constexpr float kReliefPersistence = 0.55f;
constexpr uint32_t kReliefSeed = 4;

// From 0 to 1 over 0..1: easeIn rises slowly at first, easeOut fast.
float easeIn(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t;
}

float easeOut(float t)
{
    return 1.0f - easeIn(1.0f - t);
}

// The chamfer distance of every cell to the nearest cell of `target` (0 on one),
// columns wrapping around, capped at kReach.
std::vector<float> distanceTo(const std::vector<bool>& target, uint32_t width, uint32_t height)
{
    // Columns padded on both sides with the wrapped-around ones, so that two passes see
    // across the image's left and right edges.
    const int64_t pad = int64_t(kReach) + 2, w = int64_t(width) + 2 * pad, h = height;
    std::vector<float> d(size_t(w * h));
    for (int64_t y = 0; y < h; ++y)
        for (int64_t x = 0; x < w; ++x) {
            const int64_t source = ((x - pad) % int64_t(width) + int64_t(width)) % int64_t(width);
            d[size_t(y * w + x)] = target[size_t(y) * width + size_t(source)] ? 0.0f : kReach;
        }
    constexpr float kDiagonal = 1.41421356f;
    auto relax = [&](int64_t x, int64_t y, int64_t dx, int64_t dy, float cost) {
        const int64_t nx = x + dx, ny = y + dy;
        if (nx < 0 || nx >= w || ny < 0 || ny >= h)
            return;
        float& here = d[size_t(y * w + x)];
        here = std::min(here, d[size_t(ny * w + nx)] + cost);
    };
    for (int64_t y = 0; y < h; ++y)
        for (int64_t x = 0; x < w; ++x) {
            relax(x, y, -1, 0, 1.0f);
            relax(x, y, 0, -1, 1.0f);
            relax(x, y, -1, -1, kDiagonal);
            relax(x, y, 1, -1, kDiagonal);
        }
    for (int64_t y = h - 1; y >= 0; --y)
        for (int64_t x = w - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 1.0f);
            relax(x, y, 0, 1, 1.0f);
            relax(x, y, 1, 1, kDiagonal);
            relax(x, y, -1, 1, kDiagonal);
        }
    std::vector<float> out(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            out[size_t(y) * width + x] = std::min(d[size_t(y * w + x + pad)], kReach);
    return out;
}

} // namespace

std::string heightClipName(uint32_t group, uint32_t level, uint32_t x, uint32_t y)
{
    char name[64];
    snprintf(name, sizeof name, kHeightClipFormat, int(group), int(level), int(x), int(y));
    return name;
}

LandAndSea::LandAndSea(const EarthImage& earth)
    : mEarth(earth), mRelief(kReliefOctaves, kReliefFrequency, kReliefPersistence, kReliefSeed)
{
    const uint32_t width = earth.width(), height = earth.height();
    std::vector<bool> land(size_t(width) * height), sea(land.size());
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const bool water = isWater(earth.pixel(x, y));
            land[size_t(y) * width + x] = !water;
            sea[size_t(y) * width + x] = water;
        }
    const std::vector<float> toLand = distanceTo(land, width, height), toSea = distanceTo(sea, width, height);
    // The coast runs half a pixel from the centres of the pixels on either side of it.
    mDistance.resize(land.size());
    for (size_t i = 0; i < land.size(); ++i)
        mDistance[i] = land[i] ? toSea[i] - 0.5f : 0.5f - toLand[i];
}

float FractalNoise::at(const ZMath::Vec4f& direction) const
{
    if (!mNoise)
        return 0.5f;
    float sum = 0.0f, total = 0.0f, weight = 1.0f, frequency = mFirstFrequency;
    for (uint32_t octave = 0; octave < mOctaves; ++octave, weight *= mPersistence, frequency *= 2.0f) {
        const ZMath::Vec4f point(direction.x * frequency, direction.y * frequency, direction.z * frequency, 1.0f);
        sum += weight *
               (mNoise->noise(&point, HV::kNoiseInterpolate | HV::kNoiseSmooth | HV::kNoiseGradient, mSeed + octave) -
                0.5f);
        total += weight;
    }
    return std::clamp(0.5f + 2.0f * sum / std::max(total, 1e-6f), 0.0f, 1.0f);
}

float LandAndSea::shoreDistance(const ZMath::Vec4f& direction) const
{
    double u = 0, v = 0;
    if (!mEarth.positionOf(direction, &u, &v))
        return -kReach;
    const int64_t w = mEarth.width(), h = mEarth.height();
    auto at = [&](int64_t x, int64_t y) {
        x = ((x % w) + w) % w;
        y = std::clamp<int64_t>(y, 0, h - 1);
        return mDistance[size_t(y * w + x)];
    };
    const int64_t x = int64_t(floor(u)), y = int64_t(floor(v));
    const float fu = float(u - double(x)), fv = float(v - double(y));
    const float top = at(x, y) + (at(x + 1, y) - at(x, y)) * fu;
    const float bottom = at(x, y + 1) + (at(x + 1, y + 1) - at(x, y + 1)) * fu;
    return top + (bottom - top) * fv;
}

float LandAndSea::heightAt(const ZMath::Vec4f& direction) const
{
    const float shore = shoreDistance(direction);
    if (shore <= 0.0f)
        return (kSeaLevel - kShore) * (1.0f - easeOut(-shore / kShelf));
    const float relief = mRelief.at(direction);
    return kSeaLevel + kShore + (1.0f - kSeaLevel - kShore) * easeIn(shore / kInland) * relief;
}

std::vector<std::string> writeChunkClips(const std::string& folder,
                                         const std::function<std::string(const HV::ChunkKey& chunk)>& name,
                                         const std::function<float(const ZMath::Vec4f& direction)>& value, int64_t low,
                                         int64_t high, uint32_t size, uint32_t deepest)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ZUtils::Ptr<HV::Planet> planet = DemoPlanet::makeSphereMapping();
    ZUtils::Ptr<ZImageTools::PixelFormat> r16(ZImageTools::kFormatR16);
    if (!planet || !r16 || size < 2)
        return {};
    const float step = 1.0f / float(size - 1);
    std::vector<std::string> names;
    for (const HV::ChunkKey& chunk : chunksDownTo(deepest)) {
        ZUtils::Ptr<ZImageTools::Image> image;
        if (ZUtils::failed(r16->createImage(size, size, image.put())) || !image)
            return {};
        for (uint32_t y = 0; y < size; ++y)
            for (uint32_t x = 0; x < size; ++x) {
                ZMath::Vec4f direction;
                if (ZUtils::failed(planet->getSpherePoint({float(x) * step, float(y) * step}, chunk, &direction)))
                    return {};
                const float texel = value(direction);
                r16->writePixel(image.get(), x, y, {texel, texel, texel, 1.0f});
            }
        names.push_back(name(chunk));
        if (!DemoPlanet::writeClipFile(image.get(), (std::filesystem::path(folder) / names.back()).string(), low, high))
            return {};
    }
    return names;
}

std::vector<std::string> writeHeightClips(const LandAndSea& relief, const std::string& folder, uint32_t deepest)
{
    // The clips' values stand for heights in thousandths of a metre above the planet's
    // radius, which is the sea's: the bottom of the height range lies kSeaLevel of it
    // below the sea, the top the rest above.
    const double range = double(DemoPlanet::kHeightRange) * 1000.0;
    return writeChunkClips(
        folder, [](const HV::ChunkKey& chunk) { return heightClipName(chunk.group, chunk.level, chunk.x, chunk.y); },
        [&](const ZMath::Vec4f& direction) { return relief.heightAt(direction); }, llround(-range * kSeaLevel),
        llround(range * (1.0 - kSeaLevel)), DemoPlanet::kClipSize, deepest);
}

} // namespace World
