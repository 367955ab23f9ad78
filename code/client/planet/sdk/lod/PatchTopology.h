// The vertex grid shared by every node patch of a planet: a triangle subdivided n times
// along each edge, its vertices numbered row by row, with an optional skirt of one
// extruded vertex per edge-loop vertex.
//
//     HV::PatchTopology topology;
//     HV::buildPatchTopology(40, true, topology);   // 981 vertices, 5520 indices
#pragma once

#include <stdint.h>

#include <vector>

namespace HV {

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
};

// Row t (0 to n) holds n + 1 - t vertices; vertex (t, j) lies at weight j/n on corner 0,
// t/n on corner 1 and the rest on corner 2. The caller keeps n within the range whose
// vertices fit 16-bit indices.
void buildPatchTopology(uint32_t n, bool extrude, PatchTopology& topology);
void clearPatchTopology(PatchTopology& topology);

} // namespace HV
