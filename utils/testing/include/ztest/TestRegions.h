// Regions for an instrumented heap of a test's own, from the C library: page-aligned
// blocks in whole multiples of a granularity, all freed with the object. It can be told
// to refuse, and a region of no bytes is refused always.
//
//     auto regions = ZUtils::make<ZTest::TestRegions>();
//     heap->setSubAllocator(regions.get());
#pragma once

#include <stdint.h>
#include <stdlib.h>

#include <map>

#include "zutils/Allocator.h"
#include "zutils/Implement.h"

namespace ZTest {

class TestRegions final : public ZUtils::Implement<ZUtils::SubAllocator> {
public:
    explicit TestRegions(uint32_t granularity = 1u << 16) : mGranularity(granularity) {}
    ~TestRegions() override
    {
        for (auto& [p, size] : mSizes)
            ::free(p);
    }

    void* allocate(uint32_t size) override
    {
        if (refuse || size == 0)
            return nullptr;
        const uint32_t rounded = (size + mGranularity - 1) / mGranularity * mGranularity;
        void* p = aligned_alloc(4096, rounded);
        if (p)
            mSizes[p] = rounded;
        return p;
    }
    void free(void* p) override
    {
        if (mSizes.erase(p))
            ::free(p);
    }
    uint32_t sizeOf(void* p) override
    {
        auto found = mSizes.find(p);
        return found == mSizes.end() ? 0 : found->second;
    }

    // The regions handed out and not yet returned.
    size_t regions() const { return mSizes.size(); }

    bool refuse = false;

private:
    const uint32_t mGranularity;
    std::map<void*, uint32_t> mSizes;
};

} // namespace ZTest
