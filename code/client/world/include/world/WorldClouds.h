// The world's clouds: a cover of fractal gradient noise over the unit sphere (0 clear
// sky, 1 thick cloud): broad weather, overcast, fair or clear, broken by finer cells
// into scattered clouds a few degrees across, written as the base cloud
// map clip of every texture group's level-0 chunk, from which the planet's cloud-map
// maker makes each chunk's cloud map; and the noise tables the cloud layer keeps (a
// permutation and its gradients, 256 entries each), written as one-row images.
//
//     float cover = World::cloudCoverAt(World::directionOf(51.5, -0.1));
//     World::writeCloudClips(folder);
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zmath/Vec4f.h"

namespace World {

// The clip store's name format of the cloud clips.
inline constexpr const char* kCloudClipFormat = "earth_%d_l%02d_x%04d_y%04d_clouds.kedg";
// The cloud clips' texels along a side.
inline constexpr uint32_t kCloudClipSize = 512;

// The name of a chunk's cloud clip.
std::string cloudClipName(uint32_t group, uint32_t level, uint32_t x, uint32_t y);

// The cloud cover at a direction, 0..1.
float cloudCoverAt(const ZMath::Vec4f& direction);

// Writes the level-0 cloud clip of every texture group into the folder (made when
// missing); the names written, empty when one could not be written.
std::vector<std::string> writeCloudClips(const std::string& folder);

// Writes the noise tables as 256 x 1 PNG images: the permutation in red (0..255), the
// gradients' two components in red and green (-1..1 as 0..255); false when either
// could not be written.
bool writeCloudNoiseTables(const std::string& permutation, const std::string& gradients);

} // namespace World
