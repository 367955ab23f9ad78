// Phase collectors past their inline values, and their pool: a collector let go by its
// user comes back empty from the next request; clones stay out of the pool.
#include <gtest/gtest.h>

#include <vector>

#include "zrender/Shader.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryManager.h"

namespace {

using ZUtils::Ptr;

// Drives a phase collector as a list with one read position: add appends, next and skip consume,
// and a batch cut short answers kEnd along with the count it did deliver. The later tests let a
// collector go and ask for another to see what the pool returns, and ask the class factory for an
// aggregated one.
TEST(PhaseCollectorPool, EnumeratesPastTheInlineValuesInBatches)
{
    ZRender::CPhaseCollector phases;
    ASSERT_TRUE(phases);
    std::vector<uint32_t> values;
    for (uint32_t i = 0; i < 10; ++i)
        values.push_back(0x10000 * (i + 1));
    ASSERT_EQ(phases->add(6, values.data()), ZUtils::kSuccess);
    // The second add must append behind the first: 6 + 4 = 10 values, read below as 4, 4 and 2.
    ASSERT_EQ(phases->add(4, values.data() + 6), ZUtils::kSuccess);
    std::vector<uint32_t> seen;
    uint32_t out[4] = {};
    uint32_t fetched = 0;
    EXPECT_EQ(phases->next(4, out, &fetched), ZUtils::kSuccess);
    seen.insert(seen.end(), out, out + fetched);
    EXPECT_EQ(phases->next(4, out, &fetched), ZUtils::kSuccess);
    seen.insert(seen.end(), out, out + fetched);
    EXPECT_EQ(phases->next(4, out, &fetched), ZUtils::kEnd);
    EXPECT_EQ(fetched, 2u);
    seen.insert(seen.end(), out, out + fetched);
    EXPECT_EQ(seen, values);

    // phases has been read to its end, yet the clone delivers all ten values from the start.
    Ptr<ZUtils::EnumUInt32> copy;
    ASSERT_EQ(phases->clone(copy.put()), ZUtils::kSuccess);
    std::vector<uint32_t> copied(10);
    EXPECT_EQ(copy->next(10, copied.data(), nullptr), ZUtils::kSuccess);
    EXPECT_EQ(copied, values);
}

TEST(PhaseCollectorPool, ALetGoCollectorComesBackEmptyAndClonesAreNotPooled)
{
    ZUtils::UInt32Collector* first = nullptr;
    {
        ZRender::CPhaseCollector phases;
        ASSERT_TRUE(phases);
        const uint32_t values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        phases->add(9, values);
        // Reads two of the nine values, so the collector goes back with seven unread and its
        // position moved; both must be gone when it is handed out again.
        uint32_t out[2];
        phases->next(2, out, nullptr);
        // A bare address, kept just for comparison: a counted reference would leave the collector
        // in use after the scope ends.
        first = phases.get();
    }
    ZRender::CPhaseCollector again;
    ASSERT_TRUE(again);
    EXPECT_EQ(again.get(), first) << "the pool hands the collector out again";
    EXPECT_EQ(again->remaining(), 0u);
    uint32_t out[1] = {};
    // Starts at 7 so that the zero checked below must have been written by next.
    uint32_t fetched = 7;
    EXPECT_EQ(again->next(1, out, &fetched), ZUtils::kEnd);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(ZTest::refCount(again.get()), 2u) << "the user's reference and the pool's";

    Ptr<ZUtils::EnumUInt32> copy;
    ASSERT_EQ(again->clone(copy.put()), ZUtils::kSuccess);
    EXPECT_EQ(ZTest::refCount(copy.get()), 1u) << "a clone belongs to its caller alone";

    // skip past the end stops at the end.
    const uint32_t three[] = {1, 2, 3};
    again->add(3, three);
    EXPECT_EQ(again->skip(5), ZUtils::kEnd);
    EXPECT_EQ(again->remaining(), 0u);
}

TEST(PhaseCollectorPool, RefusesAnOuterObject)
{
    ZUtils::CFactoryManager manager;
    ASSERT_TRUE(manager);
    Ptr<ZUtils::ClassFactory> factory;
    ASSERT_EQ(manager->getClassFactory(ZRender::CPhaseCollector::kCLSID, factory.put()), ZUtils::kSuccess);
    ZRender::CPhaseCollector outer;
    void* out = nullptr;
    // A non-null outer object is refused, and out stays null.
    EXPECT_EQ(factory->createInstance(outer.get(), ZUtils::Unknown::kIID, &out), ZUtils::kNoAggregation);
    EXPECT_EQ(out, nullptr);
}

} // namespace
