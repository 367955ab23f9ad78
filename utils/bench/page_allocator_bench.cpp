// Allocation and release of small blocks by the page allocator against the C
// library's malloc and free, over the same churn: a working set of live blocks of a
// few sizes, one block freed at a random place and one of the same size allocated
// there per iteration, one thread.
#include <benchmark/benchmark.h>

#include <stdint.h>
#include <stdlib.h>

#include <vector>

#include "zbench/BestTimeReporter.h"
#include "zutils/PageAllocator.h"

namespace {

// Sizes in the small classes the engine's objects fall into.
constexpr uint32_t kSizes[] = {24, 72, 72, 72, 200, 600};
constexpr uint32_t kSizeCount = sizeof(kSizes) / sizeof(kSizes[0]);

// The same sequence of slots for both allocators.
struct Churn {
    explicit Churn(size_t live) : blocks(live) {}
    size_t nextSlot()
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % blocks.size();
    }
    static uint32_t sizeAt(size_t slot) { return kSizes[slot % kSizeCount]; }

    std::vector<void*> blocks;
    uint32_t state = 12345;
};

void BM_PageAllocatorChurn(benchmark::State& state)
{
    auto* host = new (ZUtils::CAllocator::theAllocator()) ZUtils::HostAllocator();
    auto* pages = new (ZUtils::CAllocator::theAllocator()) ZUtils::BSDAllocator();
    pages->setSubAllocator(host);
    Churn churn(size_t(state.range(0)));
    for (size_t slot = 0; slot < churn.blocks.size(); ++slot)
        churn.blocks[slot] = pages->allocate(Churn::sizeAt(slot));
    for (auto _ : state) {
        const size_t slot = churn.nextSlot();
        pages->free(churn.blocks[slot]);
        churn.blocks[slot] = pages->allocate(Churn::sizeAt(slot));
        benchmark::DoNotOptimize(churn.blocks[slot]);
    }
    for (void* block : churn.blocks)
        pages->free(block);
    pages->release();
    host->release();
}

void BM_MallocChurn(benchmark::State& state)
{
    Churn churn(size_t(state.range(0)));
    for (size_t slot = 0; slot < churn.blocks.size(); ++slot)
        churn.blocks[slot] = malloc(Churn::sizeAt(slot));
    for (auto _ : state) {
        const size_t slot = churn.nextSlot();
        free(churn.blocks[slot]);
        churn.blocks[slot] = malloc(Churn::sizeAt(slot));
        benchmark::DoNotOptimize(churn.blocks[slot]);
    }
    for (void* block : churn.blocks)
        free(block);
}

BENCHMARK(BM_PageAllocatorChurn)->Arg(256)->Arg(16384);
BENCHMARK(BM_MallocChurn)->Arg(256)->Arg(16384);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv,
                         BestTimeReporter::pairsOver("BM_PageAllocatorChurn", "BM_MallocChurn", {"/256", "/16384"}));
}
