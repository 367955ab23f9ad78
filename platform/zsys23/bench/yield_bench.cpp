// The cost of a cooperative task switch.
#include "zsys23.h"

#include <benchmark/benchmark.h>

namespace {

// Times cooperative yields with and without a partner task, and an event set and waited on within
// one task. The partner loops for as long as this flag is set.
bool thePartnerRuns = false;

int partner(void*)
{
    while (thePartnerRuns) ZIF_YieldCoop();
    return 0;
}

// One iteration is one round trip: main -> partner -> main, i.e. two switches.
void YieldBetweenTwoTasks(benchmark::State& state)
{
    thePartnerRuns = true;
    int32_t task = -1;
    ZIF_CreateTaskCoop(&partner, nullptr, &task, "bench partner");
    for (auto _ : state) ZIF_YieldCoop();
    // Cleared before the wait; otherwise the partner would never return and the wait would not
    // end.
    thePartnerRuns = false;
    ZIF_WaitTaskCoop(task);
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("items = single yields");
}
BENCHMARK(YieldBetweenTwoTasks);

void YieldWithNoOtherTaskReady(benchmark::State& state)
{
    for (auto _ : state) ZIF_YieldCoop();
}
BENCHMARK(YieldWithNoOtherTaskReady);

void SetAndWaitAutoResetEvent(benchmark::State& state)
{
    const int32_t event = ZIF_CreateEventCoop(0, 0);
    for (auto _ : state) {
        ZIF_SetEventCoop(event);
        // The event is already set, so this wait needs no other task.
        ZIF_WaitEventCoop(event);
    }
    ZIF_DestroyEventCoop(event);
}
BENCHMARK(SetAndWaitAutoResetEvent);

} // namespace

BENCHMARK_MAIN();
