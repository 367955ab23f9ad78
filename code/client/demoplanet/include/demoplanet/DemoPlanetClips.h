// The demo planet's chunk clips, made with the system's own tools: the colour clips of
// every chunk of each texture group down to a level, written by the tile-image writer
// ("image/kedg") into a folder under the names the planet's clip store asks its chunk
// server for. Each level's clips are twice as fine as its parent's; deeper chunks
// draw the deepest clips' colours. The colour is a function of the point of the unit
// sphere, which the planet maps each texel to, so that clips agree where they meet,
// and of the planet's own fractal height there, so that the shores lie where the
// planet's heights meet its sea.
//
//     DemoPlanet::writeClips(folder);   // the names written, or none on a failure
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "planet/Planet.h"
#include "zimagetools/ImageTools.h"
#include "zmath/Vec4f.h"
#include "zutils/Ptr.h"

namespace DemoPlanet {

// The clip store's name format of the colour clips.
inline constexpr const char* kColourClipFormat = "%d_l%02d_x%04d_y%04d.kedg";
// Texels along each side of a colour clip.
inline constexpr uint32_t kClipSize = 64;
// The texture groups of the planet's base shape, and the deepest level with clips.
inline constexpr uint32_t kGroupCount = 10;
inline constexpr uint32_t kDeepestLevel = 3;

// The name of a chunk's colour clip.
std::string colourClipName(uint32_t group, uint32_t level, uint32_t x, uint32_t y);

// The surface's colour at a direction from the planet's centre and a height above the
// sea (metres): the sea bed under the sea, sand on the shore, then grass rising to rock
// with the height, varied by octaves of noise over space, each twice as fine as the
// one before, down to the finest clips' texels.
ZImageTools::Texel surfaceColour(const ZMath::Vec4f& direction, float aboveSea);

// The planet's fractal heights as the planet makes them: its level-0 height map of
// each texture group, read between texels.
class GroundHeights {
public:
    // The planet's maps, each made on the planet's runner threads and waited for;
    // false when one could not be made.
    bool make(HV::Planet* planet);
    // The height above the sea (metres) at a point of a chunk's unit square.
    float aboveSea(const HV::ChunkKey& key, float u, float v) const;

private:
    std::vector<ZUtils::Ptr<ZImageTools::Image>> mMaps;
    // The metres between a map's lowest and highest value, the noise's reach below the
    // displacement range, and the sea's height in that range.
    float mSpan = 0.0f;
    float mReach = 0.0f;
    float mSea = 0.0f;
};

// Where a texel of a clip lies along a side of its chunk's unit square: the first and
// the last texel on the square's sides, so that the border texels of clips that meet
// show the same points of the sphere (the texture is clamped at its edges, where the
// border texels' colours are drawn).
float texelPosition(uint32_t texel);

// A planet of the demo's texture groups and fractal heights, with the groups built so
// that it maps chunk points to the unit sphere, and a chunk store whose chunks make no
// maps; nothing is drawn. Null when it could not be made.
ZUtils::Ptr<HV::Planet> makeSphereMapping();

// A surface's colour at a direction from the planet's centre.
using ColourAt = std::function<ZImageTools::Texel(const ZMath::Vec4f& direction)>;
// A clip texel's colour from its place in the chunk's unit square and its direction.
using TexelColour = std::function<ZImageTools::Texel(float u, float v, const ZMath::Vec4f& direction)>;

// Writes the chunk's colour clip with the tile-image writer into the file, each texel
// the colour at the point of the unit sphere the planet maps it to; false when it could
// not be written.
bool writeColourClip(HV::Planet* planet, const HV::ChunkKey& key, const std::string& file, const ColourAt& colourAt);
bool writeColourClip(HV::Planet* planet, const HV::ChunkKey& key, const std::string& file, const TexelColour& colourAt);

// Writes the image as a tile image into the file, coded without loss, with the range
// of values it stands for (both 0: none); false when it could not be written.
bool writeClipFile(ZImageTools::Image* image, const std::string& file, int64_t low = 0, int64_t high = 0);

// Writes the colour clips into the folder (made when missing); the names written,
// empty when one could not be written.
std::vector<std::string> writeClips(const std::string& folder);

} // namespace DemoPlanet
