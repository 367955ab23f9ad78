// Rays against an intersection mesh's kd-tree and against brute force over the same
// triangles, in one run. The tree's 14-bit links cap a mesh at 16383 triangle records,
// so the mesh is as large as the tree can hold. Prints brute force's time as a multiple
// of the tree's, both measured in the same run.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <random>

#include "zbench/BestTimeReporter.h"
#include "zscenerenderables/IntersectionTree.h"

namespace {

using ZMath::Vec3;

struct Scene {
    std::vector<ZScene::IntersectionTriangleRecord> triangles;
    ZMath::Box3f box{FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    std::vector<ZMath::Rayf> rays;
    ZScene::IntersectionTree tree;
};

const Scene& scene()
{
    static Scene* made = [] {
        auto* s = new Scene;
        std::mt19937 random(5);
        std::uniform_real_distribution<float> place(0.0f, 1000.0f);
        std::uniform_real_distribution<float> offset(-4.0f, 4.0f);
        while (s->triangles.size() < 6000) {
            Vec3<float> a(place(random), place(random), place(random));
            Vec3<float> b = a + Vec3<float>(offset(random), offset(random), offset(random));
            Vec3<float> c = a + Vec3<float>(offset(random), offset(random), offset(random));
            ZScene::IntersectionTriangleRecord record;
            if (!record.set(a, b, c))
                continue;
            s->triangles.push_back(record);
            s->box.add(a);
            s->box.add(b);
            s->box.add(c);
        }
        s->tree.build(s->triangles, s->box);
        for (int i = 0; i < 1000; ++i)
            s->rays.emplace_back(Vec3<float>(place(random), place(random), place(random)),
                                 Vec3<float>(place(random), place(random), place(random)));
        return s;
    }();
    return *made;
}

void BM_TreeRays(benchmark::State& state)
{
    const Scene& s = scene();
    if (s.tree.empty()) {
        state.SkipWithError("no tree");
        return;
    }
    for (auto _ : state) {
        int hits = 0;
        for (const ZMath::Rayf& ray : s.rays) {
            ZScene::IntersectionTriangleHit hit;
            hits += s.tree.intersect(ray, ZScene::kNearestHit, hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.rays.size()));
}

void BM_BruteForceRays(benchmark::State& state)
{
    const Scene& s = scene();
    for (auto _ : state) {
        int hits = 0;
        for (const ZMath::Rayf& ray : s.rays) {
            float far = ray.length();
            bool found = false;
            for (const auto& record : s.triangles) {
                ZScene::IntersectionTriangleHit hit;
                if (ZScene::intersectTriangleRecord(record, ray, 0.0f, far, hit)) {
                    far = hit.distance;
                    found = true;
                }
            }
            hits += found ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.rays.size()));
}

BENCHMARK(BM_TreeRays);
BENCHMARK(BM_BruteForceRays);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto tree = reporter.best("BM_TreeRays");
    const auto bruteForce = reporter.best("BM_BruteForceRays");
    if (tree && bruteForce && *tree > 0)
        printf("tree speed-up over brute force: %.1fx\n", *bruteForce / *tree);
    benchmark::Shutdown();
    return 0;
}
