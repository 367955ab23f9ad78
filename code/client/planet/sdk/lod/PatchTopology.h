// The vertex grid shared by every node patch of a planet: a triangle subdivided n times
// along each edge, its vertices numbered row by row, with an optional skirt of one
// extruded vertex per edge-loop vertex. Besides the patch's own triangles it keeps
// coarser grids over the same vertices, without the skirt, for surfaces drawn as the
// bare sphere (the sea), where fewer triangles keep close enough to the sphere, and the
// same grids with the skirt over their own edge vertices, for ground seen from so far
// that the coarser grid moves it by less than a share of a pixel.
//
//     HV::PatchTopology topology;
//     HV::buildPatchTopology(40, true, topology);   // 981 vertices, 5520 indices
//     size_t grid = HV::coarsestSphereGrid(topology, corners, 1000.0f, 0.1f);
//     // topology.grids[grid].triangles: every step-th vertex along each edge
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "zmath/Vector.h"

namespace HV {

// The grid's triangles over every step-th vertex (row and place in the row multiples
// of the step), wound as the patch's own.
struct PatchGrid {
    uint32_t step = 1;
    std::vector<uint16_t> triangles;
    // The triangles followed by the skirt's between the grid's edge vertices and the
    // skirt vertices below them; empty for step 1 (the patch's own triangles) and for a
    // patch without a skirt.
    std::vector<uint16_t> skirted;
};

struct PatchTopology {
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    uint32_t verticesPerSide = 0;
    uint32_t gridVertexCount = 0;
    // The grid's border, once around: row 0, the rows' last vertices, the rows' first
    // vertices back down.
    std::vector<uint16_t> edgeLoop;
    // The skirt vertex below each edge-loop vertex.
    std::vector<uint16_t> skirt;
    std::vector<uint16_t> triangles;
    // Step 1 (the patch's grid without the skirt) first, then every power of two
    // below n that divides it, coarsest last.
    std::vector<PatchGrid> grids;
};

// Row t (0 to n) holds n + 1 - t vertices; vertex (t, j) lies at weight j/n on corner 0,
// t/n on corner 1 and the rest on corner 2. The caller keeps n within the range whose
// vertices fit 16-bit indices.
void buildPatchTopology(uint32_t n, bool extrude, PatchTopology& topology);
void clearPatchTopology(PatchTopology& topology);

// The index into topology.grids of the coarsest grid whose triangles, their corners
// taken to the sphere of `radius` about the planet's centre, dip no more than
// `tolerance` below that sphere, for the patch cut from the flat triangle with these
// corners (planet-centred, any scale). The bound is safe for every triangle of the
// grid; 0 (the full grid) when no coarser one keeps within the tolerance.
size_t coarsestSphereGrid(const PatchTopology& topology, const ZMath::Vec3<float> corners[3], float radius,
                          float tolerance);

} // namespace HV
