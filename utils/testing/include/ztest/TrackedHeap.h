// An instrumented heap of a test's own over TestRegions, tracking allocations from the
// start; the blocks allocated through it and not released are freed with it.
//
//     ZTest::TrackedHeap heap;
//     ASSERT_TRUE(heap.ready());
//     heap.allocate(100, "Mesh", "mesh.cpp", 12);
//     report.step(heap.get(), output.get());
#pragma once

#include <stdint.h>

#include <algorithm>
#include <vector>

#include "ztest/TestRegions.h"
#include "zutils/InstrumentedAllocator.h"

namespace ZTest {

class TrackedHeap {
public:
    TrackedHeap()
    {
        mReady = mHeap && ZUtils::succeeded(mHeap->setSubAllocator(mRegions.get()));
        if (mReady)
            mHeap->startTracking();
    }
    ~TrackedHeap()
    {
        for (void* block : mBlocks)
            mHeap->free(block);
    }
    TrackedHeap(const TrackedHeap&) = delete;
    TrackedHeap& operator=(const TrackedHeap&) = delete;

    // Whether the heap was made over the regions and tracks.
    bool ready() const { return mReady; }
    ZUtils::InstrumentedAllocator* get() const { return mHeap.get(); }

    void* allocate(uint32_t size, const char* name, const char* file, uint32_t line)
    {
        void* block = mHeap->allocateTraced(size, name, file, line);
        mBlocks.push_back(block);
        return block;
    }
    void release(void* block)
    {
        mHeap->free(block);
        std::erase(mBlocks, block);
    }

private:
    ZUtils::Ptr<TestRegions> mRegions = ZUtils::make<TestRegions>();
    ZUtils::CStdAllocatorI mHeap;
    std::vector<void*> mBlocks;
    bool mReady = false;
};

} // namespace ZTest
