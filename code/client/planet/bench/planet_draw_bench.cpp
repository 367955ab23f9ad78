// The planet drawn by the planet renderer at 1280 x 720 on the OpenGL device offscreen
// from a fixed camera, against a hand loop that issues the same draws of the same
// patches: the chunk shader's phase begun once, then for every visible node its matrix,
// centroid, chunk slot's height range and colour map set and its patch model drawn
// through the draw shader. Each frame is cleared and finished, so both wait for the
// same rasterisation; the planet's side adds its update (level of detail and cull),
// scheduling and per-chunk binding. Counters: frames per second, and for the planet
// the share of the frame spent in the update and the scheduling.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ColouredPlanet.h"
#include "GLFunctions.h"
#include "GLWindowDevice.h"
#include "PlanetNode.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"

namespace {

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;

struct Scene {
    ZUtils::Ptr<ZDraw::GLWindowDevice> device;
    ZScene::CScreen* screen = nullptr;
    ZStore::CDatabase* shaders = nullptr;
    std::unique_ptr<PlanetTest::ColouredPlanet> planet;
};

Scene& scene()
{
    static Scene made = [] {
        Scene s;
        s.device = ZUtils::make<ZDraw::GLWindowDevice>();
        if (ZUtils::failed(s.device->init(nullptr, "planet bench", kWidth, kHeight, nullptr, nullptr, false))) {
            std::fprintf(stderr, "no OpenGL device\n");
            std::exit(1);
        }
        s.screen = new ZScene::CScreen;
        (*s.screen)->begin(s.device.get());
        s.shaders = new ZStore::CDatabase("file://" Z_PLANET_CHUNK_PROFILE, ZStore::ReadOnly);
        s.planet = std::make_unique<PlanetTest::ColouredPlanet>(s.device.get(), kWidth, kHeight);
        if (!s.planet->profile || !s.planet->load()) {
            std::fprintf(stderr, "the planet did not load\n");
            std::exit(1);
        }
        return s;
    }();
    return made;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void PlanetRenderer(benchmark::State& state)
{
    Scene& s = scene();
    PlanetTest::ColouredPlanet& p = *s.planet;
    double updating = 0.0, total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        p.update();
        p.applyCamera();
        // The scheduling alone: the planet's cull and its renderers queued.
        p.planet->scheduleRender(p.context.get(), s.device.get(), p.profile.get(), nullptr, 0);
        p.context->resetQueuedCount();
        const auto scheduled = std::chrono::steady_clock::now();
        s.device->clear(ZDraw::kClearAll);
        p.context->render(p.planet.get());
        ZDraw::gl.glFinish();
        const auto end = std::chrono::steady_clock::now();
        updating += seconds(scheduled - start);
        total += seconds(end - start);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["update_and_schedule_share"] = total > 0.0 ? updating / total : 0.0;
}

void HandLoop(benchmark::State& state)
{
    Scene& s = scene();
    PlanetTest::ColouredPlanet& p = *s.planet;
    ZDraw::Renderer* device = s.device.get();
    const auto& visible = p.planet->visibleNodes(p.view.get());
    const uint32_t colourMap = [] {
        ZUtils::CSymbolManager symbols;
        return symbols->intern("colormap");
    }();
    // The colour map of each chunk slot, as the renderer binds it.
    std::vector<ZUtils::Ptr<ZDraw::Sampler>> samplers(visible.size());
    for (size_t slot = 0; slot < visible.size(); ++slot) {
        HV::ChunkRuntime* runtime = visible[slot].empty() ? nullptr : p.planet->getSlotRuntime(uint32_t(slot), 0);
        ZUtils::Ptr<HV::Texture> map;
        if (runtime &&
            ZUtils::succeeded(HV::getSourceAssetData(runtime, HV::kChunkMapsCategory, HV::kColourMapKey, map.put())))
            map->getDrawSampler(samplers[slot].put());
    }
    uint32_t phase = 0;
    {
        ZUtils::Ptr<ZUtils::UInt32Collector> phases;
        p.shaderClass->getPhases(p.context.get(), device, p.profile.get(), phases.put());
        if (phases)
            phases->next(1, &phase, nullptr);
    }
    // The planet stands at the origin unrotated: its world matrix is the identity.
    const ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    uint32_t drawn = 0;
    for (auto _ : state) {
        device->clear(ZDraw::kClearAll);
        ZUtils::Ptr<ZDraw::Shader> drawShader;
        ZUtils::Ptr<ZUtils::Unknown> phaseState;
        bool rebuilt = false;
        p.shaderClass->beginPhase(p.context.get(), device, p.profile.get(), phase, drawShader.put(), phaseState.put(),
                                  rebuilt);
        drawn = 0;
        for (size_t slot = 0; slot < visible.size(); ++slot) {
            if (visible[slot].empty())
                continue;
            drawShader->setSampler(colourMap, 0, samplers[slot].get());
            device->setState(HV::kHeightRangeState, 0, ZMath::Vec4f(0.0f));
            for (HV::PlanetNode* node : visible[slot]) {
                if (!node->drawModel())
                    continue;
                device->setState(ZDraw::StateWorldMatrix, 0, node->makeNodeMatrix(world));
                device->setState(HV::kNodeCentroidState, 0, node->centroid());
                drawShader->renderModel(node->drawModel(), 0);
                ++drawn;
            }
        }
        p.shaderClass->endPhase(p.context.get(), device, p.profile.get(), phase, phaseState.get());
        ZDraw::gl.glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["patches"] = double(drawn);
}

BENCHMARK(PlanetRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HandLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
