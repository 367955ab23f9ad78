// The demo scene at 1280 x 720 through the Screen on the OpenGL device offscreen (Mesa's
// llvmpipe): whole frames (frames per second, presentation included) and the time of
// each frame spent in the scene update, in culling and queueing the render list, and in
// submitting the draw calls. The parts are timed from inside the frame: the tick that
// opens each frame step, and a timing render node around the demo's that queues itself
// last. The demo's camera layer culls and draws its three-dimensional scene when its turn
// to draw comes: that culling is part of the draw submission here.
// The anchor: the GL calls of one of its frames recorded and made again with nothing
// else around them (the same programs, buffers, textures, states and draws in the same
// order), each followed by the same presentation. The ratio of the best frame times,
// both measured in the same run, is printed last.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "GLWindowDevice.h"
#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zbench/Interleaved.h"
#include "zdraw/Renderer.h"
#include "zdrawopenglbench/GLCallRecording.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/RenderContext.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscenehelp/NodeBase.h"
#include "zshell/Application.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kLastPhase = 0xFFFFFF00u;

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Sums the three parts of the frames it sees.
struct PartTimes {
    Clock::time_point ticked;
    Clock::time_point scheduleStart;
    Clock::time_point scheduled;
    double update = 0.0;
    double cull = 0.0;
    double draw = 0.0;
};

class FrameStart final : public ZUtils::Implement<ZMessage::TickListener> {
public:
    explicit FrameStart(PartTimes* times) : mTimes(times) {}
    ZUtils::Result tick(ZMessage::TickBroadcaster*, uint32_t, float) override
    {
        mTimes->ticked = Clock::now();
        return ZUtils::kSuccess;
    }

private:
    PartTimes* mTimes;
};

// The render node: queues the demo's render node, then itself in the last phase, where
// everything else of the frame has been submitted.
class TimedRenderNode final
    : public ZScene::NodeBaseExt<ZUtils::Implement<ZScene::Node, ZScene::Cloneable, ZRender::Renderable>> {
public:
    TimedRenderNode(ZRender::Renderable* scene, PartTimes* times) : mScene(scene), mTimes(times) {}
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        mTimes->scheduleStart = Clock::now();
        mTimes->update += secondsBetween(mTimes->ticked, mTimes->scheduleStart);
        ZUtils::Result result = mScene->scheduleRender(context, device, profile, extra, flags);
        mTimes->scheduled = Clock::now();
        mTimes->cull += secondsBetween(mTimes->scheduleStart, mTimes->scheduled);
        context->queueRenderable(this, kLastPhase, 0, nullptr, 1, 0);
        return result;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        mTimes->draw += secondsBetween(mTimes->scheduled, Clock::now());
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZRender::Renderable> mScene;
    PartTimes* mTimes;
};

// The demo scene on the Screen, made once for both benchmarks.
struct Demo {
    ZShell::CApplication* application = nullptr;
    ZScene::CScreen* screen = nullptr;
    ZUtils::Ptr<ZDraw::GLWindowDevice> device;
    ZUtils::Ptr<ZScene::SceneContext> context;
    ZMessage::CTickBroadcaster* ticks = nullptr;
    ZUtils::Ptr<FrameStart> frameStart;
    // Where the frame's parts are summed (the render node and the tick listener hold it).
    PartTimes* times = nullptr;
};

Demo& demo()
{
    static Demo made = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Demo d;
        // The shell opens the demo database, whose configuration gives the Screen the
        // scene context.
        d.application = new ZShell::CApplication;
        ZShell::CApplication& application = *d.application;
        static const char* argv[] = {"demo_scene_bench", Z_DEMO_SCENE, "--mode=run"};
        application->setArguments(3, argv);
        d.screen = new ZScene::CScreen;
        ZScene::CScreen& screen = *d.screen;
        ZUtils::Ptr<ZScene::Node> scene;
        ZUtils::Ptr<ZRender::Renderable> sceneRenderable;
        d.device = ZUtils::make<ZDraw::GLWindowDevice>();
        if (ZUtils::failed(application->init()) || ZUtils::failed(application->processArguments()) ||
            ZUtils::failed(d.device->init(nullptr, "demo", 1280, 720, nullptr, nullptr, false)) ||
            ZUtils::failed(screen->getSceneContext(d.context.put())) ||
            ZUtils::failed(d.context->getRenderNode(scene.put())) ||
            ZUtils::failed(sceneRenderable.query(scene.get()))) {
            std::fprintf(stderr, "the demo scene or the OpenGL device is not available\n");
            std::exit(1);
        }
        d.times = new PartTimes;
        auto timed = ZUtils::make<TimedRenderNode>(sceneRenderable.get(), d.times);
        d.context->setRenderNode(timed.get());
        d.context->setExtent(1280.0f, 720.0f);
        d.frameStart = ZUtils::make<FrameStart>(d.times);
        d.ticks = new ZMessage::CTickBroadcaster;
        (*d.ticks)->addListener(d.frameStart.get(), 0, 0.0f, 0, 0);
        screen->setTargetFrameRate(0.0f);
        screen->begin(d.device.get());
        // The first frames make the device objects.
        for (int i = 0; i < 3; ++i)
            screen->frame();
        return d;
    }();
    return made;
}

void DemoSceneFrames(benchmark::State& state)
{
    Demo& d = demo();
    ZScene::CScreen& screen = *d.screen;
    PartTimes& times = *d.times;
    times = PartTimes{};
    for (auto _ : state)
        screen->frame();
    const double frames = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["update_ms"] = 1000.0 * times.update / frames;
    state.counters["cull_ms"] = 1000.0 * times.cull / frames;
    state.counters["draw_submit_ms"] = 1000.0 * times.draw / frames;
}

// The GL calls of one demo frame, made again as recorded and presented as the frame
// presents: the tightest loop that issues the frame's exact GL sequence, with nothing
// of the engine around it. The frame clears after it presents, so the recording ends
// with the clear that the next frame draws over; the replay ends the same GL state the
// device left, so the device's caches of it stay true.
void GLReplay(benchmark::State& state)
{
    Demo& d = demo();
    ZScene::CScreen& screen = *d.screen;
    GLCallRecording recording;
    recording.start();
    screen->frame();
    recording.stop();
    if (!replayable(recording, state))
        return;
    for (auto _ : state) {
        recording.replay();
        d.device->present();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["gl_calls"] = double(recording.size());
}

void twoHundredFrames(benchmark::internal::Benchmark* benchmark)
{
    realTimeInMilliseconds(benchmark->Iterations(200));
}

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    registerInterleaved(
        3, {{"DemoSceneFrames", &DemoSceneFrames, twoHundredFrames}, {"GLReplay", &GLReplay, twoHundredFrames}});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"DemoSceneFrames", "GLReplay"}});
    Demo& d = demo();
    (*d.ticks)->removeListener(d.frameStart.get());
    (*d.screen)->end();
    d.device->shutdown();
    (*d.application)->shutdown();
    benchmark::Shutdown();
    return 0;
}
