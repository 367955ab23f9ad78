// The scaffold's two costly paths, each with its anchor in the same run:
// - re-rooting a chain of 1,000 bodies in an invertible zone: the far end made the top
//   and every world matrix updated, then turned back; anchored on the plain update of
//   the same zone's 1,000 bodies without any re-rooting;
// - the node list's spatial index (the overlap tree) asked for the boxes overlapping a
//   query box among 100,000, against a brute-force scan of the same boxes.
// The program prints the ratios of the best times at the end.
#include <stdio.h>

#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "InvertibleNodes.h"
#include "InvertibleZoneImpl.h"
#include "OverlapTree.h"
#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zscenehelp/UContext.h"

namespace {

constexpr int kBodies = 1000;
constexpr int kBoxes = 100000;

// A zone holding a chain of bodies, each 10^6 units beyond the one it hangs on.
struct ChainedZone {
    ZUtils::Ptr<HV::InvertibleZoneImpl> zone = ZUtils::make<HV::InvertibleZoneImpl>(nullptr);
    std::vector<ZUtils::Ptr<HV::InvertibleTransformImpl>> bodies;

    ChainedZone()
    {
        ZScene::Node* parent = nullptr;
        for (int i = 0; i < kBodies; ++i) {
            auto body = ZUtils::make<HV::InvertibleTransformImpl>(nullptr);
            body->setPosition(ZMath::Vec3<float>(1.0e6f, 0.0f, 0.0f));
            zone->addNode(static_cast<ZScene::Transform*>(body.get()));
            if (parent)
                body->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0);
            parent = static_cast<ZScene::Transform*>(body.get());
            bodies.push_back(body);
        }
        update();
    }
    ~ChainedZone() { zone->removeNode(static_cast<ZScene::Transform*>(bodies.front().get())); }

    void update()
    {
        ZUtils::Ptr<ZScene::UContext> context = ZUtils::make<ZScene::UContext>();
        ZScene::UpdateState state;
        zone->update(context.get(), state, 1);
    }
    void invert(size_t index) { static_cast<HV::Invertible*>(bodies[index].get())->invert(); }
};

void reRootChain(benchmark::State& state)
{
    ChainedZone chain;
    for (auto _ : state) {
        chain.invert(kBodies - 1);
        chain.update();
        chain.invert(0);
        chain.update();
    }
    benchmark::DoNotOptimize(chain.bodies.back()->worldMatrix());
    state.SetItemsProcessed(state.iterations() * 2 * kBodies);
}

// The anchor: the same two full updates of the 1,000 bodies, without turning the chain.
void updateChain(benchmark::State& state)
{
    ChainedZone chain;
    for (auto _ : state) {
        chain.update();
        chain.update();
    }
    benchmark::DoNotOptimize(chain.bodies.back()->worldMatrix());
    state.SetItemsProcessed(state.iterations() * 2 * kBodies);
}

// Boxes of 1 to 20 units scattered through a cube of 10^4 units.
std::vector<ZMath::Box4f> scatteredBoxes(uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(0.0f, 1.0e4f);
    std::uniform_real_distribution<float> size(1.0f, 20.0f);
    std::vector<ZMath::Box4f> boxes;
    boxes.reserve(kBoxes);
    for (int i = 0; i < kBoxes; ++i) {
        const ZMath::Vec3<float> low(place(random), place(random), place(random));
        const ZMath::Vec3<float> high(low.x + size(random), low.y + size(random), low.z + size(random));
        boxes.push_back(ZMath::Box4f(ZMath::Box3f(low, high)));
    }
    return boxes;
}

struct Item {
    int index;
};

struct BoxSets {
    std::vector<ZMath::Box4f> placed = scatteredBoxes(1);
    std::vector<ZMath::Box4f> queries = scatteredBoxes(2);
};

const BoxSets& boxSets()
{
    static const BoxSets sets;
    return sets;
}

void spatialIndexQuery(benchmark::State& state)
{
    const BoxSets& sets = boxSets();
    std::vector<Item> items(kBoxes);
    HV::OverlapTree<Item> tree;
    for (int i = 0; i < kBoxes; ++i) {
        items[size_t(i)].index = i;
        tree.insert(sets.placed[size_t(i)], &items[size_t(i)]);
    }
    tree.rebuild();
    size_t next = 0;
    size_t found = 0;
    for (auto _ : state) {
        tree.forOverlaps(sets.queries[next], [&found](Item*) { ++found; });
        next = next + 1 == sets.queries.size() ? 0 : next + 1;
    }
    benchmark::DoNotOptimize(found);
    state.counters["found per query"] = double(found) / double(state.iterations());
}

// The anchor: every placed box tested against the query box, the same closed test.
void bruteForceScan(benchmark::State& state)
{
    const BoxSets& sets = boxSets();
    size_t next = 0;
    size_t found = 0;
    for (auto _ : state) {
        const ZMath::Box4f& query = sets.queries[next];
        for (const ZMath::Box4f& box : sets.placed) {
            found += size_t((box.min.x <= query.max.x) & (box.min.y <= query.max.y) & (box.min.z <= query.max.z) &
                            (box.min.w <= query.max.w) & (box.max.x >= query.min.x) & (box.max.y >= query.min.y) &
                            (box.max.z >= query.min.z) & (box.max.w >= query.min.w));
        }
        next = next + 1 == sets.queries.size() ? 0 : next + 1;
    }
    benchmark::DoNotOptimize(found);
    state.counters["found per query"] = double(found) / double(state.iterations());
}

void printRatio(const BestTimeReporter& reporter, const char* measure, const char* anchor, const char* text)
{
    const auto mine = reporter.best(measure);
    const auto base = reporter.best(anchor);
    if (mine && base)
        printf("%s: %.3f us against %.3f us, %.1fx\n", text, *mine * 1e6, *base * 1e6, *base / *mine);
}

} // namespace

BENCHMARK(reRootChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(updateChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(spatialIndexQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(bruteForceScan)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("\n");
    printRatio(reporter, "spatialIndexQuery", "bruteForceScan",
               "overlap query among 100,000 boxes, index against the scan (goal 10x)");
    const auto turned = reporter.best("reRootChain");
    const auto plain = reporter.best("updateChain");
    if (turned && plain)
        printf("re-rooting 1,000 bodies twice with their updates: %.1f us, the updates alone %.1f us\n", *turned * 1e6,
               *plain * 1e6);
    benchmark::Shutdown();
    return 0;
}
