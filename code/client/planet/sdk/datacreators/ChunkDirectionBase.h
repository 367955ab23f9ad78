// What the chunk tasks that draw detail on the draw device tell their shaders about
// where a chunk lies on the planet's base shape, as five matrix parameters:
//   PlanetChunkToGroupMatrix       the chunk's square into its texture group's square
//   PlanetBaseTriangleCoordinates  the group-square corners of base triangles A and B
//   PlanetBaseTriangleEdges        the edge lines of triangle A, one per column
//   PlanetBaseTriangleCornersA/B   the corner positions of A and B, one per column
// A and B are the base triangles that hold the midpoints of the chunk's four edges
// (B is A unless exactly two were found). When no midpoint lies in a triangle, the
// four triangle matrices are the identity.
//
//     class NoiseTask : public HV::ChunkAssetTaskBase, protected HV::ChunkDirectionBase { ... };
//     setDirectionMatrices(chunk, renderer);     // before the draw
#pragma once

#include <stdint.h>

#include "planet/ChunkRuntime.h"
#include "zdraw/Renderer.h"

namespace HV {

inline constexpr uint32_t kPlanetChunkToGroupMatrix = 0x010001A4;
inline constexpr uint32_t kPlanetBaseTriangleCoordinates = 0x010001A5;
inline constexpr uint32_t kPlanetBaseTriangleEdges = 0x010001A6;
inline constexpr uint32_t kPlanetBaseTriangleCornersA = 0x010001A7;
inline constexpr uint32_t kPlanetBaseTriangleCornersB = 0x010001A8;

class ChunkDirectionBase {
public:
    // Sets the five parameters (element 0) in id order; 0, the setters unchecked.
    static ZUtils::Result setDirectionMatrices(ChunkRuntime* chunk, ZDraw::Renderer* renderer);
};

} // namespace HV
