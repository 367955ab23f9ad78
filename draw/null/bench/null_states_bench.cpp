// Setting and reading typed states and matrices on the null device, against writing the
// same values to a plain struct (the anchor) in the same run: the ratio of the two is
// the cost of the device's state rules (type check, override test, range checks).
#include <benchmark/benchmark.h>

#include "zbench/BenchmarkArguments.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"

namespace {

using namespace ZDraw;

constexpr int kStates = 1000000;

struct PlainStates {
    bool depthTest;
    int32_t depthFunction;
    float fogStart;
    Vec4f diffuse;
    Matrix4f world;
};

void NullDeviceStates(benchmark::State& state)
{
    ZUtils::Ptr<Renderer> device;
    createNullRenderer(device.put());
    Matrix4f matrix = Matrix4f::identity;
    for (auto _ : state) {
        for (int i = 0; i < kStates; i += 5) {
            const float f = static_cast<float>(i);
            device->setState(StateDepthTest, 0, (i & 8) != 0);
            device->setState(StateDepthFunction, 0, static_cast<int32_t>(i & 7));
            device->setState(StateFogStart, 0, f);
            device->setState(StateDiffuseColor, 0, Vec4f(f, f, f, 1.0f));
            matrix[3][0] = f;
            device->setState(StateWorldMatrix, 0, matrix);
            Matrix4f back;
            float fog = 0.0f;
            device->getState(StateWorldMatrix, 0, back);
            device->getState(StateFogStart, 0, fog);
            benchmark::DoNotOptimize(back);
            benchmark::DoNotOptimize(fog);
        }
    }
    device->shutdown();
    state.SetItemsProcessed(state.iterations() * kStates);
}

void PlainStructStates(benchmark::State& state)
{
    PlainStates plain{};
    Matrix4f matrix = Matrix4f::identity;
    for (auto _ : state) {
        for (int i = 0; i < kStates; i += 5) {
            const float f = static_cast<float>(i);
            plain.depthTest = (i & 8) != 0;
            plain.depthFunction = static_cast<int32_t>(i & 7);
            plain.fogStart = f;
            plain.diffuse = Vec4f(f, f, f, 1.0f);
            matrix[3][0] = f;
            plain.world = matrix;
            benchmark::DoNotOptimize(&plain);
            Matrix4f back = plain.world;
            float fog = plain.fogStart;
            benchmark::DoNotOptimize(back);
            benchmark::DoNotOptimize(fog);
        }
    }
    state.SetItemsProcessed(state.iterations() * kStates);
}

BENCHMARK(NullDeviceStates)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainStructStates)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ZBench::runBenchmarks(argc, argv);
}
