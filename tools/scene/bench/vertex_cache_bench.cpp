// Vertex-cache ordering of a 1,000,000-triangle mesh (a grid of 500 x 1000 quads
// whose triangles are shuffled) against its original order: the cache-miss ratios
// before and after go out as counters, the ordering time as the benchmark's time.
// Goal: 1M triangles ordered within 2 seconds on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "zbench/BenchmarkArguments.h"
#include "zscenerenderables/MeshData.h"
#include "zscenetools/MeshCreator.h"

namespace {

// Builds a grid mesh with its triangles in shuffled order, measures the miss ratio of that order
// with a small cache model, then times the mesh creator's reordering. The triangle list is kept
// apart from the mesh, so each timed pass can start from the same shuffled order.
constexpr uint32_t kColumns = 500, kRows = 1000;

std::vector<std::array<uint32_t, 3>> shuffledTriangles()
{
    std::vector<std::array<uint32_t, 3>> triangles;
    triangles.reserve(size_t(kColumns) * kRows * 2);
    for (uint32_t y = 0; y < kRows; ++y)
        for (uint32_t x = 0; x < kColumns; ++x) {
            // A row holds kColumns + 1 = 501 vertices, so the vertex above v is v + 501: the first
            // quad gives {0, 1, 501} and {1, 502, 501}, which share the edge 1-501.
            uint32_t v = y * (kColumns + 1) + x;
            triangles.push_back({v, v + 1, v + kColumns + 1});
            triangles.push_back({v + 1, v + kColumns + 2, v + kColumns + 1});
        }
    // The fixed seed repeats the same shuffle on each run with the same standard library, which
    // keeps results comparable.
    std::mt19937 random(3);
    std::shuffle(triangles.begin(), triangles.end(), random);
    return triangles;
}

// Misses per triangle corner, not per triangle: 1.0 means that no corner was found in the cache.
double missRatio(ZScene::IndexedMeshData* meshData)
{
    std::vector<uint32_t> cache;
    uint64_t misses = 0;
    for (uint32_t t = 0; t < meshData->getTriangleCount(); ++t) {
        uint32_t corners[3] = {};
        meshData->getTriangle(t, corners[0], corners[1], corners[2]);
        for (uint32_t corner : corners) {
            // A hit leaves the entry where it is, so eviction follows insertion order (first in,
            // first out), not last use.
            if (std::find(cache.begin(), cache.end(), corner) != cache.end())
                continue;
            ++misses;
            if (cache.size() == 32)
                cache.erase(cache.begin());
            cache.push_back(corner);
        }
    }
    return double(misses) / (3.0 * meshData->getTriangleCount());
}

void BM_OrderMillionTriangles(benchmark::State& state)
{
    ZScene::CMeshCreator creator;
    ZUtils::Ptr<ZScene::IndexedMeshData> meshData(ZScene::CMeshData::kCLSID);
    if (!creator || !meshData) {
        state.SkipWithError("the mesh classes are not available");
        return;
    }
    meshData->setRenderable(false);
    meshData->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    for (uint32_t y = 0; y <= kRows; ++y)
        for (uint32_t x = 0; x <= kColumns; ++x)
            meshData->setVertexField(y * (kColumns + 1) + x, ZScene::kSemanticPosition, 0,
                                     ZMath::Vec3<float>(float(x), float(y), 0));
    const auto triangles = shuffledTriangles();
    for (const auto& t : triangles)
        meshData->addTriangle(t[0], t[1], t[2]);
    // Must precede the loop, which reorders the mesh's triangles.
    const double before = missRatio(meshData.get());
    uint32_t hits = 0, misses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Restores the shuffled order untimed; otherwise later passes would order an already
        // ordered mesh.
        for (uint32_t t = 0; t < triangles.size(); ++t)
            meshData->setTriangle(t, triangles[t][0], triangles[t][1], triangles[t][2]);
        state.ResumeTiming();
        creator->optimizeVertexCache(meshData.get(), &hits, &misses);
    }
    state.counters["missRatioBefore"] = before;
    // Both counts come from the last pass.
    state.counters["missRatioAfter"] = double(misses) / double(hits + misses);
    state.counters["triangles"] = double(triangles.size());
}

BENCHMARK(BM_OrderMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return ZBench::runBenchmarks(argc, argv);
}
