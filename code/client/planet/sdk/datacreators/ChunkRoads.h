// The roads of a chunk, read from the chunk's road database or, when it has none, from
// that of its nearest ancestor above level 0 that has one; an ancestor's roads are cut
// down to the chunk and expressed in its own square. Road databases are object
// databases named after their planet and chunk under the data folder, at
// "root:/data/<planet>_roads<group>_l<level>_x<x>_y<y>.z2" (level two digits, x and y
// four), so one planet never reads another's roads; a planet without a stored name has
// none, and a database that resolves outside the data folder is not read. Roads no wider than half a
// texel of the destination map, and roads without a segment, are left out.
//
//     std::vector<ZUtils::Ptr<HV::PlanetDetailRoadSpline>> roads;
//     if (HV::loadChunkRoads(chunk, heightMap, roads) == HV::kTaskNotFinished)
//         ... draw the roads ...
#pragma once

#include <string>
#include <vector>

#include "planet/ChunkKey.h"
#include "planet/ChunkRuntime.h"
#include "planet/PlanetDetailRoadSpline.h"
#include "planet/Texture.h"

namespace HV {

// The URI of the road database of the planet's chunk.
std::string roadDatabaseURI(const char* planetName, const ChunkKey& key);

// Appends the chunk's roads: kTaskNotFinished when at least one was appended, 0 when no
// road applies; kFailure (raised) when the database cannot be opened or holds a null
// road, or the failing enumeration's or load's code.
ZUtils::Result loadChunkRoads(ChunkRuntime* chunk, Texture* destination,
                              std::vector<ZUtils::Ptr<PlanetDetailRoadSpline>>& roads);

} // namespace HV
