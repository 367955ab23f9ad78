// The level-of-detail update of a planet flown round along a fixed path, against a
// plain quadtree split and merge over the same twenty faces with the same wish for
// detail, in one run. Chunks load at once (the runtimes' maps are always ready), so
// the time is the tree's own work and the making of its nodes. The detail wanted is
// scaled so that from about 100 to 10,000 chunks are alive; the counters give the live
// chunks and the time per chunk.
#include <benchmark/benchmark.h>

#include <math.h>

#include <vector>

#include "../tests/LodDoubles.h"
#include "BaseShape.h"
#include "LodParameters.h"
#include "PlanetNodePool.h"
#include "PlanetNodeTree.h"
#include "zbench/BestTimeReporter.h"

namespace {

using Vec3f = ZMath::Vec3<float>;

constexpr int kFrames = 64;

// The camera of frame i: twice round the planet, down from 0.5 radii to 0.0005 and
// back, on a tilted circle.
Vec3f cameraAt(int frame)
{
    const float t = float(frame) / float(kFrames);
    const float angle = t * 4.0f * 3.14159265f;
    const float altitude = 0.5f * powf(0.001f, 1.0f - fabsf(2.0f * t - 1.0f));
    Vec3f direction(cosf(angle), 0.3f * sinf(angle), sinf(angle));
    ZMath::normalize(direction, direction);
    return direction * (1.0f + altitude);
}

// The minimum distance in sixteenths of the planet's radius (12 is the default 0.75):
// the larger, the more chunks the path keeps alive.
void scaleDetail(int64_t sixteenths)
{
    HV::lodParameters().minimumDistance = float(sixteenths) / 16.0f;
}

struct LodPlanet {
    LodPlanet()
    {
        HV::buildPatchTopology(8, true, topology);
        context.pool = &pool;
        context.chunks = &chunks;
        pool.setContext(&topology, &context);
        HV::makeRootNodes(HV::BaseShape::shared(), context, roots);
        for (HV::PlanetNode* root : roots)
            tree.addRoot(root);
    }
    ~LodPlanet() { tree.destroyAll(); }
    void frame(int index)
    {
        const Vec3f camera = cameraAt(index);
        context.cameraPosition = camera;
        context.cameraWorldPosition = camera;
        tree.update();
    }

    HV::PatchTopology topology;
    HV::PlanetNodeContext context;
    HV::PlanetNodePool pool;
    PlanetTest::ChunkSourceDouble chunks{context};
    HV::PlanetNodeTree tree;
    std::vector<HV::PlanetNode*> roots;
};

void BM_PlanetLodUpdate(benchmark::State& state)
{
    scaleDetail(state.range(0));
    LodPlanet planet;
    for (int i = 0; i < 4; ++i)
        planet.frame(0);
    int frame = 0;
    double chunks = 0;
    for (auto _ : state) {
        planet.frame(frame);
        chunks += double(planet.chunks.liveRuntimes());
        frame = (frame + 1) % kFrames;
    }
    const double perFrame = chunks / double(state.iterations());
    state.counters["live_chunks"] = perFrame;
    state.counters["per_chunk"] = benchmark::Counter(perFrame * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    scaleDetail(12);
}

// A plain quadtree: triangles split into four when the camera asks for more detail
// than their level (the planet's own wish for detail) and merged when it asks for less,
// nothing loaded.
struct QuadNode {
    Vec3f corners[3];
    uint32_t level = 0;
    std::vector<QuadNode> children;

    float priority(const Vec3f& camera) const
    {
        ZMath::Box3f box;
        box.invalidate();
        for (const Vec3f& corner : corners)
            box.add(corner);
        return HV::wantedDetailLevel(HV::lodParameters(), box.distanceTo(camera), camera);
    }
    size_t update(const Vec3f& camera)
    {
        if (priority(camera) > float(level)) {
            if (children.empty()) {
                Vec3f m[3];
                for (int k = 0; k < 3; ++k)
                    ZMath::normalize(m[k], (corners[k] + corners[(k + 1) % 3]) * 0.5f);
                children = {{{corners[0], m[0], m[2]}, level + 1, {}},
                            {{m[0], corners[1], m[1]}, level + 1, {}},
                            {{m[2], m[1], corners[2]}, level + 1, {}},
                            {{m[1], m[2], m[0]}, level + 1, {}}};
            }
            size_t leaves = 0;
            for (QuadNode& child : children)
                leaves += child.update(camera);
            return leaves;
        }
        children.clear();
        return 1;
    }
};

void BM_PlainQuadtree(benchmark::State& state)
{
    scaleDetail(state.range(0));
    const HV::BaseShape& shape = HV::BaseShape::shared();
    std::vector<QuadNode> roots(shape.getFaceCount());
    for (uint32_t face = 0; face < shape.getFaceCount(); ++face) {
        ZMath::Vec4f p[3];
        shape.getFacePositions(face, p[0], p[1], p[2]);
        for (int k = 0; k < 3; ++k)
            ZMath::normalize(roots[face].corners[k], p[k].xyz());
    }
    int frame = 0;
    double leaves = 0;
    for (auto _ : state) {
        const Vec3f camera = cameraAt(frame);
        for (QuadNode& root : roots)
            leaves += double(root.update(camera));
        frame = (frame + 1) % kFrames;
    }
    state.counters["leaves"] = leaves / double(state.iterations());
    scaleDetail(12);
}

BENCHMARK(BM_PlanetLodUpdate)->Arg(1)->Arg(12)->Arg(96)->Arg(192);
BENCHMARK(BM_PlainQuadtree)->Arg(1)->Arg(12)->Arg(96)->Arg(192);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(
        BestTimeReporter::pairsOver("BM_PlanetLodUpdate", "BM_PlainQuadtree", {"/1", "/12", "/96", "/192"}));
    benchmark::Shutdown();
    return 0;
}
