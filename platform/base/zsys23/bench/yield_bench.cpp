// The cost of a cooperative task switch, against a bare Boost.Context fcontext switch
// between as many contexts, measured in the same run; the ratios are printed at the end.
#include "zbench/BenchmarkArguments.h"
#include "zsys23.h"

#include <benchmark/benchmark.h>
#include <boost/context/detail/fcontext.hpp>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fcontext = boost::context::detail;

constexpr size_t kAnchorStackSize = 1u << 20; // as large as a task's stack

bool thePartnersRun = false;

int partner(void*)
{
    while (thePartnersRun)
        ZIF_YieldCoop();
    return 0;
}

// One iteration: the main task yields once with the given number of tasks ready
// (itself included), so every other task runs once: as many switches as tasks.
void TaskSwitch(benchmark::State& state)
{
    const int tasks = int(state.range(0));
    thePartnersRun = true;
    std::vector<int32_t> partners(size_t(tasks - 1), -1);
    for (int32_t& task : partners)
        ZIF_CreateTaskCoop(&partner, nullptr, &task, "bench partner");
    for (auto _ : state)
        ZIF_YieldCoop();
    thePartnersRun = false;
    for (int32_t task : partners)
        ZIF_WaitTaskCoop(task);
    state.SetItemsProcessed(state.iterations() * tasks);
    state.SetLabel("items = switches");
}
BENCHMARK(TaskSwitch)->Arg(2)->Arg(10)->Arg(100)->Arg(1000);

// The anchor: a ring of contexts (the thread's own and n - 1 fibers), each jumping to
// the next; a jump leaves where the context goes on with the context it jumps to.
// A ring of 1,000 switches more slowly than one of 10 however its stacks are laid out
// (16 KiB stacks packed into huge pages were slower still): a switch touches at least
// the two cache lines of the saved registers and the fiber's frame at its stack's top,
// and 1,000 stacks' worth (128 KiB) does not fit the level-one data cache (48 KiB a
// core here), so each switch fetches them from level two. The tasks pay the same.
struct Ring {
    std::vector<fcontext::fcontext_t> contexts;
    std::vector<void*> stacks;
    bool running = true;
};
Ring* theRing = nullptr;

void keepSwitchedFrom(fcontext::transfer_t transfer)
{
    *static_cast<fcontext::fcontext_t*>(transfer.data) = transfer.fctx;
}

void ringFiber(fcontext::transfer_t transfer)
{
    const size_t self = reinterpret_cast<size_t>(transfer.data);
    // The first jump into a fiber carries its index; it hands back at once.
    transfer = fcontext::jump_fcontext(transfer.fctx, nullptr);
    keepSwitchedFrom(transfer);
    Ring& ring = *theRing;
    const size_t next = (self + 1) % ring.contexts.size();
    for (;;)
        keepSwitchedFrom(fcontext::jump_fcontext(ring.contexts[next], &ring.contexts[self]));
}

void FcontextSwitch(benchmark::State& state)
{
    const size_t count = size_t(state.range(0));
    Ring ring;
    theRing = &ring;
    ring.contexts.resize(count);
    // Each stack has a guard page below it and starts a different number of cache lines
    // below the top of its mapping, as a task's does: the stacks' tops do not share the
    // sets of the level-one cache (which made a ring of 1,000 twice as slow as one of 10).
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t mappingSize = kAnchorStackSize + page;
    for (size_t i = 1; i < count; ++i) {
        void* stack = mmap(nullptr, mappingSize, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (stack == MAP_FAILED)
            std::abort();
        mprotect(stack, page, PROT_NONE);
        ring.stacks.push_back(stack);
        const size_t colour = ((i - 1) % 64) * 64;
        const fcontext::fcontext_t start = fcontext::make_fcontext(static_cast<char*>(stack) + mappingSize - colour,
                                                                   kAnchorStackSize - colour, &ringFiber);
        ring.contexts[i] = fcontext::jump_fcontext(start, reinterpret_cast<void*>(i)).fctx;
    }
    for (auto _ : state)
        keepSwitchedFrom(fcontext::jump_fcontext(ring.contexts[1], &ring.contexts[0]));
    // The fibers stay parked in their loops; their stacks hold nothing to clean up.
    for (void* stack : ring.stacks)
        munmap(stack, mappingSize);
    theRing = nullptr;
    state.SetItemsProcessed(state.iterations() * int64_t(count));
    state.SetLabel("items = switches");
}
BENCHMARK(FcontextSwitch)->Arg(2)->Arg(10)->Arg(100)->Arg(1000);

// A ring of two whose every switch ends in a return the processor mispredicts, as a
// task switch between two tasks does: there each task's yield returns to its own
// caller, the other task's the last the processor saw, while with more tasks most
// switches go from one partner to another with the same caller. The jump is made
// inside a called function; the jump itself returns by an indirect jump, so the
// function's return finds the processor's return stack out of step.

__attribute__((noinline)) void hop(size_t self)
{
    Ring& ring = *theRing;
    keepSwitchedFrom(fcontext::jump_fcontext(ring.contexts[1 - self], &ring.contexts[self]));
    asm volatile("" ::: "memory");
}

void hoppingFiber(fcontext::transfer_t transfer)
{
    transfer = fcontext::jump_fcontext(transfer.fctx, nullptr);
    keepSwitchedFrom(transfer);
    for (;;)
        hop(1);
}

void FcontextSwitchReturning(benchmark::State& state)
{
    Ring ring;
    theRing = &ring;
    ring.contexts.resize(2);
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t mappingSize = kAnchorStackSize + page;
    void* stack = mmap(nullptr, mappingSize, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        std::abort();
    mprotect(stack, page, PROT_NONE);
    const fcontext::fcontext_t start =
        fcontext::make_fcontext(static_cast<char*>(stack) + mappingSize, kAnchorStackSize, &hoppingFiber);
    ring.contexts[1] = fcontext::jump_fcontext(start, nullptr).fctx;
    for (auto _ : state)
        hop(0);
    munmap(stack, mappingSize);
    theRing = nullptr;
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("items = switches");
}
BENCHMARK(FcontextSwitchReturning)->Arg(2);

void YieldWithNoOtherTaskReady(benchmark::State& state)
{
    for (auto _ : state)
        ZIF_YieldCoop();
}
BENCHMARK(YieldWithNoOtherTaskReady);

void SetAndWaitAutoResetEvent(benchmark::State& state)
{
    const int32_t event = ZIF_CreateEventCoop(0, 0);
    for (auto _ : state) {
        ZIF_SetEventCoop(event);
        ZIF_WaitEventCoop(event);
    }
    ZIF_DestroyEventCoop(event);
}
BENCHMARK(SetAndWaitAutoResetEvent);

// Prints the usual table, and keeps the processor nanoseconds per switch of the two
// switch benchmarks (the best repetition) for the comparison: on a shared machine the
// wall-clock times also hold the time other processes ran.
class SwitchReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            const std::string& name = run.run_name.function_name;
            if (name != "TaskSwitch" && name != "FcontextSwitch" && name != "FcontextSwitchReturning")
                continue;
            const long count = std::strtol(run.run_name.args.c_str(), nullptr, 10);
            const double ns = run.cpu_accumulated_time * 1e9 / double(run.iterations) / double(count);
            auto [entry, added] = m_nsPerSwitch.try_emplace({name, count}, ns);
            if (!added && ns < entry->second)
                entry->second = ns;
        }
    }

    void printRatios() const
    {
        bool header = false;
        for (const auto& [key, taskNs] : m_nsPerSwitch) {
            if (key.first != "TaskSwitch")
                continue;
            const auto anchor = m_nsPerSwitch.find({"FcontextSwitch", key.second});
            if (anchor == m_nsPerSwitch.end())
                continue;
            if (!header)
                std::printf("\nTask switch against a bare fcontext switch (same run, processor time):\n");
            header = true;
            std::printf("  %4ld ready tasks: task switch %7.2f ns, fcontext %7.2f ns, ratio %.2f\n", key.second, taskNs,
                        anchor->second, taskNs / anchor->second);
        }
        if (header)
            std::printf("(at 1,000 contexts their stack tops, 128 KiB, outgrow the level-one data cache: each "
                        "switch fetches two lines from level two, in the ring as in the tasks)\n");
        const auto returning = m_nsPerSwitch.find({"FcontextSwitchReturning", 2});
        const auto ring = m_nsPerSwitch.find({"FcontextSwitch", 2});
        const auto tasks = m_nsPerSwitch.find({"TaskSwitch", 2});
        if (returning != m_nsPerSwitch.end() && ring != m_nsPerSwitch.end() && tasks != m_nsPerSwitch.end())
            std::printf("  2 contexts, each switch ending in a mispredicted return (as between 2 tasks): fcontext "
                        "%.2f ns (%.2f ns more than the bare ring), task switch over it %.2f\n",
                        returning->second, returning->second - ring->second, tasks->second / returning->second);
    }

private:
    std::map<std::pair<std::string, long>, double> m_nsPerSwitch;
};

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SwitchReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
