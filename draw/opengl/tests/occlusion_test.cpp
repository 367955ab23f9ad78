// Occlusion queries count the samples of known rectangles that pass the depth test.
#include "zdrawopengltest/OpenGLTestSupport.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

TEST_F(OpenGLDeviceTest, OcclusionQueriesCountThePixelsThatPassTheDepthTest)
{
    if (!device->hasExtension("GL_ARB_occlusion_query"))
        GTEST_SKIP() << "no occlusion queries";
    ZUtils::Ptr<OcclusionQuery> query;
    ASSERT_EQ(device->createOcclusionQuery(query.put()), ZUtils::kSuccess);
    const Rgba green{0, 255, 0, 255};
    auto nearModel = makeModel(makeVertices(rectangle(8, 8, 40, 40, -0.5f, green)).get(), kPrimitiveTriangles);
    auto farModel = makeModel(makeVertices(rectangle(24, 16, 56, 32, 0.5f, green)).get(), kPrimitiveTriangles);
    device->setState(StateDepthTest, 0, true);
    clear(Vec4f(0, 0, 0, 1));

    ASSERT_EQ(query->begin(), ZUtils::kSuccess);
    ASSERT_EQ(device->drawModel(nearModel.get()), ZUtils::kSuccess);
    ASSERT_EQ(query->end(), ZUtils::kSuccess);
    EXPECT_EQ(query->getResult(), 32u * 32u);

    // The far rectangle (32 x 16) is hidden where the near one covers it (16 x 16).
    ASSERT_EQ(query->begin(), ZUtils::kSuccess);
    ASSERT_EQ(device->drawModel(farModel.get()), ZUtils::kSuccess);
    ASSERT_EQ(query->end(), ZUtils::kSuccess);
    EXPECT_EQ(query->getResult(), 32u * 16u - 16u * 16u);

    // A query that outlives its device's shutdown does no GL work.
    device->shutdown();
    EXPECT_EQ(query->begin(), ZUtils::kFailure);
    EXPECT_EQ(query->getResult(), 0u);
}

} // namespace
} // namespace OpenGLTest
