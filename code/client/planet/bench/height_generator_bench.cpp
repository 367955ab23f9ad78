// The fractal heights of one level-0 chunk (512 x 512 texels) made by the height
// generator, against a plain loop doing the same arithmetic over the same two base faces
// and planes into a reused 16-bit buffer: the faults alone and with the coherent noise
// mixed in (as the planet makes them), for the demo planet's plane count and the
// planet's default. Beside them, the normal map of such a chunk made by the normal map
// maker on the OpenGL device (the data creators' compiled profile; offscreen unless
// SDL_VIDEODRIVER says otherwise), read back so that the drawing is done.
#include <benchmark/benchmark.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "ChunkRuntimeImpl.h"
#include "CoherentNoiseGeneratorImpl.h"
#include "GLWindowDevice.h"
#include "HeightGenerator.h"
#include "NormalMapMaker.h"
#include "PlanetImpl.h"
#include "ReadyAsset.h"
#include "planet/FixedSymbols.h"
#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zmath/Scalar.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "zsys23.h"

namespace {

constexpr uint32_t kExtent = 512;

// The base noise with it: faults and noise weigh about half each.
constexpr float kNoiseFrequency = 2.3f, kNoiseAmplitude = 1.0f, kNoiseHeightRange = 250000.0f;

// Runs a task in place, dropping its result.
class InPlaceContext : public HV::TaskContext {
public:
    bool isCancelled() override { return false; }
    ZUtils::Result wait(HV::TaskHandle*) override { return ZUtils::kFailure; }
    ZUtils::Result getResult(ZUtils::Unknown**) override { return ZUtils::kFailure; }
    ZUtils::Result setResult(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    bool isWaiting() override { return false; }
};

ZUtils::Ptr<HV::PlanetImpl> makePlanet(uint32_t planes, bool noise)
{
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    planet->setFractalHeight(true);
    planet->setFractalSeed(17);
    planet->setFractalIterations(planes);
    if (noise) {
        planet->setFractalBaseNoiseFrequency(kNoiseFrequency);
        planet->setFractalBaseNoiseAmplitude(kNoiseAmplitude);
        planet->setFractalBaseNoiseHeightRange(kNoiseHeightRange);
    }
    planet->buildRootNodes();
    return planet;
}

// Arguments: the plane count, and 1 to mix the noise in.
void BM_HeightGenerator(benchmark::State& state)
{
    auto planet = makePlanet(uint32_t(state.range(0)), state.range(1) != 0);
    auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), HV::ChunkKey{0, 0, 0, 0}, 0u, nullptr);
    const ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatR16);
    for (auto _ : state) {
        // Making it registers it with the application and the message service: not timed.
        state.PauseTiming();
        auto generator =
            ZUtils::make<HV::HeightGenerator>(planet.get(), planet->getFractalPlanes(), kExtent, kExtent, format.get(),
                                              chunk.get(), &HV::CoherentNoiseGeneratorImpl::evaluate);
        state.ResumeTiming();
        generator->prepareImage();
        InPlaceContext context;
        benchmark::DoNotOptimize(generator->run(&context));
    }
}

// The same directions, fault shares and noise, written straight into a buffer.
void BM_PlainHeightLoop(benchmark::State& state)
{
    const bool noise = state.range(1) != 0;
    auto planet = makePlanet(uint32_t(state.range(0)), noise);
    // Each plane's normal and its point nearest the centre (the normal times the offset).
    struct Plane {
        float nx, ny, nz, px, py, pz;
    };
    std::vector<Plane> planes;
    for (const ZMath::Vec4f& n : planet->getFractalPlanes())
        planes.push_back({n.x, n.y, n.z, n.x * n.w, n.y * n.w, n.z * n.w});
    // Each face's corner 0, its edges in the group's square and on the sphere, and the
    // reciprocals of the barycentric denominators.
    struct Face {
        float ox, oy, e1x, e1y, e2x, e2y, inverseT, inverseS;
        float cx, cy, cz, t1x, t1y, t1z, t2x, t2y, t2z;
    } faces[2];
    ZMath::Vec4f firstLines[3];
    for (int i = 0; i < 2; ++i) {
        ZMath::Vec4f corners[3], lines[3];
        ZMath::Vec2<float> p[3];
        planet->locateBaseFace(0, {0.5f, i == 0 ? 0.0f : 1.0f}, corners, p, lines, nullptr);
        if (i == 0)
            std::copy(lines, lines + 3, firstLines);
        Face& f = faces[i];
        f.ox = p[0].x, f.oy = p[0].y;
        f.e1x = p[1].x - p[0].x, f.e1y = p[1].y - p[0].y, f.e2x = p[2].x - p[0].x, f.e2y = p[2].y - p[0].y;
        f.inverseT = 1.0f / (f.e1y * f.e2x - f.e1x * f.e2y);
        f.inverseS = 1.0f / (f.e2x * f.e1y - f.e2y * f.e1x);
        f.cx = corners[0].x, f.cy = corners[0].y, f.cz = corners[0].z;
        f.t1x = corners[1].x - f.cx, f.t1y = corners[1].y - f.cy, f.t1z = corners[1].z - f.cz;
        f.t2x = corners[2].x - f.cx, f.t2y = corners[2].y - f.cy, f.t2z = corners[2].z - f.cz;
    }
    float faultWeight = 1.0f, noiseWeight = 0.0f;
    if (noise) {
        float minimum = 0.0f, maximum = 0.0f;
        planet->getDisplacementRange(&minimum, &maximum);
        const float displacement = maximum - minimum, reach = 2.0f * kNoiseHeightRange * kNoiseAmplitude;
        faultWeight = displacement / (displacement + reach);
        noiseWeight = reach / (displacement + reach);
    }
    const uint32_t seed = planet->getFractalSeed();
    const float perPlane = planes.empty() ? 0.0f : 1.0f / float(planes.size());
    std::vector<uint16_t> heights(size_t(kExtent) * kExtent);
    const float step = 1.0f / float(kExtent - 1);
    for (auto _ : state) {
        for (uint32_t y = 0; y < kExtent; ++y) {
            uint16_t* row = heights.data() + size_t(y) * kExtent;
            const float v = float(y) * step;
            for (uint32_t x = 0; x < kExtent; ++x) {
                const float u = float(x) * step;
                const Face* face = &faces[0];
                for (const ZMath::Vec4f& line : firstLines)
                    if (line.x * u + line.y * v + line.z > 0.0f)
                        face = &faces[1];
                const float px = u - face->ox, py = v - face->oy;
                const float t = (px * face->e1y - py * face->e1x) * face->inverseT;
                const float s = (py * face->e2x - px * face->e2y) * face->inverseS;
                float dx = face->cx + s * face->t1x + t * face->t2x;
                float dy = face->cy + s * face->t1y + t * face->t2y;
                float dz = face->cz + s * face->t1z + t * face->t2z;
                const float squared = dx * dx + dy * dy + dz * dz;
                const float estimate = ZMath::fastInvSqrtf(squared);
                const float scale = estimate * (1.5f - 0.5f * squared * estimate * estimate);
                dx *= scale;
                dy *= scale;
                dz *= scale;
                int count = 0;
                for (const Plane& n : planes)
                    count += (dx - n.px) * n.nx + (dy - n.py) * n.ny + (dz - n.pz) * n.nz > 0.0f ? 1 : -1;
                float value = float(count) * perPlane * faultWeight;
                if (noise) {
                    const ZMath::Vec4f at(dx * kNoiseFrequency, dy * kNoiseFrequency, dz * kNoiseFrequency, 0.0f);
                    const float n = HV::CoherentNoiseGeneratorImpl::evaluate(at, 7, seed);
                    value += kNoiseAmplitude * (n - 0.5f) * 0.75f * noiseWeight;
                }
                row[x] = uint16_t(lroundf((value + 1.0f) * 0.5f * 65535.0f));
            }
        }
        benchmark::DoNotOptimize(heights.data());
        benchmark::ClobberMemory();
    }
}

// The OpenGL device, the Screen on it and the data creators' profile, made once.
struct Device {
    ZUtils::Ptr<ZDraw::GLWindowDevice> device;
    ZScene::CScreen* screen = nullptr;
    ZStore::CDatabase* profile = nullptr;
};

Device& device()
{
    static Device made = [] {
        Device d;
        d.device = ZUtils::make<ZDraw::GLWindowDevice>();
        if (ZUtils::failed(d.device->init(nullptr, "normal map bench", 64, 64, nullptr, nullptr, false))) {
            fprintf(stderr, "no OpenGL device\n");
            exit(1);
        }
        d.screen = new ZScene::CScreen;
        (*d.screen)->begin(d.device.get());
        d.profile = new ZStore::CDatabase("file://" Z_PLANET_DATACREATORS_PROFILE, ZStore::ReadOnly);
        return d;
    }();
    return made;
}

void BM_NormalMapMaker(benchmark::State& state)
{
    Device& d = device();
    auto planet = makePlanet(16, false);
    ZUtils::Ptr<HV::Texture> heights(HV::kVideoRenderTextureClass);
    const ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    heights->initialise(kExtent, kExtent, rgba.get());
    ZUtils::Ptr<ZImageTools::Image> texels;
    heights->lock(texels.put());
    for (uint32_t y = 0; y < kExtent; ++y)
        for (uint32_t x = 0; x < kExtent; ++x)
            texels->getData()[y * texels->getPitch() + x * 4] = uint8_t((x + y) & 0xFF);
    heights->unlock(texels.get());
    ZUtils::Ptr<HV::NormalMapMakerAsset> maker(HV::kNormalMapMakerAssetClass);
    ZUtils::Ptr<ZImageTools::Image> readBack;
    rgba->createImage(kExtent, kExtent, readBack.put());
    for (auto _ : state) {
        state.PauseTiming();
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), HV::ChunkKey{0, 0, 0, 0}, 0u, nullptr);
        chunk->addAsset(HV::kChunkMapsCategory, HV::kHeightMapKey, ZUtils::make<HV::ReadyAsset>(heights.get()).get());
        maker->makeAsset(static_cast<HV::AssetLibrary*>(chunk.get()));
        ZUtils::Ptr<HV::AssetHandle> asset;
        chunk->getAsset(HV::kChunkMapsCategory, HV::kNormalMapKey, asset.put());
        state.ResumeTiming();
        ZUtils::Ptr<HV::TaskHandle> task;
        asset->getTaskHandle(task.put());
        while (task && task->getStatus() == HV::kTaskNotFinished)
            ZIF_PollTasks();
        ZUtils::Ptr<ZUtils::Unknown> data;
        ZUtils::Ptr<HV::Texture> normals;
        if (ZUtils::failed(asset->getData(data.put())) || ZUtils::failed(normals.query(data.get()))) {
            state.SkipWithError("no normal map");
            break;
        }
        normals->readBack(readBack.get());
    }
    (void)d;
}

// The demo planet's plane count and the planet's default, each without and with noise.
void heightArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"planes", "noise"});
    for (int64_t planes : {64, 1000})
        for (int64_t noise : {0, 1})
            benchmark->Args({planes, noise});
}

BENCHMARK(BM_HeightGenerator)->Apply(heightArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainHeightLoop)->Apply(heightArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalMapMaker)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(BestTimeReporter::pairsOver(
        "BM_HeightGenerator", "BM_PlainHeightLoop",
        {"/planes:64/noise:0", "/planes:64/noise:1", "/planes:1000/noise:0", "/planes:1000/noise:1"}));
    if (const auto normals = reporter.best("BM_NormalMapMaker"))
        printf("BM_NormalMapMaker (one 512 x 512 chunk on the GPU, read back): %.2f ms\n", *normals * 1000.0);
    benchmark::Shutdown();
    return 0;
}
