// A console reporter that also keeps, per benchmark, the best time per iteration over
// its repetitions (other processes only ever slow a run down), so a program can print
// the ratio of a measure to its anchor, both measured in one run; runWithRatios is the
// whole main of a program that prints only those ratios.
#pragma once

#include <stdio.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "zbench/BenchmarkArguments.h"

class BestTimeReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Real, Processor };

    explicit BestTimeReporter(Clock clock = Clock::Real) : mClock(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            // Seconds per iteration, whatever unit the benchmark prints in.
            const double total = mClock == Clock::Real ? run.real_accumulated_time : run.cpu_accumulated_time;
            const double time = total / static_cast<double>(run.iterations);
            keepBest(mByName, run.run_name.str(), time);
            keepBest(mByFunction, run.run_name.function_name, time);
        }
    }

    // The best seconds per iteration of a benchmark, by its full name as printed or by
    // its function name (the best over all its arguments).
    std::optional<double> best(const std::string& name) const
    {
        for (const auto* times : {&mByName, &mByFunction})
            if (auto found = times->find(name); found != times->end())
                return found->second;
        return std::nullopt;
    }

    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The pairs of a measure and its anchor run with the same arguments, one pair per
    // argument suffix (such as "/96").
    static Pairs pairsOver(const std::string& measure, const std::string& anchor,
                           std::initializer_list<const char*> suffixes)
    {
        Pairs pairs;
        for (const char* suffix : suffixes)
            pairs.emplace_back(measure + suffix, anchor + suffix);
        return pairs;
    }

    // Prints "<measure> / <anchor>: <ratio>" for each pair that both ran.
    void printRatios(const std::vector<std::pair<std::string, std::string>>& pairs) const
    {
        for (const auto& [measure, anchor] : pairs) {
            const auto m = best(measure);
            const auto a = best(anchor);
            if (m && a && *a > 0)
                printf("%s / %s: %.2f\n", measure.c_str(), anchor.c_str(), *m / *a);
        }
    }

private:
    static void keepBest(std::map<std::string, double>& times, const std::string& name, double time)
    {
        auto [entry, added] = times.emplace(name, time);
        if (!added && time < entry->second)
            entry->second = time;
    }

    Clock mClock;
    std::map<std::string, double> mByName;
    std::map<std::string, double> mByFunction;
};

// Runs the benchmarks the command line picks (refusing arguments it does not know),
// then prints the ratio of each measure to its anchor. Returns the program's exit code.
inline int runWithRatios(int argc, char** argv, const BestTimeReporter::Pairs& pairs)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(pairs);
    benchmark::Shutdown();
    return 0;
}
