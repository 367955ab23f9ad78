// A console reporter that also keeps, per benchmark, the best real time per
// iteration over its repetitions (other processes only ever slow a run down), so a
// program can print each measure's ratio to its anchor, all measured in one run.
#pragma once

#include <stdio.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            if (run.iterations <= 0)
                continue;
            // Seconds per iteration, whatever unit the benchmark prints in.
            double time = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto [entry, added] = times.emplace(run.run_name.str(), time);
            if (!added && time < entry->second)
                entry->second = time;
        }
    }

    // Prints "<measure> / <anchor>: <ratio>" for each pair that both ran.
    void printRatios(const std::vector<std::pair<std::string, std::string>>& pairs) const
    {
        for (const auto& [measure, anchor] : pairs) {
            auto m = times.find(measure);
            auto a = times.find(anchor);
            if (m != times.end() && a != times.end() && a->second > 0)
                printf("%s / %s: %.2f\n", measure.c_str(), anchor.c_str(), m->second / a->second);
        }
    }

    std::map<std::string, double> times;
};
