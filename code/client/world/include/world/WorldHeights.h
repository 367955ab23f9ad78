// The world's relief: land and sea told apart on the Earth's image, and heights that
// follow them. Every pixel's signed distance to the nearest coast (positive inland,
// negative offshore, in pixels) is worked out once; sampled between pixels it gives a
// smooth coastline. Land rises from just above the sea to fractal heights (octaves of
// the planet's coherent gradient noise), slowly near the coast and whole some twenty
// pixels inland; the sea floor falls fast from just below the sea to the bottom of the
// height range within ten pixels offshore. Heights
// are fractions of the planet's height range (0 its bottom, 1 its top), the sea at
// kSeaLevel. The planet takes them from its height clips, one-channel 16-bit images:
// one for each chunk that has a colour clip, of the colour clip's texels, so that a
// chunk's heights and colours agree on where its coasts and islands lie (a finer height
// map than colour map raises islands the colour has no land for, drawn in the sea's
// colour); every deeper chunk is extrapolated from the deepest, as the planet does with
// its own fractal heights.
//
//     World::LandAndSea relief(earth);
//     float height = relief.heightAt(World::directionOf(27.99, 86.93));
//     World::writeHeightClips(relief, folder, deepest);
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "planet/ChunkKey.h"
#include "planet/CoherentNoiseGenerator.h"
#include "world/EarthImage.h"
#include "zutils/Ptr.h"

namespace World {

// The sea's level over the planet's height range.
inline constexpr float kSeaLevel = 0.3f;
// The clip store's name format of the height clips.
inline constexpr const char* kHeightClipFormat = "earth_%d_l%02d_x%04d_y%04d_height.kedg";

// The name of a chunk's height clip.
std::string heightClipName(uint32_t group, uint32_t level, uint32_t x, uint32_t y);

// Octaves of the planet's coherent gradient noise over the unit sphere: the first
// `firstFrequency` cycles across it, each next one twice as fine and `persistence`
// times the weight, each of its own seed from `seed` on. `at` gives their weighted mean
// about 0.5 stretched to 0..1 (kept within it).
class FractalNoise {
public:
    FractalNoise(uint32_t octaves, float firstFrequency, float persistence, uint32_t seed)
        : mOctaves(octaves), mFirstFrequency(firstFrequency), mPersistence(persistence), mSeed(seed)
    {}
    float at(const ZMath::Vec4f& direction) const;

private:
    uint32_t mOctaves;
    float mFirstFrequency, mPersistence;
    uint32_t mSeed;
    ZUtils::Ptr<HV::CoherentNoiseGenerator> mNoise{HV::kCoherentNoiseGeneratorClass};
};

class LandAndSea {
public:
    explicit LandAndSea(const EarthImage& earth);

    // The signed distance to the nearest coast at a direction, in the image's pixels:
    // positive on land, negative at sea.
    float shoreDistance(const ZMath::Vec4f& direction) const;
    // The height at a direction, a fraction of the planet's height range.
    float heightAt(const ZMath::Vec4f& direction) const;

private:
    const EarthImage& mEarth;
    std::vector<float> mDistance;
    FractalNoise mRelief;
};

// Writes a clip of every chunk of every texture group from level 0 down to `deepest`
// into the folder (made when missing), named `name(chunk)`: a one-channel 16-bit image
// of `size` texels along a side, of `value` (0..1) at the points of the unit sphere its
// texels map to, its values standing for `low` to `high`; the names written, empty when
// one could not be written.
std::vector<std::string> writeChunkClips(const std::string& folder,
                                         const std::function<std::string(const HV::ChunkKey& chunk)>& name,
                                         const std::function<float(const ZMath::Vec4f& direction)>& value, int64_t low,
                                         int64_t high, uint32_t size, uint32_t deepest);

// Writes the height clips of every chunk from level 0 down to `deepest`.
std::vector<std::string> writeHeightClips(const LandAndSea& relief, const std::string& folder, uint32_t deepest);

} // namespace World
