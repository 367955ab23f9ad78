#include "PatchTopology.h"

#include <math.h>

#include <algorithm>

namespace HV {

namespace {

// The triangles of the grid over every step-th vertex of the patch of n segments a
// side, whose rows start at rowStart.
void buildGrid(uint32_t n, uint32_t step, const std::vector<uint32_t>& rowStart, PatchGrid& grid)
{
    const uint32_t segments = n / step;
    grid.step = step;
    grid.triangles.clear();
    grid.triangles.reserve(size_t(3) * segments * segments);
    auto vertex = [&](uint32_t row, uint32_t place) { return uint16_t(rowStart[row * step] + place * step); };
    auto triangle = [&](uint16_t a, uint16_t b, uint16_t c) { grid.triangles.insert(grid.triangles.end(), {a, b, c}); };
    for (uint32_t t = 0; t < segments; ++t)
        for (uint32_t j = 0; j + t < segments; ++j) {
            if (j > 0)
                triangle(vertex(t, j), vertex(t + 1, j), vertex(t + 1, j - 1));
            triangle(vertex(t, j), vertex(t, j + 1), vertex(t + 1, j));
        }
}

// How far below the sphere of `radius` a triangle whose corners lie on it, at most
// `angle` apart seen from the centre, can reach. Its sides are chords at most
// d = 2r sin(angle / 2) long; an acute triangle reaches deepest at the centre of the
// circle through its corners, whose radius is at most d / sqrt(3); an obtuse one at the
// middle of its longest side, which is shallower.
double sphereTriangleDip(double radius, double angle)
{
    const double half = sin(angle / 2.0);
    return radius * (1.0 - sqrt(std::max(0.0, 1.0 - 4.0 / 3.0 * half * half)));
}

} // namespace

void clearPatchTopology(PatchTopology& topology)
{
    topology.edgeLoop.clear();
    topology.skirt.clear();
    topology.triangles.clear();
    topology.grids.clear();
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
    for (uint32_t step = 1; step == 1 || (step < n && n % step == 0); step *= 2) {
        topology.grids.emplace_back();
        PatchGrid& grid = topology.grids.back();
        buildGrid(n, step, rowStart, grid);
        if (step == 1 || skirtCount == 0)
            continue;
        // Every step-th vertex of the edge loop is a vertex of the grid: the corners
        // lie at 0, n and 2n, and along each side a vertex's row or place grows by one.
        grid.skirted = grid.triangles;
        for (uint32_t k = 0; k < skirtCount; k += step) {
            const uint32_t next = (k + step) % skirtCount;
            grid.skirted.insert(grid.skirted.end(), {topology.edgeLoop[k], topology.skirt[k], topology.edgeLoop[next],
                                                     topology.skirt[k], topology.skirt[next], topology.edgeLoop[next]});
        }
    }
}

size_t coarsestSphereGrid(const PatchTopology& topology, const ZMath::Vec3<float> corners[3], float radius,
                          float tolerance)
{
    // Every grid vertex lies on the flat triangle, at least its plane's distance h from
    // the centre; two neighbours a flat length l apart are then at most asin(l / h)
    // apart seen from it (while l < h, which keeps them within a quarter turn).
    double c[3][3];
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            c[k][i] = corners[k][i];
    double e[3][3], longest = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double* from = c[k];
        const double* to = c[(k + 1) % 3];
        double length = 0.0;
        for (int i = 0; i < 3; ++i) {
            e[k][i] = to[i] - from[i];
            length += e[k][i] * e[k][i];
        }
        longest = std::max(longest, sqrt(length));
    }
    const double normal[3] = {e[0][1] * e[1][2] - e[0][2] * e[1][1], e[0][2] * e[1][0] - e[0][0] * e[1][2],
                              e[0][0] * e[1][1] - e[0][1] * e[1][0]};
    const double area = sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (!(area > 0.0))
        return 0;
    const double plane = fabs(normal[0] * c[0][0] + normal[1] * c[0][1] + normal[2] * c[0][2]) / area;
    const uint32_t n = topology.verticesPerSide - 1;
    for (size_t grid = topology.grids.size(); grid-- > 1;) {
        const double flat = longest * topology.grids[grid].step / n;
        if (flat < plane && sphereTriangleDip(radius, asin(flat / plane)) <= tolerance)
            return grid;
    }
    return 0;
}

} // namespace HV
