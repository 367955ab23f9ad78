// The demo planet at 1280 x 720 on the OpenGL device offscreen (Mesa's llvmpipe; run
// with SDL_VIDEODRIVER=offscreen), with its clips served on 127.0.0.1 and an empty clip
// cache in a temporary root:
//   FirstDrawnFrame  the time from opening the demo (the chunk server started, the
//                    device and the planet made) to the first frame that draws the
//                    planet, with the cache cold (once: a process has one cold cache
//                    and reads its chunk-server setting once, so later repetitions
//                    keep the demo of the first and report nothing);
//   Descent          the whole descent from orbit to the surface in 150 frames;
//                    counter "fps";
//   DescentAgain     the same descent once more, the chunks it draws now made, with
//                    the atmosphere and the sea (WithAtmosphereAndSea) and without them,
//                    the planet drawn straight onto the window (Bare); counter "fps";
//   ClearAndPresent  the anchor: the same device clearing its window and presenting,
//                    the least any frame costs; counter "fps".
// Every frame is finished (glFinish) before the next, so both wait for the rasteriser.
// At the end the frames a second of each descent are printed with their ratio to the
// anchor's (the best repetition of each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "FrameBench.h"
#include "demoplanet/Demo.h"
#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"

namespace {

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;
constexpr uint32_t kDescentFrames = 150;
constexpr uint32_t kReadyLimit = 5000;

struct Bench {
    std::unique_ptr<FrameBench::ColdRoot> root;
    std::unique_ptr<DemoPlanet::Demo> demo;
    bool ready = false;
    // Closes the demo while the engine's libraries are all there.
    void close()
    {
        demo.reset();
        root.reset();
    }
};

Bench& bench()
{
    static Bench made;
    return made;
}

void FirstDrawnFrame(benchmark::State& state)
{
    Bench& b = bench();
    if (b.demo) {
        state.SkipWithError("measured in the first repetition only: the cache is cold once a process");
        return;
    }
    for (auto _ : state) {
        b.root = std::make_unique<FrameBench::ColdRoot>("demoplanet-bench");
        if (!b.root->made()) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        b.demo = std::make_unique<DemoPlanet::Demo>(
            DemoPlanet::DemoSettings{Z_DEMO_PLANET_FOLDER "/clips", (b.root->path() / "access.log").string(),
                                     Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", kWidth, kHeight});
        std::string problem;
        if (!b.demo->open(&problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        b.ready = b.demo->waitUntilReady(kReadyLimit);
        if (!b.ready) {
            state.SkipWithError("the planet did not load");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The descent's frames, with or without the atmosphere and the sea.
void descend(benchmark::State& state, bool atmosphereAndSea)
{
    Bench& b = bench();
    if (!b.ready) {
        state.SkipWithError("no demo");
        return;
    }
    b.demo->view().drawAtmosphereAndSea(atmosphereAndSea);
    for (auto _ : state)
        for (uint32_t frame = 0; frame < kDescentFrames; ++frame) {
            b.demo->frame(float(frame) / float(kDescentFrames - 1));
            FrameBench::finish();
        }
    b.demo->view().drawAtmosphereAndSea(true);
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()) * kDescentFrames, benchmark::Counter::kIsRate);
}

void Descent(benchmark::State& state)
{
    descend(state, true);
}

void DescentAgain(benchmark::State& state)
{
    descend(state, state.range(0) != 0);
}

void ClearAndPresent(benchmark::State& state)
{
    Bench& b = bench();
    if (!b.ready) {
        state.SkipWithError("no demo");
        return;
    }
    ZDraw::Renderer* device = b.demo->device();
    for (auto _ : state)
        FrameBench::clearAndPresent(device);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Frames a second of each descent (the best repetition) beside the anchor's, and the
// ratio of their frame times.
void printRates(const BestTimeReporter& reporter)
{
    const auto anchor = reporter.best("ClearAndPresent");
    if (!anchor)
        return;
    std::printf("\nFrames a second (best repetition), and the frame time against clearing and presenting "
                "(%.1f fps):\n",
                1.0 / *anchor);
    for (const char* name : {"Descent", "DescentAgain/WithAtmosphereAndSea:1", "DescentAgain/WithAtmosphereAndSea:0"}) {
        const auto descent = reporter.best(std::string(name) + "/iterations:1/real_time");
        if (!descent)
            continue;
        const double frame = *descent / kDescentFrames;
        std::printf("  %-36s %6.1f fps, ratio %.2f\n", name, 1.0 / frame, frame / *anchor);
    }
}

} // namespace

BENCHMARK(FirstDrawnFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Descent)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DescentAgain)
    ->ArgName("WithAtmosphereAndSea")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ClearAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench().close();
    printRates(reporter);
    benchmark::Shutdown();
    return 0;
}
