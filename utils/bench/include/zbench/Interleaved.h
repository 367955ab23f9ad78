// Registers a measure and its anchors in rounds: each round runs every one of them once,
// in the order given (A B A B ...), so that on a shared machine each side sees the same
// spells of load and warmth (caches, clock, the driver's pools) rather than one side
// running first and the other last. The best-time reporter then keeps the best round of
// each; aggregates over rounds are not printed.
//
//     registerInterleaved(3, {{"ThroughDevice", &ThroughDevice, realTimeInMilliseconds},
//                             {"DirectGL", &DirectGL, realTimeInMilliseconds}});
#pragma once

#include <functional>
#include <initializer_list>

#include <benchmark/benchmark.h>

struct InterleavedBenchmark {
    const char* name;
    void (*function)(benchmark::State&);
    // Sets its arguments, units and clocks (not its repetitions).
    std::function<void(benchmark::internal::Benchmark*)> configure;
};

inline void registerInterleaved(int rounds, std::initializer_list<InterleavedBenchmark> benchmarks)
{
    for (int round = 0; round < rounds; ++round)
        for (const InterleavedBenchmark& entry : benchmarks) {
            benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(entry.name, entry.function);
            if (entry.configure)
                entry.configure(registered);
        }
}

// The usual set-up of a frame benchmark: wall-clock time in milliseconds.
inline void realTimeInMilliseconds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}
