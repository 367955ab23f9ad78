// The planet drawn by the planet renderer at 1280 x 720 on the OpenGL device offscreen
// from a fixed camera, against the GL calls of one of its frames recorded and made
// again with nothing else around them (the same program, buffers, textures, states
// and draws in the same order). Each frame is finished, so both wait for the same
// rasterisation; the planet's side adds its update (level of detail and cull),
// scheduling, per-chunk binding and the draw device. Prints the planet's frame time
// as a multiple of the replay's, both measured in the same run.
// Counters: frames per second; for the planet the share of the frame spent in the
// update and the scheduling; for the replay the GL calls of a frame; for both how many
// pixels of the last frame differ from the planet's first (0: the same picture).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ColouredPlanet.h"
#include "GLFunctions.h"
#include "GLWindowDevice.h"
#include "zbench/BestTimeReporter.h"
#include "zbench/Interleaved.h"
#include "zdrawopenglbench/GLCallRecording.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"

namespace {

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;

// The frame's pixels, RGBA.
std::vector<uint8_t> framePixels()
{
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    ZDraw::gl.glReadPixels(0, 0, GLsizei(kWidth), GLsizei(kHeight), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// How many pixels differ by more than a step in some channel.
double differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > 1) {
                ++count;
                break;
            }
    return double(count);
}

struct Scene {
    ZUtils::Ptr<ZDraw::GLWindowDevice> device;
    ZScene::CScreen* screen = nullptr;
    ZStore::CDatabase* shaders = nullptr;
    std::unique_ptr<PlanetTest::ColouredPlanet> planet;
    // The planet's first frame once loaded: both sides' last frames are compared to it.
    std::vector<uint8_t> reference;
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
        s.planet->frame();
        ZDraw::gl.glFinish();
        s.reference = framePixels();
        return s;
    }();
    return made;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The root the context renders: the planet, timing its scheduling, which runs only
// inside the context's render (queueing is refused outside it).
class TimedRoot final : public ZUtils::Implement<ZRender::Renderable> {
public:
    explicit TimedRoot(ZRender::Renderable* planet) : mPlanet(planet) {}

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        const auto start = std::chrono::steady_clock::now();
        const ZUtils::Result result = mPlanet->scheduleRender(context, device, profile, extra, flags);
        scheduling += seconds(std::chrono::steady_clock::now() - start);
        return result;
    }
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override
    {
        return mPlanet->render(context, device, profile, phase, extra);
    }

    double scheduling = 0.0;

private:
    ZRender::Renderable* mPlanet;
};

void PlanetRenderer(benchmark::State& state)
{
    Scene& s = scene();
    PlanetTest::ColouredPlanet& p = *s.planet;
    auto root = ZUtils::make<TimedRoot>(p.planet.get());
    double updating = 0.0, total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        p.update();
        p.applyCamera();
        const auto updated = std::chrono::steady_clock::now();
        p.context->resetQueuedCount();
        s.device->clear(ZDraw::kClearAll);
        p.context->render(root.get());
        ZDraw::gl.glFinish();
        const auto end = std::chrono::steady_clock::now();
        updating += seconds(updated - start);
        total += seconds(end - start);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["update_and_schedule_share"] = total > 0.0 ? (updating + root->scheduling) / total : 0.0;
    state.counters["pixels_unlike_planet"] = differingPixels(s.reference, framePixels());
}

// The GL calls of one planet frame (its update, scheduling, clear and renderers), made
// again as recorded: the tightest loop that issues the renderer's exact GL sequence,
// with nothing of the engine around it.
void GLReplay(benchmark::State& state)
{
    Scene& s = scene();
    PlanetTest::ColouredPlanet& p = *s.planet;
    GLCallRecording recording;
    recording.start();
    p.update();
    p.applyCamera();
    p.context->resetQueuedCount();
    s.device->clear(ZDraw::kClearAll);
    p.context->render(p.planet.get());
    recording.stop();
    if (!replayable(recording, state))
        return;
    for (auto _ : state) {
        recording.replay();
        ZDraw::gl.glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["gl_calls"] = double(recording.size());
    state.counters["pixels_unlike_planet"] = differingPixels(s.reference, framePixels());
}

} // namespace

int main(int argc, char** argv)
{
    registerInterleaved(3, {{"PlanetRenderer", &PlanetRenderer, realTimeInMilliseconds},
                            {"GLReplay", &GLReplay, realTimeInMilliseconds}});
    return runWithRatios(argc, argv, {{"PlanetRenderer", "GLReplay"}});
}
