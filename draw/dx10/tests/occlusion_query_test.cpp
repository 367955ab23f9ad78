// Occlusion queries: the count polled until the device has it, a query the device
// refused made again at the next begin, and queries that lost their device objects.
#include "DX10OcclusionQuery.h"
#include "DX10TestSupport.h"
#include "zdrawd3d/D3DErrors.h"
#include "ztest/LogRecorder.h"

namespace DX10Test {
namespace {

using namespace ZDraw;

class DX10OcclusionQueryTest : public DX10DeviceTest {};

TEST_F(DX10OcclusionQueryTest, QueriesPollUntilTheCountIsReadyAndGiveItsLowBits)
{
    ZUtils::Ptr<OcclusionQuery> query;
    ASSERT_EQ(device->createOcclusionQuery(query.put()), ZUtils::kSuccess);
    // One more than 32 bits can hold, plus 1234. The result is the low half, so 1234 must come
    // back.
    ZD3D11::controls().occlusionSamples = (uint64_t{1} << 32) + 1234;
    // Three polls find the count not ready and the fourth gets it, hence four GetData calls.
    ZD3D11::controls().queryPendingPolls = 3;
    ASSERT_EQ(query->begin(), ZUtils::kSuccess);
    ASSERT_EQ(query->end(), ZUtils::kSuccess);
    EXPECT_EQ(query->getResult(), 1234u);
    EXPECT_EQ(record(*device).count("GetData"), 4u);
    // A query never ended has no count.
    ZUtils::Ptr<OcclusionQuery> unended;
    ASSERT_EQ(device->createOcclusionQuery(unended.put()), ZUtils::kSuccess);
    ASSERT_EQ(unended->begin(), ZUtils::kSuccess);
    // Waiting for a count here would never end, so the query has to answer 0 at once.
    EXPECT_EQ(unended->getResult(), 0u);
}

TEST_F(DX10OcclusionQueryTest, AQueryTheDeviceRefusedIsNeverStartedAndMadeAgainAtBegin)
{
    // Makes the next resource creation fail. The query object is still made and its creation
    // answers success; only the log tells of the refusal.
    ZD3D11::controls().failResourceAt = 1;
    ZD3D11::controls().resourceFailure = E_FAIL;
    ZUtils::Ptr<OcclusionQuery> query;
    {
        ZTest::LogRecorder log;
        ASSERT_EQ(device->createOcclusionQuery(query.put()), ZUtils::kSuccess);
        EXPECT_EQ(log.count("OcclusionQuery::OcclusionQuery"), 1u);
    }
    EXPECT_EQ(query->end(), kNoDeviceObject);
    EXPECT_EQ(query->getResult(), 0u);
    // The failure is set again so that the remake inside begin is refused too. It strikes once, so
    // the second begin makes the query and starts it.
    ZD3D11::controls().failResourceAt = 1;
    EXPECT_EQ(query->begin(), ZUtils::kFailure);
    // The failed begin must not have reached the context with a query that doesn't exist.
    EXPECT_EQ(record(*device).count("Begin"), 0u);
    EXPECT_EQ(query->begin(), ZUtils::kSuccess);
    EXPECT_EQ(query->end(), ZUtils::kSuccess);
    EXPECT_EQ(record(*device).count("Begin"), 1u);
}

TEST_F(DX10OcclusionQueryTest, AQueryOfADeviceShutDownFailsWithoutTouchingIt)
{
    ZUtils::Ptr<OcclusionQuery> query;
    ASSERT_EQ(device->createOcclusionQuery(query.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->shutdown(), ZUtils::kSuccess);
    EXPECT_EQ(query->end(), kNoDeviceObject);
    // With a device, begin would make the missing query again. After the shutdown there is none to
    // make it with, so it fails.
    EXPECT_EQ(query->begin(), ZUtils::kFailure);
    ZUtils::Ptr<Renderer> renderer;
    EXPECT_EQ(query->getRenderer(renderer.put()), ZUtils::kFailure);
}

} // namespace
} // namespace DX10Test
