// The world's colour chunk clips: the Earth's image reprojected onto the planet's base
// shape, each chunk's clip written by the demo planet's clip writer (the tile-image
// writer, under the clip store's names) with the image's colour at the points of the
// unit sphere its texels map to, down to the level whose texels are as fine as the
// image's pixels.
//
//     World::EarthImage earth;  ... earth.load(path, &problem) ...
//     const uint32_t deepest = World::deepestLevel(earth);
//     std::vector<std::string> names = World::writeClips(earth, folder, deepest);
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "planet/ChunkKey.h"
#include "world/EarthImage.h"

namespace World {

// The clip store's name format of the world's colour clips: the Earth's own names, so
// that the clip cache, which the demo planet's clips share, keeps both apart.
inline constexpr const char* kColourClipFormat = "earth_%d_l%02d_x%04d_y%04d.kedg";

// The name of a chunk's colour clip.
std::string colourClipName(uint32_t group, uint32_t level, uint32_t x, uint32_t y);

// The shallowest level whose clips' texels, along the middle of a chunk, are no wider
// than the image's pixels at the equator; 0 when the planet cannot be had.
uint32_t deepestLevel(const EarthImage& earth);

// Every chunk of every texture group from level 0 down to `deepest`, group by group,
// each group's level by level, each level row by row.
std::vector<HV::ChunkKey> chunksDownTo(uint32_t deepest);

// Writes the clips of every chunk of every texture group from level 0 down to
// `deepest` into the folder (made when missing); the names written, empty when one
// could not be written.
std::vector<std::string> writeClips(const EarthImage& earth, const std::string& folder, uint32_t deepest);

} // namespace World
