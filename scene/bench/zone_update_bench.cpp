// One frame of 100,000 transforms in one zone, every transform moved: the zone's
// scheduled update in dependency order against a flat array loop that rebuilds the
// same local matrices and multiplies them by their parents' world matrices. Prints the
// zone's time as a multiple of the loop's, both measured in the same run.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "ContextImpl.h"
#include "zbench/BestTimeReporter.h"
#include "zmath/Matrix.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"

namespace {

constexpr int kTransforms = 100000;

// Each transform reads a random earlier one, or the root for one in eight.
std::vector<int> parents()
{
    std::mt19937 random(5);
    std::vector<int> parent(kTransforms);
    for (int i = 0; i < kTransforms; ++i)
        parent[size_t(i)] = i == 0 || random() % 8 == 0 ? -1 : int(random() % uint32_t(i));
    return parent;
}

void perNode(benchmark::State& state)
{
    // Seconds per (kTransforms * 1e-9) nodes: nanoseconds per node.
    state.counters["ns_per_node"] = benchmark::Counter(
        double(kTransforms) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ZoneUpdate(benchmark::State& state)
{
    ZUtils::Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    if (!zone) {
        state.SkipWithError("no zone class");
        return;
    }
    ZUtils::Ptr<ZScene::Node> root;
    zone->getRoot(root.put());
    std::vector<int> parent = parents();
    std::vector<ZUtils::Ptr<ZScene::Transform>> transforms;
    transforms.reserve(kTransforms);
    for (int i = 0; i < kTransforms; ++i) {
        ZUtils::Ptr<ZScene::Transform> transform(ZScene::CTransform::kCLSID);
        ZScene::Node* source = parent[size_t(i)] < 0 ? root.get() : transforms[size_t(parent[size_t(i)])].get();
        transform->setInput(ZScene::kAttrWorldMatrix, 0, source, ZScene::kAttrWorldMatrix, 0);
        zone->addNode(transform.get());
        transforms.push_back(transform);
    }
    zone->activate();
    auto context = ZUtils::make<ZScene::ContextImpl>(ZUtils::Time());
    uint32_t frame = 0;
    ZScene::UpdateState first;
    context->setFrameNumber(++frame);
    zone->update(context.get(), first, 0);
    float offset = 0.0f;
    for (auto _ : state) {
        offset += 1.0f;
        for (auto& transform : transforms)
            transform->setPosition(ZMath::Vec3<float>(offset, 0.0f, 0.0f));
        ZScene::UpdateState updated;
        context->setFrameNumber(++frame);
        zone->update(context.get(), updated, 0);
        benchmark::DoNotOptimize(updated);
    }
    perNode(state);
    zone->deactivate();
}
BENCHMARK(BM_ZoneUpdate)->Unit(benchmark::kMillisecond);

void BM_FlatArrayUpdate(benchmark::State& state)
{
    std::vector<int> parent = parents();
    std::vector<ZMath::Matrix4f> local(kTransforms, ZMath::Matrix4f::identity);
    std::vector<ZMath::Matrix4f> world(kTransforms, ZMath::Matrix4f::identity);
    const ZMath::Matrix4f rootWorld = ZMath::Matrix4f::identity;
    const ZMath::Quat4f orientation(0.0f, 0.0f, 0.0f, 1.0f);
    const ZMath::Vec4f scale(1.0f, 1.0f, 1.0f, 0.0f);
    float offset = 0.0f;
    for (auto _ : state) {
        offset += 1.0f;
        for (int i = 0; i < kTransforms; ++i) {
            local[size_t(i)].set(orientation, scale, ZMath::Vec4f(offset, 0.0f, 0.0f, 1.0f));
            const ZMath::Matrix4f& above = parent[size_t(i)] < 0 ? rootWorld : world[size_t(parent[size_t(i)])];
            world[size_t(i)].product(local[size_t(i)], above);
        }
        benchmark::DoNotOptimize(world.data());
        benchmark::ClobberMemory();
    }
    perNode(state);
}
BENCHMARK(BM_FlatArrayUpdate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv, {{"BM_ZoneUpdate", "BM_FlatArrayUpdate"}});
}
