// The demo planet's chunk clips, made with the system's own tools: the colour clips of
// every chunk of each texture group down to a level, written by the tile-image writer
// ("image/kedg") into a folder under the names the planet's clip store asks its chunk
// server for. Each level's clips are twice as fine as its parent's; deeper chunks
// draw the deepest clips' colours.
//
//     DemoPlanet::writeClips(folder);   // the names written, or none on a failure
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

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

// Writes the colour clips into the folder (made when missing); the names written,
// empty when one could not be written.
std::vector<std::string> writeClips(const std::string& folder);

} // namespace DemoPlanet
