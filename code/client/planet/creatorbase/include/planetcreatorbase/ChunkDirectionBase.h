// What the chunk tasks that draw detail on the draw device tell their shaders about
// where a chunk lies on the planet's base shape, as five matrix parameters:
//   PlanetChunkToGroupMatrix       the chunk's square into its texture group's square
//   PlanetBaseTriangleCoordinates  the group-square corners of base triangles A and B
//   PlanetBaseTriangleEdges        the edge lines of triangle A, one per column
//   PlanetBaseTriangleCornersA/B   the corner positions of A and B, one per column
// A and B are the base triangles that hold the midpoints of the chunk's four edges
// (B is A unless exactly two were found). When no midpoint lies in a triangle, the
// four triangle matrices are the identity. A program that reads only the first is given
// only the first: a parameter no compiled program has declared is an error of the device.
//
//     class NoiseTask : public HV::ChunkAssetTaskBase, protected HV::ChunkDirectionBase { ... };
//     setDirectionMatrices(chunk, renderer);     // before the draw
//     setChunkToGroupMatrix(chunk, renderer);    // for a program reading the first alone
#pragma once

#include <stdint.h>

#include "planet/ChunkRuntime.h"
#include "planet/FixedSymbols.h"
#include "zdraw/Renderer.h"

namespace HV {

class ChunkDirectionBase {
public:
    // Sets the five parameters (element 0) in id order; 0, the setters unchecked.
    static ZUtils::Result setDirectionMatrices(ChunkRuntime* chunk, ZDraw::Renderer* renderer);
    // Sets PlanetChunkToGroupMatrix (element 0) alone; 0, the setter unchecked.
    static ZUtils::Result setChunkToGroupMatrix(ChunkRuntime* chunk, ZDraw::Renderer* renderer);
};

} // namespace HV
