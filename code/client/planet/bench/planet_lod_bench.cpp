// The level-of-detail update of a planet flown round along a fixed path, against a
// plain quadtree split and merge over the same twenty faces with the same wish for
// detail, in one run. Chunks load at once (the runtimes' maps are always ready), so
// the time is the tree's own work and the making of its nodes. The detail wanted is
// scaled so that from about 100 to 10,000 chunks are alive; the counters give the live
// chunks and the time per chunk.
//
// Two paths, each twice round the planet on a tilted circle, down from 0.5 radii to
// 0.0005 and back. The flight moves the camera a fixed share of its altitude each
// frame, as a camera flown over a planet moves: the detail near it changes a little
// every frame. The jumps go round in 64 frames of 11 degrees each, a step of up to 400
// altitudes: the detail near the camera is made anew every frame, so they measure the
// making and destroying of nodes more than their update. Every run covers whole passes
// of its path, the same frames for the tree and the quadtree, after an untimed pass.
// In that pass both count their leaves on every frame (counter "leaves": the mean);
// the program prints at the end on how many frames the two differ, so that both are
// seen to choose the same leaves. ("live_chunks" counts the tree's chunks, which
// groups of leaves share.)
//
// The tree's nodes each draw from a chunk, which a new leaf asks the planet for: its
// runtime, its height map, its renderer, the map's task and data. The quadtree asks for
// nothing. BM_ChunkRequests times that step alone: the requests the tree made on each
// frame of its untimed pass, made again of a stand-in source that answers at once, the
// runtimes given up again as the tree gave them up (so that as many are alive after
// each frame). Its time over the quadtree's is the part of the tree's ratio that the
// chunks cost, printed after the ratios with the tree's ratio less that part.
//
// Both sides make the same nodes (four at each split of a leaf without children); on
// the jumps a larger share of them is new every frame the more detail is wanted, so a
// cost per node made that the quadtree does not pay shows as a cost per chunk that
// grows. The quadtree counts the nodes it makes in its untimed pass (counter "made",
// per frame), and the program prints for the jumps the tree's time above the
// quadtree's per node made, with and without its chunk requests.
#include <benchmark/benchmark.h>

#include <math.h>

#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "../tests/LodDoubles.h"
#include "BaseShape.h"
#include "LodParameters.h"
#include "PlanetNodePool.h"
#include "PlanetNodeTree.h"
#include "planet/FixedSymbols.h"
#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"

namespace {

using Vec3f = ZMath::Vec3<float>;

// The altitude at the share t of a path, in radii.
float altitudeAt(float t)
{
    return 0.5f * powf(0.001f, 1.0f - fabsf(2.0f * t - 1.0f));
}

// The camera at an angle round the tilted circle, at an altitude.
Vec3f cameraOnCircle(float angle, float altitude)
{
    Vec3f direction(cosf(angle), 0.3f * sinf(angle), sinf(angle));
    ZMath::normalize(direction, direction);
    return direction * (1.0f + altitude);
}

// The cameras of the frames of a path.
using Path = std::vector<Vec3f>;

// Each frame's step along the circle is the same share of the altitude, chosen so that
// the path goes twice round.
Path flightPath(int frames)
{
    std::vector<double> steps(frames);
    double total = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double altitude = altitudeAt(float(i) / float(frames));
        steps[i] = altitude / (1.0 + altitude);
        total += steps[i];
    }
    Path path;
    double angle = 0.0;
    for (int i = 0; i < frames; ++i) {
        path.push_back(cameraOnCircle(float(angle), altitudeAt(float(i) / float(frames))));
        angle += steps[i] * 4.0 * M_PI / total;
    }
    return path;
}

// Equal steps along the circle.
Path jumpPath(int frames)
{
    Path path;
    for (int i = 0; i < frames; ++i) {
        const float t = float(i) / float(frames);
        path.push_back(cameraOnCircle(t * 4.0f * 3.14159265f, altitudeAt(t)));
    }
    return path;
}

enum PathKind : int64_t { kFlight, kJumps };

// The leaves on each frame of the untimed pass, by side and case ("tree/flight/12").
std::map<std::string, std::vector<size_t>> gLeaves;
// The nodes the quadtree made a frame in its untimed pass, by case ("jumps/96").
std::map<std::string, double> gMade;

std::string caseName(int64_t detail, int64_t pathKind)
{
    return std::string(pathKind == kFlight ? "flight/" : "jumps/") + std::to_string(detail);
}

// The mean of the leaves counted on the frames of the pass.
double meanOf(const std::vector<size_t>& counts)
{
    double sum = 0;
    for (size_t count : counts)
        sum += double(count);
    return counts.empty() ? 0.0 : sum / double(counts.size());
}

const Path& pathOf(int64_t kind)
{
    static const Path flight = flightPath(1024);
    static const Path jumps = jumpPath(64);
    return kind == kFlight ? flight : jumps;
}

// The minimum distance in sixteenths of the planet's radius (12 is the default 0.75):
// the larger, the more chunks the path keeps alive.
void scaleDetail(int64_t sixteenths)
{
    HV::lodParameters().minimumDistance = float(sixteenths) / 16.0f;
}

// What the tree asked for on each frame of a pass: the keys of its chunk requests, and
// how many runtimes were alive after the frame.
struct RequestFrame {
    std::vector<HV::ChunkKey> keys;
    size_t liveAfter = 0;
};
using RequestLog = std::vector<RequestFrame>;

// The tree's requests of each case's untimed pass ("jumps/96").
std::map<std::string, RequestLog> gRequests;

// Hands the tree's requests on to the stand-in source, noting their keys.
class RecordingSource final : public HV::ChunkRuntimeSource {
public:
    explicit RecordingSource(PlanetTest::ChunkSourceDouble& source) : mSource(source) {}

    ZUtils::Result getChunkRuntime(const HV::ChunkKey& key, HV::ChunkRuntime** out) override
    {
        if (log)
            log->back().keys.push_back(key);
        return mSource.getChunkRuntime(key, out);
    }
    void prefetchPlace(const HV::ChunkKey& key) const override { mSource.prefetchPlace(key); }

    RequestLog* log = nullptr;

private:
    PlanetTest::ChunkSourceDouble& mSource;
};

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
    void frame(const Vec3f& camera)
    {
        context.cameraPosition = camera;
        context.cameraWorldPosition = camera;
        tree.update();
    }

    HV::PatchTopology topology;
    HV::PlanetNodeContext context;
    HV::PlanetNodePool pool;
    PlanetTest::ChunkSourceDouble chunks{context};
    RecordingSource recorder{chunks};
    HV::PlanetNodeTree tree;
    std::vector<HV::PlanetNode*> roots;

    size_t leafCount() const
    {
        size_t count = 0;
        if (const HV::PlanetNode* first = tree.firstLeaf())
            for (const HV::PlanetNode* node = first; count == 0 || node != first; node = node->listNext)
                ++count;
        return count;
    }
};

void BM_PlanetLodUpdate(benchmark::State& state, int64_t detail, int64_t pathKind)
{
    scaleDetail(detail);
    const Path& path = pathOf(pathKind);
    LodPlanet planet;
    // The roots load in the first frames; a pass of the path grows the pool as far as
    // the path needs, so that the timed passes are those of a planet long in use.
    for (int i = 0; i < 4; ++i)
        planet.frame(path[0]);
    std::vector<size_t>& leaves = gLeaves["tree/" + caseName(detail, pathKind)];
    leaves.clear();
    RequestLog& requests = gRequests[caseName(detail, pathKind)];
    requests.clear();
    planet.recorder.log = &requests;
    planet.context.chunks = &planet.recorder;
    for (const Vec3f& camera : path) {
        requests.emplace_back();
        planet.frame(camera);
        requests.back().liveAfter = planet.chunks.liveRuntimes();
        leaves.push_back(planet.leafCount());
    }
    planet.context.chunks = &planet.chunks;
    size_t frame = 0;
    double chunks = 0;
    for (auto _ : state) {
        planet.frame(path[frame]);
        chunks += double(planet.chunks.liveRuntimes());
        frame = (frame + 1) % path.size();
    }
    const double perFrame = chunks / double(state.iterations());
    state.counters["live_chunks"] = perFrame;
    state.counters["leaves"] = meanOf(leaves);
    state.counters["per_chunk"] = benchmark::Counter(perFrame * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    scaleDetail(12);
}

// A chunk as a new leaf takes it: the runtime, and the height map's handle, task and
// data, asked for as the node asks; the renderer asked for and let go.
struct RequestedChunk {
    ZUtils::Ptr<HV::ChunkRuntime> runtime;
    ZUtils::Ptr<HV::AssetHandle> height;
};

bool request(HV::ChunkRuntimeSource& source, const HV::ChunkKey& key, RequestedChunk& out)
{
    if (ZUtils::failed(source.getChunkRuntime(key, out.runtime.put())) ||
        ZUtils::failed(out.runtime->getAsset(HV::kChunkMapsCategory, HV::kHeightMapKey, out.height.put())))
        return false;
    ZUtils::Ptr<HV::Renderer> own;
    out.runtime->getRenderer(own.put());
    ZUtils::Ptr<HV::TaskHandle> task;
    out.height->getTaskHandle(task.put());
    ZUtils::Ptr<ZUtils::Unknown> data;
    return ZUtils::succeeded(out.height->getData(data.put())) && data;
}

// The chunk requests of the tree's untimed pass of the same case, frame by frame, of a
// source of their own; the oldest requests are given up after each frame until as
// many runtimes are alive as were in the tree.
void BM_ChunkRequests(benchmark::State& state, int64_t detail, int64_t pathKind)
{
    const RequestLog& log = gRequests[caseName(detail, pathKind)];
    if (log.empty()) {
        state.SkipWithError("the tree's pass was not run");
        return;
    }
    HV::PlanetNodeContext context;
    PlanetTest::ChunkSourceDouble chunks{context};
    std::deque<RequestedChunk> held;
    const auto replay = [&](const RequestFrame& frame) {
        for (const HV::ChunkKey& key : frame.keys) {
            held.emplace_back();
            if (!request(chunks, key, held.back()))
                return false;
        }
        while (!held.empty() && chunks.liveRuntimes() > frame.liveAfter)
            held.pop_front();
        return true;
    };
    // A pass first, as for the tree: the registry and slots have grown.
    for (const RequestFrame& frame : log)
        if (!replay(frame)) {
            state.SkipWithError("a request failed");
            return;
        }
    size_t frame = 0;
    double requests = 0;
    for (auto _ : state) {
        requests += double(log[frame].keys.size());
        if (!replay(log[frame])) {
            state.SkipWithError("a request failed");
            return;
        }
        frame = (frame + 1) % log.size();
    }
    state.counters["requests"] = requests / double(state.iterations());
    state.counters["per_request"] =
        benchmark::Counter(requests, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A plain quadtree: triangles split into four when the camera asks for more detail
// than their level (the planet's own wish for detail) and merged when it asks for less,
// nothing loaded.
struct QuadNode {
    QuadNode(const Vec3f& a, const Vec3f& b, const Vec3f& c, uint32_t nodeLevel) : corners{a, b, c}, level(nodeLevel)
    {
        box.invalidate();
        for (const Vec3f& corner : corners)
            box.add(corner);
    }

    Vec3f corners[3];
    // The corners' box, made once.
    ZMath::Box3f box;
    uint32_t level;
    std::vector<QuadNode> children;

    float priority(const Vec3f& camera) const
    {
        return HV::wantedDetailLevel(HV::lodParameters(), box.distanceTo(camera), camera);
    }
    // The leaves under the node; made counts the nodes made.
    size_t update(const Vec3f& camera, size_t& made)
    {
        if (priority(camera) > float(level)) {
            if (children.empty()) {
                Vec3f m[3];
                for (int k = 0; k < 3; ++k)
                    ZMath::normalize(m[k], (corners[k] + corners[(k + 1) % 3]) * 0.5f);
                children.reserve(4);
                children.emplace_back(corners[0], m[0], m[2], level + 1);
                children.emplace_back(m[0], corners[1], m[1], level + 1);
                children.emplace_back(m[2], m[1], corners[2], level + 1);
                children.emplace_back(m[1], m[2], m[0], level + 1);
                made += 4;
            }
            size_t leaves = 0;
            for (QuadNode& child : children)
                leaves += child.update(camera, made);
            return leaves;
        }
        children.clear();
        return 1;
    }
};

void BM_PlainQuadtree(benchmark::State& state, int64_t detail, int64_t pathKind)
{
    scaleDetail(detail);
    const HV::BaseShape& shape = HV::BaseShape::shared();
    std::vector<QuadNode> roots;
    for (uint32_t face = 0; face < shape.getFaceCount(); ++face) {
        ZMath::Vec4f p[3];
        shape.getFacePositions(face, p[0], p[1], p[2]);
        Vec3f corners[3];
        for (int k = 0; k < 3; ++k)
            ZMath::normalize(corners[k], p[k].xyz());
        roots.emplace_back(corners[0], corners[1], corners[2], 0);
    }
    const Path& path = pathOf(pathKind);
    // A pass first, as for the tree: the heap has grown as far as the path needs.
    std::vector<size_t>& passLeaves = gLeaves["quadtree/" + caseName(detail, pathKind)];
    passLeaves.clear();
    size_t passMade = 0;
    for (const Vec3f& camera : path) {
        size_t count = 0;
        for (QuadNode& root : roots)
            count += root.update(camera, passMade);
        passLeaves.push_back(count);
    }
    gMade[caseName(detail, pathKind)] = double(passMade) / double(path.size());
    size_t frame = 0;
    double leaves = 0;
    size_t made = 0;
    for (auto _ : state) {
        for (QuadNode& root : roots)
            leaves += double(root.update(path[frame], made));
        frame = (frame + 1) % path.size();
    }
    state.counters["leaves"] = leaves / double(state.iterations());
    state.counters["made"] = gMade[caseName(detail, pathKind)];
    scaleDetail(12);
}

// On how many frames of each case's untimed pass the two sides' leaves differ.
void printLeafComparison()
{
    for (const auto& [name, tree] : gLeaves) {
        if (name.rfind("tree/", 0) != 0)
            continue;
        const std::string which = name.substr(5);
        const auto quad = gLeaves.find("quadtree/" + which);
        if (quad == gLeaves.end())
            continue;
        size_t differ = 0;
        for (size_t i = 0; i < tree.size(); ++i)
            differ += i >= quad->second.size() || quad->second[i] != tree[i] ? 1 : 0;
        std::printf("%s: leaves differ on %zu of %zu frames (tree %.1f, quadtree %.1f a frame)\n", which.c_str(),
                    differ, tree.size(), meanOf(tree), meanOf(quad->second));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    // Per path and detail: whole passes, enough for about half a second (a pass of the
    // flight with 10,000 live chunks takes two or three).
    struct Case {
        int64_t path;
        int64_t detail;
        int64_t passes;
    };
    const Case cases[] = {{kFlight, 4, 16}, {kFlight, 12, 8}, {kFlight, 96, 1}, {kFlight, 192, 1},
                          {kJumps, 4, 128}, {kJumps, 12, 64}, {kJumps, 96, 4},  {kJumps, 192, 1}};
    // Three rounds of every case, the tree and the quadtree side by side in each: the
    // reporter keeps the best time of each, so a slow spell of the machine during one
    // run does not decide a ratio.
    constexpr int kRounds = 3;
    BestTimeReporter::Pairs pairs;
    for (int round = 0; round < kRounds; ++round) {
        for (const Case& c : cases) {
            const std::string suffix =
                std::string(c.path == kFlight ? "/flight/" : "/jumps/") + std::to_string(c.detail);
            const int64_t frames = int64_t(pathOf(c.path).size()) * c.passes;
            benchmark::RegisterBenchmark(("BM_PlanetLodUpdate" + suffix).c_str(), BM_PlanetLodUpdate, c.detail, c.path)
                ->Iterations(frames);
            benchmark::RegisterBenchmark(("BM_PlainQuadtree" + suffix).c_str(), BM_PlainQuadtree, c.detail, c.path)
                ->Iterations(frames);
            benchmark::RegisterBenchmark(("BM_ChunkRequests" + suffix).c_str(), BM_ChunkRequests, c.detail, c.path)
                ->Iterations(frames);
            if (round == 0)
                pairs.emplace_back("BM_PlanetLodUpdate" + suffix, "BM_PlainQuadtree" + suffix);
        }
    }
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(pairs);
    BestTimeReporter::Pairs requestPairs;
    for (const auto& [measure, anchor] : pairs)
        requestPairs.emplace_back("BM_ChunkRequests" + measure.substr(measure.find('/')), anchor);
    reporter.printRatios(requestPairs);
    // What the tree's ratio is without the chunks' step.
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto tree = reporter.best(pairs[i].first);
        const auto quadtree = reporter.best(pairs[i].second);
        const auto requests = reporter.best(requestPairs[i].first);
        if (tree && quadtree && requests && *quadtree > 0)
            std::printf("%s less its chunk requests / %s: %.2f\n", pairs[i].first.c_str(), pairs[i].second.c_str(),
                        (*tree - *requests) / *quadtree);
    }
    // On the jumps, the tree's time above the quadtree's per node made, with and without
    // its requests (the flight makes few nodes: its cost is that of the leaves walked).
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first.find("/jumps/") == std::string::npos)
            continue;
        const auto tree = reporter.best(pairs[i].first);
        const auto quadtree = reporter.best(pairs[i].second);
        const auto requests = reporter.best(requestPairs[i].first);
        const double made = gMade[pairs[i].first.substr(pairs[i].first.find('/') + 1)];
        if (tree && quadtree && requests && made > 0)
            std::printf("%s above %s per node made: %.0f ns (less its chunk requests: %.0f ns; %.0f made a frame)\n",
                        pairs[i].first.c_str(), pairs[i].second.c_str(), (*tree - *quadtree) / made * 1e9,
                        (*tree - *requests - *quadtree) / made * 1e9, made);
    }
    printLeafComparison();
    benchmark::Shutdown();
    return 0;
}
