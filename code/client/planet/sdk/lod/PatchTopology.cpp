#include "PatchTopology.h"

namespace HV {

void clearPatchTopology(PatchTopology& topology)
{
    topology.edgeLoop.clear();
    topology.skirt.clear();
    topology.triangles.clear();
}

void buildPatchTopology(uint32_t n, bool extrude, PatchTopology& topology)
{
    clearPatchTopology(topology);
    const uint32_t skirtCount = extrude ? 3 * n : 0;
    const uint32_t gridCount = (n + 1) * (n + 2) / 2;
    topology.verticesPerSide = n + 1;
    topology.gridVertexCount = gridCount;
    topology.vertexCount = skirtCount + gridCount;
    topology.indexCount = 6 * skirtCount + 3 * n * n;

    // First vertex of each row.
    std::vector<uint32_t> rowStart(n + 1);
    for (uint32_t t = 0, start = 0; t <= n; ++t) {
        rowStart[t] = start;
        start += n + 1 - t;
    }

    if (extrude) {
        for (uint32_t j = 0; j <= n; ++j)
            topology.edgeLoop.push_back(static_cast<uint16_t>(j));
        for (uint32_t t = 1; t <= n; ++t)
            topology.edgeLoop.push_back(static_cast<uint16_t>(rowStart[t] + n - t));
        for (uint32_t t = n - 1; t >= 1; --t)
            topology.edgeLoop.push_back(static_cast<uint16_t>(rowStart[t]));
        for (uint32_t k = 0; k < skirtCount; ++k)
            topology.skirt.push_back(static_cast<uint16_t>(gridCount + k));
    }

    topology.triangles.reserve(topology.indexCount);
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        topology.triangles.push_back(static_cast<uint16_t>(a));
        topology.triangles.push_back(static_cast<uint16_t>(b));
        topology.triangles.push_back(static_cast<uint16_t>(c));
    };
    for (uint32_t t = 0; t < n; ++t) {
        const uint32_t m = n + 1 - t;
        for (uint32_t j = 0; j + 1 < m; ++j) {
            const uint32_t a = rowStart[t] + j;
            const uint32_t below = a + m;
            if (j > 0)
                triangle(a, below, below - 1);
            triangle(a, a + 1, below);
        }
    }
    for (uint32_t k = 0; k < skirtCount; ++k) {
        const uint32_t next = (k + 1) % skirtCount;
        triangle(topology.edgeLoop[k], topology.skirt[k], topology.edgeLoop[next]);
        triangle(topology.skirt[k], topology.skirt[next], topology.edgeLoop[next]);
    }
}

} // namespace HV
