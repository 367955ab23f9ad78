// A chunk's clip loaded and unpacked into a memory image with its height range.
#include <gtest/gtest.h>

#include "CachedClips.h"
#include "ChunkAssetMaking.h"
#include "ChunkRuntimeImpl.h"
#include "planet/Planet.h"
#include "planetcreatorbase/ClipTasks.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

TEST(ClipTasks, AClipUnpackedToAnImageGivesItsHeightRange)
{
    PlanetTest::CachedClips clips;
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    const ChunkKey cached{4, 3, 1, 6};
    // Width 8, height 4 and heights from -70 to 900, which the image and the range must give back.
    clips.add(cached, 8, 4, -70, 900);
    // The expected result is compared just as success or failure, so kFailure stands for any
    // failing code.
    const struct {
        const char* what;
        ChunkKey key;
        ZUtils::Result expected;
        int64_t low, high;
    } cases[] = {
        {"a cached clip", cached, ZUtils::kSuccess, -70, 900},
        {"no clip: nothing written", {4, 3, 1, 7}, ZUtils::kFailure, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), c.key, 0u, nullptr);
        Ptr<HV::TaskHandle> load, unpack;
        // Scheduling succeeds even for a chunk without a clip; the missing clip shows later, as
        // the unpack task's failure.
        ASSERT_EQ(HV::scheduleClipLoad(clips.store(), c.key, load.put()), ZUtils::kSuccess);
        // Neither value occurs in the clip's range, so 5 afterwards proves that nothing was
        // written. The task is given pointers to these locals, so it has to end before they go out
        // of scope.
        int64_t low = 5, high = 5;
        ASSERT_EQ(HV::scheduleClipUnpackToImage(load.get(), nullptr, chunk.get(), &low, &high, unpack.put()),
                  ZUtils::kSuccess);
        PlanetTest::awaitTask(unpack.get());
        EXPECT_EQ(ZUtils::succeeded(unpack->getStatus()), ZUtils::succeeded(c.expected));
        Ptr<ZUtils::Unknown> result;
        unpack->getResult(result.put());
        Ptr<ZImageTools::Image> image;
        // The task's result is a plain object; the query yields the image interface, or leaves the
        // pointer empty.
        if (result)
            image.query(result.get());
        EXPECT_EQ(bool(image), ZUtils::succeeded(c.expected));
        if (image) {
            EXPECT_EQ(image->getWidth(), 8u);
            EXPECT_EQ(image->getHeight(), 4u);
        }
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
    }
}

} // namespace
