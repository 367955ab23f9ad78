// A plan of N elements, each running for the whole run, ticked 1,000 times by the
// timeline executive on the engine's ticks, against a hand loop that calls the same
// executor operations directly. Items are element ticks, so the per-element cost is
// items per second; the executive's goal is at most twice the hand loop's time, and
// a per-element cost flat from 100 to 10,000 elements.
#include <benchmark/benchmark.h>

#include <vector>

#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zmessage/TickBroadcaster.h"
#include "zsshowplanbase/ElementBase.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/TimelineExecutive.h"

namespace PlanBench {

using ZShowPlan::Time;

// An element that is its own executor and only counts its ticks. Outside an
// anonymous namespace and not final, so that the hand loop calls it through the
// interface as the executive does, not inlined.
class CountingElement : public ZShowPlan::TimeElementBase<ZShowPlan::TimeElement, ZShowPlan::TimeElementExecutorFactory,
                                                          ZShowPlan::TimeElementExecutor> {
public:
    explicit CountingElement(ZUtils::Unknown* outer) : TimeElementBase(outer) {}

    ZUtils::Result createExecutor(ZShowPlan::TimeElementExecutor** out) override
    {
        return queryInterface(ZShowPlan::TimeElementExecutor::kIID, reinterpret_cast<void**>(out));
    }
    ZUtils::Result resume(Time) override { return ZUtils::kSuccess; }
    ZUtils::Result start() override { return ZUtils::kSuccess; }
    ZUtils::Result tick(Time current) override
    {
        benchmark::DoNotOptimize(mLast = current);
        return ZUtils::kSuccess;
    }
    ZUtils::Result stop() override { return ZUtils::kSuccess; }

private:
    Time mLast;
};

} // namespace PlanBench

namespace {

using PlanBench::CountingElement;
using ZShowPlan::Time;

constexpr int kTicks = 1000;
constexpr float kTickSeconds = 1.0f / 60.0f;

struct Plan {
    ZShowPlan::CTimelinePlan plan;
    std::vector<ZUtils::Ptr<CountingElement>> elements;

    explicit Plan(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto element = ZUtils::make<CountingElement>(nullptr);
            ZShowPlan::TimeElement* timed = element.get();
            timed->setDuration(Time::fromSeconds(kTicks * kTickSeconds * 2.0f));
            plan->addChild(timed);
            elements.push_back(element);
        }
    }
};

void BM_Executive(benchmark::State& state)
{
    Plan plan(static_cast<int>(state.range(0)));
    ZMessage::CTickBroadcaster ticks;
    ZShowPlan::CTimelineExecutive executive;
    executive->setPlan(plan.plan.get());
    for (auto _ : state) {
        executive->start();
        for (int i = 0; i < kTicks; ++i)
            ticks->tick(kTickSeconds);
        executive->stop();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kTicks);
}

void BM_HandLoop(benchmark::State& state)
{
    Plan plan(static_cast<int>(state.range(0)));
    std::vector<ZShowPlan::TimeElementExecutor*> executors;
    for (auto& element : plan.elements)
        executors.push_back(element.get());
    for (auto _ : state) {
        Time now(0);
        for (auto* executor : executors)
            executor->start();
        for (int i = 0; i < kTicks; ++i) {
            now += Time::fromSeconds(kTickSeconds);
            for (auto* executor : executors)
                executor->tick(now);
        }
        for (auto* executor : executors)
            executor->stop();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kTicks);
}

BENCHMARK(BM_Executive)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandLoop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_Executive/100", "BM_HandLoop/100"},
                          {"BM_Executive/1000", "BM_HandLoop/1000"},
                          {"BM_Executive/10000", "BM_HandLoop/10000"}});
    benchmark::Shutdown();
    return 0;
}
