// The test's coloured planet at 1280 x 720 on the OpenGL device offscreen, drawn with
// its ocean (the wave maps made each frame, one face of the environment map drawn
// each frame with the planet's atmosphere over its sun, and the sea over every visible
// chunk) and its atmosphere's full-screen pass, against the same planet drawn alone:
// the same update, camera, clear and planet renderer, each frame finished; the ocean
// alone shows its share. The planet's profile is compiled under the main profile's
// name, for which the ocean draws, with the ocean's environment-map profile.
// Counter: frames per second (goal: both at least 20 on 8 cores). WaveMaps times the
// ocean's wave maps alone at the default wave detail (1) and the lowest (0), one
// frame's layers drawn and finished (all four, or the first only, as the ocean draws
// them for its sea); its counter is the quickest frame's milliseconds, which the other
// work on the machine disturbs least. The three planet frames run in turns; the frame
// times with the ocean over the planet's alone are printed at the end.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "ColouredPlanet.h"
#include "GLFunctions.h"
#include "GLWindowDevice.h"
#include "MainPlanetProfile.h"
#include "OceanRendererImpl.h"
#include "OceanWaveMaps.h"
#include "planet/Atmosphere.h"
#include "planet/OceanRenderer.h"
#include "stars/StarField.h"
#include "zbench/BestTimeReporter.h"
#include "zbench/Interleaved.h"
#include "zscene/Screen.h"
#include "zscene/Transform.h"
#include "zstore/DatabaseManager.h"

namespace {

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;

struct Scene {
    ZUtils::Ptr<ZDraw::GLWindowDevice> device;
    ZScene::CScreen* screen = nullptr;
    std::unique_ptr<PlanetTest::MainPlanetProfile> main;
    std::unique_ptr<PlanetTest::ColouredPlanet> planet;
    ZUtils::Ptr<HV::OceanRenderer> ocean{HV::kOceanRendererClass};
    ZUtils::Ptr<HV::Atmosphere> atmosphere{HV::kAtmosphereClass};
    // The planet's parent transform, where the environment map places its viewpoint,
    // and its sun, far along +x.
    ZScene::CTransform parent;
    ZScene::CTransform sunPlace;
    HV::CStar sun;
    // The scene the atmosphere lies over: one black texel.
    ZUtils::Ptr<ZDraw::RenderTexture> black;
    ZUtils::Ptr<ZDraw::Sampler> scene;
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

Scene& scene()
{
    static Scene made = [] {
        Scene s;
        s.device = ZUtils::make<ZDraw::GLWindowDevice>();
        if (ZUtils::failed(s.device->init(nullptr, "ocean bench", kWidth, kHeight, nullptr, nullptr, false)))
            fail("no OpenGL device");
        s.screen = new ZScene::CScreen;
        (*s.screen)->begin(s.device.get());
        char folder[] = "/tmp/planet-ocean-bench-XXXXXX";
        if (!mkdtemp(folder))
            fail("no folder for the profile");
        s.main = std::make_unique<PlanetTest::MainPlanetProfile>(folder);
        std::filesystem::remove_all(folder);
        if (!s.main->profile || !s.main->environment)
            fail("the profiles did not compile");
        s.planet = std::make_unique<PlanetTest::ColouredPlanet>(s.device.get(), kWidth, kHeight);
        s.planet->profile = s.main->profile;
        s.planet->context->setShaderProfile(s.main->profile.get());
        ZUtils::Ptr<ZRender::Shader> sea = ZStore::findNamedObject<ZRender::Shader>("planet-ocean");
        ZUtils::Ptr<ZRender::Shader> sky = ZStore::findNamedObject<ZRender::Shader>("planet-atmosphere");
        if (!s.ocean || !s.atmosphere || !sea || !sky)
            fail("no ocean or atmosphere");
        s.ocean->setOceanShaders(sea.get(), sea.get());
        s.planet->planet->addGlobalRenderer(s.ocean.get());
        s.atmosphere->setShader(sky.get());
        s.atmosphere->setEnabled(true);
        s.planet->planet->setAtmosphere(s.atmosphere.get());
        ZUtils::Ptr<ZScene::Node> planetNode, parentNode, sunNode, sunPlaceNode;
        if (!s.sun || ZUtils::failed(planetNode.query(static_cast<HV::Planet*>(s.planet->planet.get()))) ||
            ZUtils::failed(parentNode.query(s.parent.get())) || ZUtils::failed(sunNode.query(s.sun.get())) ||
            ZUtils::failed(sunPlaceNode.query(s.sunPlace.get())))
            fail("no sun or transforms");
        planetNode->setInput(ZScene::kAttrWorldMatrix, 0, parentNode.get(), ZScene::kAttrWorldMatrix, 0);
        s.sunPlace->setPosition(ZMath::Vec3<float>(1.0e6f, 0.0f, 0.0f));
        ZScene::UpdateState placed;
        sunPlaceNode->update(nullptr, placed, 0);
        sunNode->setInput(ZScene::kAttrWorldMatrix, 0, sunPlaceNode.get(), ZScene::kAttrWorldMatrix, 0);
        s.planet->planet->setSun(s.sun.get());
        ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        s.device->createTexture(rgba.get(), 0, 1, 1, 1, s.black.put());
        ZUtils::Ptr<ZImageTools::Image> texel;
        s.black->lockLevel(0, texel.put());
        rgba->writePixel(texel.get(), 0, 0, {0, 0, 0, 1});
        s.black->unlockLevel(0, true);
        s.device->createSampler(s.scene.put());
        s.scene->setTexture(s.black.get());
        if (!s.planet->load())
            fail("the planet did not load");
        return s;
    }();
    return made;
}

// One frame of the planet: its update, the camera, the clear and its renderers.
void drawPlanet(Scene& s, int32_t frame)
{
    PlanetTest::ColouredPlanet& p = *s.planet;
    p.context->setUserValue(frame);
    p.update();
    p.applyCamera();
    s.device->clear(ZDraw::kClearAll);
    p.context->render(p.planet.get());
}

void PlanetAlone(benchmark::State& state)
{
    Scene& s = scene();
    s.ocean->setEnabled(false);
    int32_t frame = 0;
    for (auto _ : state) {
        drawPlanet(s, ++frame);
        ZDraw::gl.glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The ocean's share: the planet with its ocean, without the atmosphere.
void PlanetWithOcean(benchmark::State& state)
{
    Scene& s = scene();
    s.ocean->setEnabled(true);
    int32_t frame = 0;
    for (auto _ : state) {
        drawPlanet(s, ++frame);
        ZDraw::gl.glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void PlanetWithAtmosphereAndOcean(benchmark::State& state)
{
    Scene& s = scene();
    PlanetTest::ColouredPlanet& p = *s.planet;
    s.ocean->setEnabled(true);
    int32_t frame = 0;
    for (auto _ : state) {
        drawPlanet(s, ++frame);
        s.atmosphere->renderWithSceneMaps(p.planet.get(), s.device.get(), p.context.get(), p.profile.get(),
                                          s.scene.get(), s.scene.get());
        ZDraw::gl.glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void WaveMaps(benchmark::State& state)
{
    Scene& s = scene();
    PlanetTest::ColouredPlanet& p = *s.planet;
    HV::OceanWaveMaps maps;
    maps.initialise();
    maps.setDetailMode(uint32_t(state.range(0)));
    maps.setDrawnLayers(uint32_t(state.range(1)));
    const float radius = p.planet->getRadius();
    const ZMath::Vec3<float> camera(0.0f, 0.0f, radius + 1000.0f);
    double quickest = 1.0e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (ZUtils::failed(maps.update(camera, radius, s.device.get(), p.context.get(), p.profile.get())))
            state.SkipWithError("the wave maps were not drawn");
        ZDraw::gl.glFinish();
        quickest = std::min(
            quickest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["quickest_ms"] = quickest;
}

} // namespace

int main(int argc, char** argv)
{
    registerInterleaved(3, {{"PlanetAlone", &PlanetAlone, realTimeInMilliseconds},
                            {"PlanetWithOcean", &PlanetWithOcean, realTimeInMilliseconds},
                            {"PlanetWithAtmosphereAndOcean", &PlanetWithAtmosphereAndOcean, realTimeInMilliseconds}});
    benchmark::RegisterBenchmark("WaveMaps", &WaveMaps)
        ->Args({1, HV::OceanWaveMaps::kLayers})
        ->Args({1, HV::OceanRendererImpl::kSeaNormalLayers})
        ->Args({0, HV::OceanWaveMaps::kLayers})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return runWithRatios(argc, argv,
                         {{"PlanetWithOcean", "PlanetAlone"}, {"PlanetWithAtmosphereAndOcean", "PlanetAlone"}});
}
