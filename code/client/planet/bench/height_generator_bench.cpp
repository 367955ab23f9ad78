// The fractal heights of one level-0 chunk (512 x 512 texels, pure faults) made by the
// height generator, against a plain loop doing the same arithmetic over the same two
// base faces and planes into a 16-bit buffer, for a few plane counts; beside them, the
// normal map of such a chunk made by the normal map maker on the OpenGL device (the
// data creators' compiled profile; offscreen unless SDL_VIDEODRIVER says otherwise),
// read back so that the drawing is done.
#include <benchmark/benchmark.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <utility>
#include <vector>

#include "ChunkRuntimeImpl.h"
#include "GLWindowDevice.h"
#include "HeightGenerator.h"
#include "NormalMapMaker.h"
#include "PlanetImpl.h"
#include "ReadyAsset.h"
#include "planet/FixedSymbols.h"
#include "zbench/BestTimeReporter.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "zsys23.h"

namespace {

constexpr uint32_t kExtent = 512;

// Runs a task in place, dropping its result.
class InPlaceContext : public HV::TaskContext {
public:
    bool isCancelled() override { return false; }
    ZUtils::Result wait(HV::TaskHandle*) override { return ZUtils::kFailure; }
    ZUtils::Result getResult(ZUtils::Unknown**) override { return ZUtils::kFailure; }
    ZUtils::Result setResult(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    bool isWaiting() override { return false; }
};

ZUtils::Ptr<HV::PlanetImpl> makePlanet(uint32_t planes)
{
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    planet->setFractalHeight(true);
    planet->setFractalSeed(17);
    planet->setFractalIterations(planes);
    planet->buildRootNodes();
    return planet;
}

void BM_HeightGenerator(benchmark::State& state)
{
    auto planet = makePlanet(uint32_t(state.range(0)));
    auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), HV::ChunkKey{0, 0, 0, 0}, 0u, nullptr);
    const ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatR16);
    for (auto _ : state) {
        // Making it registers it with the application and the message service: not timed.
        state.PauseTiming();
        auto generator = ZUtils::make<HV::HeightGenerator>(planet.get(), planet->getFractalPlanes(), kExtent, kExtent,
                                                           format.get(), chunk.get(), nullptr);
        state.ResumeTiming();
        generator->prepareImage();
        InPlaceContext context;
        benchmark::DoNotOptimize(generator->run(&context));
    }
}

// The same directions and fault shares, written straight into a buffer.
void BM_PlainFaultLoop(benchmark::State& state)
{
    auto planet = makePlanet(uint32_t(state.range(0)));
    const std::vector<ZMath::Vec4f> planes = planet->getFractalPlanes();
    struct Face {
        ZMath::Vec4f corners[3];
        ZMath::Vec2<float> positions[3];
        ZMath::Vec4f lines[3];
    } faces[2];
    planet->locateBaseFace(0, {0.5f, 0.0f}, faces[0].corners, faces[0].positions, faces[0].lines, nullptr);
    planet->locateBaseFace(0, {0.5f, 1.0f}, faces[1].corners, faces[1].positions, faces[1].lines, nullptr);
    std::vector<uint16_t> heights(size_t(kExtent) * kExtent);
    const float step = 1.0f / float(kExtent - 1);
    for (auto _ : state) {
        for (uint32_t y = 0; y < kExtent; ++y) {
            uint16_t* row = heights.data() + size_t(y) * kExtent;
            for (uint32_t x = 0; x < kExtent; ++x) {
                const float u = float(x) * step, v = float(y) * step;
                const Face* face = &faces[0];
                for (const ZMath::Vec4f& line : faces[0].lines)
                    if (line.x * u + line.y * v + line.z > 0.0f)
                        face = &faces[1];
                const ZMath::Vec2<float>* p = face->positions;
                const float px = u - p[0].x, py = v - p[0].y;
                const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
                const float e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
                const float t = (px * e1y - py * e1x) / (e1y * e2x - e1x * e2y);
                const float s = (py * e2x - px * e2y) / (e2x * e1y - e2y * e1x);
                const ZMath::Vec4f* c = face->corners;
                float dx = c[0].x + s * (c[1].x - c[0].x) + t * (c[2].x - c[0].x);
                float dy = c[0].y + s * (c[1].y - c[0].y) + t * (c[2].y - c[0].y);
                float dz = c[0].z + s * (c[1].z - c[0].z) + t * (c[2].z - c[0].z);
                const float scale = 1.0f / sqrtf(dx * dx + dy * dy + dz * dz);
                dx *= scale;
                dy *= scale;
                dz *= scale;
                int count = 0;
                for (const ZMath::Vec4f& n : planes)
                    count += (dx - n.x * n.w) * n.x + (dy - n.y * n.w) * n.y + (dz - n.z * n.w) * n.z > 0.0f ? 1 : -1;
                const float value = (float(count) / float(planes.size()) + 1.0f) * 0.5f;
                row[x] = uint16_t(lroundf(value * 65535.0f));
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
    auto planet = makePlanet(16);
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

BENCHMARK(BM_HeightGenerator)->Arg(16)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalMapMaker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFaultLoop)->Arg(16)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* planes : {"/16", "/1000"})
        pairs.emplace_back(std::string("BM_HeightGenerator") + planes, std::string("BM_PlainFaultLoop") + planes);
    reporter.printRatios(pairs);
    benchmark::Shutdown();
    return 0;
}
