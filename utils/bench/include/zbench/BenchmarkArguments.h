// The command line of a benchmark program, read as every program of the build reads
// its own (zutils/ProgramArguments.h) before Google Benchmark or the benchmark's set-up
// sees it, at the start of its main:
//
//     if (const int end = ZBench::readArguments(argc, argv); end >= 0)
//         return end;
//
// "--help" prints the usage with Google Benchmark's common options and "--version" the
// product's version line, both with 0 and before anything is made or written (the
// registry's changes are held from before the static objects start); an option
// that is not Google Benchmark's ("--benchmark_..." or "--v=") is refused with a
// message naming it and 2, so that a mistyped option never runs the benchmarks.
#pragma once

#include <string>

#include <benchmark/benchmark.h>

#include "zregistry/Registry.h"
#include "zutils/ProgramArguments.h"

namespace ZBench {

// Runs before the program's static objects (constructor priority 101, with the command
// line the C library hands to constructors): the engine's libraries linked into a
// benchmark record their log categories in the user's registry as they start, and a
// command line that only asks for the usage or the version, or that is refused, is to
// change nothing. The registry's changes are held until readArguments accepts it.
__attribute__((constructor(101))) static void holdSettingsUntilTheCommandLineIsRead(int argc, char** argv, char**)
{
    if (ZUtils::asksForAnAnswer(argc, argv))
        ZRegistry::keepChangesInMemory();
    else
        ZRegistry::holdChanges();
}

inline int readArguments(int argc, char** argv)
{
    std::string program = argc > 0 && argv[0] ? argv[0] : "benchmark";
    program = program.substr(program.rfind('/') + 1);
    ZUtils::ProgramArguments arguments(
        "usage: " + program +
            " [--benchmark_filter=<regex>] [--benchmark_list_tests] [--benchmark_repetitions=<n>]\n"
            "       [--benchmark_min_time=<seconds>s] [--benchmark_format=console|json|csv]\n"
            "       [--benchmark_out=<file>] [--benchmark_out_format=console|json|csv] [--benchmark_...] [--v=<n>]\n"
            "\n"
            "Runs the program's benchmarks (Google Benchmark) and prints their times and the ratios to their\n"
            "anchors. The options are Google Benchmark's.\n",
        {"--benchmark_*", "--v="});
    const int end = arguments.read(argc, argv);
    if (end < 0)
        ZRegistry::writeHeldChanges();
    return end;
}

// The whole main of a program that only runs its benchmarks.
inline int runBenchmarks(int argc, char** argv)
{
    if (const int end = readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ZBench
