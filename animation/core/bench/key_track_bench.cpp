// Key-track sampling against a hand-written interpolation loop over the same keys.
//
// Each run samples 1,000,000 times, moving forward through a float track of 1,000
// evenly spaced keys (linear or Catmull-Rom), the way an animator's time moves. The
// playout reads its time from the clock attribute an animator binds to its playouts;
// the hand loop walks an array of times and values with the textbook formulas.
#include <benchmark/benchmark.h>

#include <vector>

#include "PlayoutClock.h"
#include "zanimation/KeyTrack.h"
#include "zbench/BenchmarkArguments.h"

namespace {

constexpr int kKeys = 1000;
constexpr int kSamples = 1000000;
constexpr float kSpacing = 0.1f;
constexpr float kDuration = (kKeys - 1) * kSpacing;
constexpr float kStep = kDuration / kSamples;

float keyValue(int i)
{
    return static_cast<float>((i * 37) % 101) * 0.25f;
}

ZUtils::Ptr<ZAnimation::Playout> makePlayout(uint8_t type, float* time)
{
    ZAnimation::CFloatKeyTrack track;
    for (int i = 0; i < kKeys; ++i)
        track->addKey(type, static_cast<float>(i) * kSpacing, keyValue(i), nullptr);
    ZUtils::Ptr<ZAnimation::Playout> playout;
    track->createPlayout(0.0f, kDuration, playout.put());
    playout->setTimeSource(ZUtils::make<ZAnimation::PlayoutClock>(0u, time).get());
    return playout;
}

void samplePlayout(benchmark::State& state, uint8_t type)
{
    float time = 0.0f;
    ZUtils::Ptr<ZAnimation::Playout> playout = makePlayout(type, &time);
    for (auto _ : state) {
        float sum = 0.0f;
        time = 0.0f;
        for (int i = 0; i < kSamples; ++i) {
            time += kStep;
            sum += playout->getFloat();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_PlayoutLinear(benchmark::State& state)
{
    samplePlayout(state, ZAnimation::kKeyLinear);
}
void BM_PlayoutCatmullRom(benchmark::State& state)
{
    samplePlayout(state, ZAnimation::kKeySmooth);
}

struct Keys {
    std::vector<float> times;
    std::vector<float> values;
    Keys()
    {
        for (int i = 0; i < kKeys; ++i) {
            times.push_back(static_cast<float>(i) * kSpacing);
            values.push_back(keyValue(i));
        }
    }
};

// The anchor: the segment found by walking forward, then the value of that segment.
template <class Segment>
void sampleByHand(benchmark::State& state, Segment segment)
{
    Keys keys;
    for (auto _ : state) {
        float sum = 0.0f;
        float time = 0.0f;
        int lower = 0;
        for (int i = 0; i < kSamples; ++i) {
            time += kStep;
            float t = time < kDuration ? time : kDuration;
            while (lower < kKeys - 2 && t > keys.times[lower + 1])
                ++lower;
            float s = (t - keys.times[lower]) / (keys.times[lower + 1] - keys.times[lower]);
            sum += segment(keys.values.data(), lower, s);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_HandLinear(benchmark::State& state)
{
    sampleByHand(state, [](const float* v, int i, float s) { return v[i] + (v[i + 1] - v[i]) * s; });
}

void BM_HandCatmullRom(benchmark::State& state)
{
    sampleByHand(state, [](const float* v, int i, float s) {
        float p0 = v[i > 0 ? i - 1 : i], p1 = v[i], p2 = v[i + 1], p3 = v[i + 2 < kKeys ? i + 2 : i + 1];
        return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s * s +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * s * s * s);
    });
}

BENCHMARK(BM_PlayoutLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayoutCatmullRom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandCatmullRom)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ZBench::runBenchmarks(argc, argv);
}
