// The converter on a chain of transforms, each the child of the one before (the deepest
// scene a description can hold is a chain of its 100,000 nodes), into an XML and a
// ".z2" database with the export log: the time per node ("us_per_node") and the peak
// memory the conversion adds, per node ("peak_KiB_per_node").
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include "zbench/BenchmarkArguments.h"
#include "zconverter/Converter.h"
#include "ztest/TestSupport.h"

namespace {

// The resident memory of this process now, in KiB.
long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE* statm = fopen("/proc/self/statm", "r")) {
        if (fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Each conversion runs in a child of its own, so that its peak memory (the child's
// maximum resident size) is its own and not the largest of the runs before it.
void BM_ConvertChain(benchmark::State& state)
{
    const int64_t nodes = state.range(0);
    const bool xml = state.range(1) != 0;
    ZTest::TempFolder folder;
    {
        std::ofstream scene(folder / "chain.txt");
        scene << "transform n0\n";
        for (int64_t i = 1; i < nodes; ++i)
            scene << "transform n" << i << " parent=n" << i - 1 << "\n";
    }
    double grownKiB = 0;
    double seconds = 0;
    int64_t run = 0;
    for (auto _ : state) {
        ZConverter::ConversionRequest request;
        request.source = folder / "chain.txt";
        request.target = folder / ("chain" + std::to_string(run++) + (xml ? ".zml2" : ".z2"));
        const long before = residentKiB();
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const ZConverter::ConversionResult result = ZConverter::convert(request);
            _exit(result.exitCode == 0 && result.exported == static_cast<uint32_t>(nodes) ? 0 : 1);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the chain was not exported");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        grownKiB += static_cast<double>(usage.ru_maxrss - before);
    }
    const double runs = static_cast<double>(state.iterations()) * static_cast<double>(nodes);
    state.counters["us_per_node"] = seconds * 1e6 / runs;
    state.counters["peak_KiB_per_node"] = grownKiB / runs;
}

BENCHMARK(BM_ConvertChain)
    ->ArgNames({"nodes", "xml"})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return ZBench::runBenchmarks(argc, argv);
}
