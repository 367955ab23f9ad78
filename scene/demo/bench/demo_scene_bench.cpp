// The demo scene at 1280 x 720 through the Screen on the OpenGL device offscreen (Mesa's
// llvmpipe): whole frames (frames per second, presentation included) and the time of
// each frame spent in the scene update, in culling and queueing the render list, and in
// submitting the draw calls. The parts are timed from inside the frame: the tick that
// opens each frame step, and a timing render node around the demo's that queues itself
// last. The demo's camera layer culls and draws its three-dimensional scene when its turn
// to draw comes: that culling is part of the draw submission here.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>

#include "zdraw/Renderer.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/RenderContext.h"
#include "zscenehelp/NodeBase.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "zshell/Application.h"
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

void DemoSceneFrames(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The shell opens the demo database, whose configuration gives the Screen the scene
    // context; the run mode's driver choice gives the OpenGL device.
    ZShell::CApplication application;
    const char* argv[] = {"demo_scene_bench", Z_DEMO_SCENE, "--mode=run"};
    application->setArguments(3, argv);
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> context;
    ZUtils::Ptr<ZScene::Node> scene;
    ZUtils::Ptr<ZRender::Renderable> sceneRenderable;
    ZUtils::Ptr<ZDraw::Renderer> device(ZUtils::UUID::literal("{8F4C6181-0242-11D9-B416-00A0C9302C7B}"));
    if (ZUtils::failed(application->init()) || ZUtils::failed(application->processArguments()) || !device ||
        ZUtils::failed(device->init(nullptr, "demo", 1280, 720, nullptr, nullptr, false)) ||
        ZUtils::failed(screen->getSceneContext(context.put())) || ZUtils::failed(context->getRenderNode(scene.put())) ||
        ZUtils::failed(sceneRenderable.query(scene.get()))) {
        state.SkipWithError("the demo scene or the OpenGL device is not available");
        return;
    }
    PartTimes times;
    auto timed = ZUtils::make<TimedRenderNode>(sceneRenderable.get(), &times);
    context->setRenderNode(timed.get());
    context->setExtent(1280.0f, 720.0f);
    auto frameStart = ZUtils::make<FrameStart>(&times);
    ZMessage::CTickBroadcaster ticks;
    ticks->addListener(frameStart.get(), 0, 0.0f, 0, 0);
    screen->setTargetFrameRate(0.0f);
    screen->begin(device.get());
    // The first frames make the device objects.
    for (int i = 0; i < 3; ++i)
        screen->frame();
    times = PartTimes{};
    for (auto _ : state)
        screen->frame();
    ticks->removeListener(frameStart.get());
    const double frames = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["update_ms"] = 1000.0 * times.update / frames;
    state.counters["cull_ms"] = 1000.0 * times.cull / frames;
    state.counters["draw_submit_ms"] = 1000.0 * times.draw / frames;
    screen->end();
    device->shutdown();
    application->shutdown();
}

} // namespace

BENCHMARK(DemoSceneFrames)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3)->UseRealTime();

BENCHMARK_MAIN();
